import { expect, it } from "vitest";
import { BUILT_IN_TRADING_STYLES } from "./catalogues";
import { newPersonalRule, ruleNumber, withRuleScope, withRuleStock } from "./ruleEditing";

const rule = newPersonalRule(3, "r");

it("a new rule is global, enabled and ordered after the rules before it", () => {
  expect(rule).toEqual({
    id: "r", title: "Rule baru", description: "Jelaskan aturan trading Anda.", sortOrder: 3, enabled: true,
    scope: "GLOBAL", scopeId: null, scopeLabel: "Aturan Umum",
  });
});

it.each([
  ["STYLE with styles", "STYLE", BUILT_IN_TRADING_STYLES, BUILT_IN_TRADING_STYLES[0]?.id, BUILT_IN_TRADING_STYLES[0]?.name],
  ["STYLE without styles", "STYLE", [], null, "Gaya Trading"],
  ["STOCK", "STOCK", BUILT_IN_TRADING_STYLES, null, ""],
  ["GLOBAL", "GLOBAL", BUILT_IN_TRADING_STYLES, null, "Aturan Umum"],
] as const)("choosing %s resets the target", (_, scope, styles, scopeId, scopeLabel) => {
  const scoped = withRuleScope(withRuleStock(rule, "tlkm"), scope, styles);
  expect(scoped).toMatchObject({ scope, scopeId, scopeLabel, title: "Rule baru" });
});

it("a typed ticker is stored upper-cased as target and label", () => {
  expect(withRuleStock(rule, "bbca")).toMatchObject({ scopeId: "BBCA", scopeLabel: "BBCA" });
});

it.each([[0, "01"], [9, "10"], [99, "100"]])("row %i is numbered %s", (index, text) => {
  expect(ruleNumber(index)).toBe(text);
});
