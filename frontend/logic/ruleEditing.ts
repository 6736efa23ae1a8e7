// The personal-rule list as the Discipline page edits it. Rules keep their
// stored order; `sortOrder` is written only when a rule is added.

import type { PersonalRule, RuleScope, TradingStyle } from "./types";
import { upperCase } from "./values";

export const GLOBAL_SCOPE_LABEL = "Aturan Umum";
const STYLE_SCOPE_FALLBACK_LABEL = "Gaya Trading";

export function newPersonalRule(count: number, id: string): PersonalRule {
  return {
    id,
    title: "Rule baru",
    description: "Jelaskan aturan trading Anda.",
    sortOrder: count,
    enabled: true,
    scope: "GLOBAL",
    scopeId: null,
    scopeLabel: GLOBAL_SCOPE_LABEL,
  };
}

/** A new scope resets the scope's target: the first style for STYLE, nothing for STOCK. */
export function withRuleScope(rule: PersonalRule, scope: RuleScope, styles: readonly TradingStyle[]): PersonalRule {
  if (scope === "STYLE") {
    const first = styles[0];
    return { ...rule, scope, scopeId: first?.id ?? null, scopeLabel: first?.name ?? STYLE_SCOPE_FALLBACK_LABEL };
  }
  if (scope === "STOCK") return { ...rule, scope, scopeId: null, scopeLabel: "" };
  return { ...rule, scope, scopeId: null, scopeLabel: GLOBAL_SCOPE_LABEL };
}

export function withRuleStyle(rule: PersonalRule, style: TradingStyle): PersonalRule {
  return { ...rule, scopeId: style.id, scopeLabel: style.name };
}

/** The typed ticker in upper case is both the target and its label. */
export function withRuleStock(rule: PersonalRule, typed: string): PersonalRule {
  const code = upperCase(typed);
  return { ...rule, scopeId: code, scopeLabel: code };
}

/** 1-based position with at least two digits: "01", "10", "100". */
export function ruleNumber(index: number): string {
  return String(index + 1).padStart(2, "0");
}

/** The list with the entry at `index` replaced. */
export function replacedAt<T>(list: readonly T[], index: number, entry: T): T[] {
  return list.map((current, position) => (position === index ? entry : current));
}

export function removedAt<T>(list: readonly T[], index: number): T[] {
  return list.filter((_, position) => position !== index);
}
