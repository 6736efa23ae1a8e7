import { describe, expect, test } from "vitest";
import { DEFAULT_SETTINGS, defaultAccounts } from "./accounts";
import { DEFAULT_PERSONAL_RULES, DEFAULT_SYSTEM_DISCIPLINES } from "./catalogues";
import {
  activeDisciplines,
  applicableRules,
  capitalInUseAfterSave,
  checkPlanDiscipline,
  checkTradeDiscipline,
  disciplineCapitalBase,
  openPositionsAfterSave,
} from "./discipline";
import { createTradingPlan } from "./plans";
import { execution, trade } from "./testFixtures";
import { computePortfolioSummary } from "./portfolio";
import type { JournalSettings, PersonalRule, SystemDiscipline, Trade, TradingPlan } from "./types";

const SETTINGS: JournalSettings = { ...DEFAULT_SETTINGS, initialCapital: 3_000_000 };
const ALL = DEFAULT_SYSTEM_DISCIPLINES;

function only(type: SystemDiscipline["type"], changes: Partial<SystemDiscipline> = {}): SystemDiscipline[] {
  return ALL.filter((d) => d.type === type).map((d) => ({ ...d, ...changes }));
}

function messages(warnings: { message: string }[]): string[] {
  return warnings.map((w) => w.message);
}

/** A BUY with stop loss and plan, 1 lot at 1000. */
function planned(overrides: Partial<Trade> = {}): Trade {
  return trade({ id: "new", stopLoss: 950, targetPrice: 1100, linkedPlanId: "plan-1", ...overrides });
}

function openTrades(count: number): Trade[] {
  return Array.from({ length: count }, (_, i) => trade({ id: `open-${i}` }));
}

describe("checkTradeDiscipline", () => {
  test("a new trade without stop loss and plan: the stop-loss warning, then the plan warning", () => {
    const warnings = checkTradeDiscipline(ALL, trade({ id: "new" }), [], SETTINGS);
    expect(warnings).toEqual([
      {
        ruleId: "sys-require-stop-loss",
        title: "Wajib punya stop loss",
        message: "Stop loss belum diisi. Ini membuat risiko trade sulit diukur.",
        severity: "WARNING",
      },
      {
        ruleId: "sys-require-plan",
        title: "Peringatan BUY tanpa Trading Plan",
        message: "Trade ini dibuat langsung tanpa Trading Plan.",
        severity: "WARNING",
      },
    ]);
  });

  test("disabled disciplines give nothing; BLOCK is only copied into the warning", () => {
    const disabled = ALL.map((d) => ({ ...d, enabled: false }));
    expect(checkTradeDiscipline(disabled, trade({ id: "new" }), [], SETTINGS)).toEqual([]);
    const blocking = only("REQUIRE_STOP_LOSS", { severity: "BLOCK" });
    expect(checkTradeDiscipline(blocking, trade({ id: "new" }), [], SETTINGS)[0]!.severity).toBe("BLOCK");
  });

  test("warnings follow sortOrder, equal orders in stored order", () => {
    const reordered = [
      { ...only("REQUIRE_TRADING_PLAN")[0]!, sortOrder: 1 },
      { ...only("REQUIRE_STOP_LOSS")[0]!, sortOrder: 1 },
      { ...only("MAX_CAPITAL_USAGE", { value: 1 })[0]!, sortOrder: 0 },
    ];
    expect(activeDisciplines(reordered).map((d) => d.type)).toEqual([
      "MAX_CAPITAL_USAGE",
      "REQUIRE_TRADING_PLAN",
      "REQUIRE_STOP_LOSS",
    ]);
    expect(checkTradeDiscipline(reordered, trade({ id: "new" }), [], SETTINGS).map((w) => w.ruleId)).toEqual([
      "sys-max-capital-usage",
      "sys-require-plan",
      "sys-require-stop-loss",
    ]);
  });

  test.each<[string, Partial<Trade>, string[]]>([
    // Capital 3,000,000: 75,000 of risk is 2.5 %, 60,000 exactly 2 %.
    ["risk 2.5 % over 2", { lots: 10, stopLoss: 925, targetPrice: 1200 }, ["Estimasi risiko 2.50% melebihi batas 2%."]],
    ["risk exactly 2 %", { lots: 10, stopLoss: 940, targetPrice: 1200 }, []],
    ["the BUY fee counts in the risk", { lots: 10, stopLoss: 940, targetPrice: 1200, buyFeeAmount: 1 }, ["Estimasi risiko 2.00% melebihi batas 2%."]],
    ["buy price at the stop skips risk and ratio", { lots: 10, stopLoss: 1000, targetPrice: 1001 }, []],
    ["buy price below the stop skips risk and ratio", { lots: 10, stopLoss: 1200, targetPrice: 1001 }, []],
    ["ratio 2 passes 1.5", { targetPrice: 1100 }, []],
    ["ratio 1 under 1.5", { targetPrice: 1050 }, ["Rasio risiko/imbal hasil TP1 1.00x di bawah minimum 1.5x."]],
    ["no target: no ratio", { targetPrice: null }, []],
    ["capital use 80 %", { lots: 24, stopLoss: 999.9 }, ["Modal di posisi open akan menjadi 80.0%, melewati batas 70%."]],
  ])("%s", (_name, overrides, expected) => {
    const disciplines = ALL.filter((d) => d.type !== "MAX_ACTIVE_POSITIONS");
    expect(messages(checkTradeDiscipline(disciplines, planned(overrides), [], SETTINGS))).toEqual(expected);
  });

  test("a new OPEN trade adds one open position; an edited stored trade does not", () => {
    const journal = openTrades(5);
    const limit = only("MAX_ACTIVE_POSITIONS");
    expect(messages(checkTradeDiscipline(limit, planned(), journal, SETTINGS))).toEqual([
      "Posisi open akan menjadi 6, melebihi batas 5.",
    ]);
    expect(checkTradeDiscipline(limit, planned({ id: "open-2" }), journal, SETTINGS)).toEqual([]);
    expect(openPositionsAfterSave(planned({ id: "open-2" }), journal)).toBe(5);
    expect(openPositionsAfterSave(planned(), journal)).toBe(6);
  });

  test("the saved trade counts with all its lots and whole BUY fee, its stored version not at all", () => {
    const stored = trade({ id: "edit", lots: 4, buyFeeAmount: 50, sellExecutions: [execution({ lots: 1 })] });
    const other = trade({ id: "other", lots: 2, buyFeeAmount: 7 });
    const journal = [stored, other];
    expect(capitalInUseAfterSave({ ...stored, lots: 5 }, journal, SETTINGS)).toBe(200_007 + 500_050);
    expect(capitalInUseAfterSave(planned({ id: "fresh", lots: 3, buyFeeAmount: 9 }), journal, SETTINGS)).toBe(
      300_000 + 200_007 + 300_009,
    );
    const closing = trade({ id: "edit", lots: 1, sellExecutions: [execution({ lots: 1 })] });
    expect(capitalInUseAfterSave(closing, journal, SETTINGS)).toBe(200_007);
    // The fast path agrees with the journal's own portfolio summary.
    const others = [other];
    expect(capitalInUseAfterSave(closing, journal, SETTINGS)).toBe(computePortfolioSummary(others, SETTINGS.initialCapital).capitalUsed);
  });

  test("the capital base is the account's capital when positive, else the settings'", () => {
    const account = defaultAccounts()[0]!;
    expect(disciplineCapitalBase(SETTINGS, { ...account, initialCapital: 1_000_000 })).toBe(1_000_000);
    expect(disciplineCapitalBase(SETTINGS, { ...account, initialCapital: 0 })).toBe(3_000_000);
    expect(disciplineCapitalBase(SETTINGS, null)).toBe(3_000_000);

    const broke = { ...SETTINGS, initialCapital: 0 };
    const big = planned({ lots: 1000, stopLoss: 500, targetPrice: 2000 });
    expect(checkTradeDiscipline(ALL, big, [], broke, { ...account, initialCapital: 0 })).toEqual([]);
    expect(messages(checkTradeDiscipline(ALL, big, [], broke, { ...account, initialCapital: 200_000_000 }))).toEqual([
      "Estimasi risiko 25.00% melebihi batas 2%.",
    ]);
  });

  test("a value discipline without a usable value is skipped", () => {
    const risky = planned({ lots: 1000, stopLoss: 500 });
    for (const value of [null, NaN]) {
      expect(checkTradeDiscipline(only("MAX_RISK_PER_TRADE", { value }), risky, [], SETTINGS)).toEqual([]);
    }
  });
});

describe("checkPlanDiscipline", () => {
  /** The sizing example: capital 100,000,000, risk 1 %, entry 1,000-1,050, stop 950, TP1 1,200. */
  function plan(overrides: Partial<TradingPlan> = {}): TradingPlan {
    return {
      ...createTradingPlan(null),
      code: "BBCA",
      entryLow: 1000,
      entryHigh: 1050,
      stopLoss: 950,
      targets: [1200, null, null],
      riskPct: 1,
      ...overrides,
    };
  }
  const RICH = { ...SETTINGS, initialCapital: 100_000_000 };

  test("a sized plan within the limits gives no warning, and never the trading-plan warning", () => {
    // TP1 1,300: reward (1,300 - 1,050 - 1.575 - 3.25) x 9,600 over a risk of 997,920, about 2.4.
    expect(checkPlanDiscipline(ALL, plan({ targets: [1300, null, null] }), [], RICH)).toEqual([]);
  });

  test("risk, ratio and capital of a plan of 200 lots", () => {
    // estimatedRisk 200 x 10,395 = 2,079,000; positionValue 21,000,000; TP1 1,060: reward 200 x 100 x 5.775 = 115,500.
    const result = checkPlanDiscipline(ALL, plan({ plannedLots: 200, targets: [1060, null, null] }), [], RICH);
    expect(messages(result)).toEqual([
      "Estimasi risiko plan 2.08% melebihi batas 2%.",
      "Rasio risiko/imbal hasil TP1 0.06x di bawah minimum 1.5x.",
    ]);
  });

  test("missing stop loss; zero lots warn on the ratio with 0.00", () => {
    const broke = { ...SETTINGS, initialCapital: 0 };
    expect(messages(checkPlanDiscipline(ALL, plan({ stopLoss: null }), [], broke))).toEqual([
      "Stop loss/invalidation belum diisi pada Trading Plan.",
      "Rasio risiko/imbal hasil TP1 0.00x di bawah minimum 1.5x.",
    ]);
  });

  test("without TP1 or without entry the ratio never warns", () => {
    const broke = { ...SETTINGS, initialCapital: 0 };
    expect(checkPlanDiscipline(only("MIN_RISK_REWARD"), plan({ targets: [null, 1200, null] }), [], broke)).toEqual([]);
    expect(checkPlanDiscipline(only("MIN_RISK_REWARD"), plan({ entryLow: null, entryHigh: null }), [], broke)).toEqual([]);
  });

  test("open positions count plus one, and capital in use plus the plan's position value", () => {
    const journal = [...openTrades(5), trade({ id: "closed", sellExecutions: [execution()] })];
    expect(messages(checkPlanDiscipline(only("MAX_ACTIVE_POSITIONS"), plan(), journal, RICH))).toEqual([
      "Jika dieksekusi, posisi open menjadi 6, melebihi batas 5.",
    ]);
    // 5 open lots at 1000 = 500,000 plus 96 lots x 100 x 1050 = 10,080,000 against an account of 12,000,000.
    const account = defaultAccounts()[0]!;
    const result = checkPlanDiscipline(only("MAX_CAPITAL_USAGE"), plan(), journal, RICH, { ...account, initialCapital: 12_000_000 });
    expect(messages(result)).toEqual(["Jika dieksekusi, modal di posisi open menjadi 88.2%, melewati batas 70%."]);
  });
});

describe("applicableRules", () => {
  const rule = (id: string, scope: PersonalRule["scope"], scopeId: string | null, sortOrder: number, enabled = true): PersonalRule => ({
    ...DEFAULT_PERSONAL_RULES[0]!,
    id,
    scope,
    scopeId,
    sortOrder,
    enabled,
  });
  const rules = [
    rule("stock", "STOCK", "BBCA", 2),
    rule("global", "GLOBAL", null, 1),
    rule("style", "STYLE", "style-swing", 0),
    rule("off", "GLOBAL", null, 0, false),
    rule("null-stock", "STOCK", null, 0),
    rule("tie", "GLOBAL", null, 1),
    rule("odd", "SECTOR" as PersonalRule["scope"], "BBCA", 0),
    rule("lower-stock", "STOCK", "bbca", 3),
  ];

  test.each<[string, string, string[]]>([
    ["style-swing", " bbca ", ["style", "global", "tie", "stock", "lower-stock"]],
    ["", "BBCA", ["global", "tie", "stock", "lower-stock"]],
    ["style-other", "TLKM", ["global", "tie"]],
    ["", "", ["global", "tie"]],
  ])("style %j, ticker %j", (styleId, code, expected) => {
    expect(applicableRules(rules, styleId, code).map((r) => r.id)).toEqual(expected);
  });
});
