import { describe, expect, it } from "vitest";
import { DEFAULT_SETTINGS, defaultAccounts } from "./accounts";
import { createEmptyJournal } from "./catalogues";
import { todayIsoDate } from "./ids";
import {
  LINKED_PLAN_MISMATCH,
  PLAN_TRADE_MISMATCH,
  computePlanSizing,
  createTradeFromPlan,
  createTradingPlan,
  deletePlan,
  deleteTrade,
  effectivePlanStatus,
  linkedPlanMismatch,
  markPlanExecuted,
  parseOptionalNumber,
  plansNewestFirst,
  repairPlanTradeLinks,
  storePlan,
  validatePlanReady,
} from "./plans";
import { planAccount, planLots, withPlanLots } from "./plans";
import { createTrade } from "./trade";
import type { JournalDocument, JournalSettings, Trade, TradingAccount, TradingPlan } from "./types";
import { deepFreeze } from "./values";
import { hostLinkCheck } from "./test-support/hostChecks";

const NOW = "2025-04-01T03:00:00.000Z";
const SETTINGS: JournalSettings = deepFreeze({ ...DEFAULT_SETTINGS, initialCapital: 100_000_000 });

function plan(overrides: Partial<TradingPlan> = {}): TradingPlan {
  return {
    ...createTradingPlan(),
    id: "p1",
    code: "BBCA",
    setup: "Breakout",
    setupName: "Breakout",
    thesis: "Volume naik",
    marketCondition: "Sideways",
    entryLow: 1000,
    entryHigh: 1050,
    stopLoss: 950,
    targets: [1200, null, null],
    ...overrides,
  };
}

function trade(overrides: Partial<Trade> = {}): Trade {
  return { ...createTrade(SETTINGS), id: "t1", code: "BBCA", ...overrides };
}

function journal(trades: Trade[], tradingPlans: TradingPlan[]): JournalDocument {
  return deepFreeze({ ...createEmptyJournal(NOW), trades, tradingPlans });
}

describe("createTradingPlan", () => {
  it("is a DRAFT of today with the plan defaults", () => {
    const created = createTradingPlan();
    expect(created).toMatchObject({
      status: "DRAFT",
      planDate: todayIsoDate(),
      horizon: "SWING",
      riskPct: 1,
      maxCutLossPct: 5,
      plannedLots: 0,
      supports: [null, null, null],
      resistances: [null, null, null],
      targets: [null, null, null],
      accountId: "",
      linkedTradeId: null,
    });
    expect(created.createdAt).toBe(created.updatedAt);
  });

  it("takes the account's id, name and broker", () => {
    const account = defaultAccounts(NOW)[0]!;
    expect(createTradingPlan(account)).toMatchObject({ accountId: account.id, accountName: "Akun Utama", brokerName: "Broker Utama" });
  });
});

it.each<[string, number | null]>([
  ["", null],
  ["  ", 0],
  ["1.5", 1.5],
])("parseOptionalNumber(%j) is %s", (text, expected) => {
  expect(parseOptionalNumber(text)).toBe(expected);
});

it("parseOptionalNumber of a text that is no number is NaN", () => {
  expect(parseOptionalNumber("abc")).toBeNaN();
});

describe("validatePlanReady", () => {
  it("a new plan gets the first seven messages in order", () => {
    expect(validatePlanReady(createTradingPlan(), SETTINGS)).toEqual([
      "Saham wajib dipilih atau diisi.",
      "Setup wajib diisi.",
      "Thesis wajib diisi.",
      "Kondisi market wajib dipilih.",
      "Entry range tidak valid.",
      "TP1 wajib diisi.",
      "Stop loss harus berada di bawah entry.",
    ]);
  });

  it("a complete plan on a journal with capital 0 cannot size one lot", () => {
    expect(validatePlanReady(plan(), { ...SETTINGS, initialCapital: 0 })).toEqual(["Modal dan batas risiko tidak cukup untuk satu lot."]);
    expect(validatePlanReady(plan(), SETTINGS)).toEqual([]);
    expect(validatePlanReady(plan({ riskPct: 0.000001 }))).toEqual([]);
  });

  it.each<[string, Partial<TradingPlan>, string[]]>([
    ["equal entry bounds", { entryLow: 1000, entryHigh: 1000 }, []],
    ["reversed range", { entryLow: 1100, entryHigh: 1050 }, ["Entry range tidak valid."]],
    ["negative low", { entryLow: -5, entryHigh: 1050, stopLoss: -10 }, ["Entry range tidak valid.", "Stop loss harus berada di bawah entry."]],
    ["stop equal to entry low", { stopLoss: 1000 }, ["Stop loss harus berada di bawah entry."]],
    ["blank code and setup", { code: "  ", setup: "\t" }, ["Saham wajib dipilih atau diisi.", "Setup wajib diisi."]],
    ["TP1 NaN", { targets: [NaN, 1300, null] }, ["TP1 wajib diisi."]],
    ["risk unset", { riskPct: null }, ["Risiko maksimum wajib diisi."]],
    ["negative risk", { riskPct: -1 }, ["Risiko maksimum wajib diisi."]],
  ])("%s", (_, overrides, messages) => {
    expect(validatePlanReady(deepFreeze(plan(overrides)))).toEqual(messages);
  });
});

describe("effectivePlanStatus", () => {
  it.each<[TradingPlan["status"], string | null, string]>([
    ["READY", "2025-04-01", "READY"],
    ["READY", "2025-03-31", "EXPIRED"],
    ["DRAFT", "2025-03-31", "EXPIRED"],
    ["EXECUTED", "2025-03-31", "EXECUTED"],
    ["CANCELLED", "2025-03-31", "CANCELLED"],
    ["READY", "", "READY"],
    ["READY", null, "READY"],
  ])("%s expiring %j on 2025-04-01 is %s", (status, expiryDate, expected) => {
    expect(effectivePlanStatus(plan({ status, expiryDate }), "2025-04-01")).toBe(expected);
  });
});

describe("computePlanSizing", () => {
  it("sizes entry 1,000-1,050, stop 950, TP1 1,200 at 1 % of 100,000,000 to 96 lots", () => {
    const sizing = computePlanSizing(deepFreeze(plan()), SETTINGS);
    expect(sizing.entry).toBe(1050);
    expect(sizing.riskBudget).toBe(1_000_000);
    expect(sizing.riskPerLot).toBeCloseTo(10_395, 9);
    expect(sizing.recommendedLots).toBe(96);
    expect(sizing.positionValue).toBe(10_080_000);
    expect(sizing.capitalPct).toBeCloseTo(10.08, 12);
    expect(sizing.estimatedRisk).toBeCloseTo(997_920, 6);
    expect(sizing.targetMetrics).toHaveLength(3);
    expect(sizing.targetMetrics[0]!.reward).toBeCloseTo(1_396_080, 6);
    expect(sizing.targetMetrics[0]!.riskReward).toBeCloseTo(1.399, 3);
    expect(sizing.targetMetrics.slice(1)).toEqual([null, null]);
    expect(sizing.exceedsRisk).toBe(false);
  });

  it("takes the fee percentages from the account when it has them", () => {
    const account: TradingAccount = { ...defaultAccounts(NOW)[0]!, buyFeePct: 0, sellFeePct: 0 };
    expect(computePlanSizing(plan(), SETTINGS, account).riskPerLot).toBe(10_000);
    const missingFees = { ...account, buyFeePct: null, sellFeePct: null } as unknown as TradingAccount;
    expect(computePlanSizing(plan(), SETTINGS, missingFees).riskPerLot).toBeCloseTo(10_395, 9);
  });

  it.each<[string, Partial<TradingPlan>, Partial<ReturnType<typeof computePlanSizing>>]>([
    ["no upper bound uses the lower", { entryHigh: null }, { entry: 1000 }],
    ["no entry at all", { entryHigh: null, entryLow: null }, { entry: 0, targetMetrics: [null, null, null] }],
    ["stop above the entry", { stopLoss: 1200 }, { riskPerLot: 0, recommendedLots: 0, exceedsRisk: false }],
    ["stop above the entry with planned lots", { stopLoss: 1200, plannedLots: 3 }, { recommendedLots: 0, exceedsRisk: true }],
    ["fractional planned lots", { plannedLots: 2.7 }, { positionValue: 2 * 100 * 1050 }],
    ["negative planned lots", { plannedLots: -4 }, { positionValue: 0, estimatedRisk: 0 }],
    ["planned lots above the budget", { plannedLots: 97 }, { exceedsRisk: true }],
  ])("%s", (_, overrides, expected) => {
    expect(computePlanSizing(plan(overrides), SETTINGS)).toMatchObject(expected);
  });

  it("answers 0 for zero capital and zero risk instead of dividing", () => {
    const sizing = computePlanSizing(plan({ stopLoss: 1200, plannedLots: 3 }), { ...SETTINGS, initialCapital: 0 });
    expect(sizing.capitalPct).toBe(0);
    expect(sizing.targetMetrics[0]!.riskReward).toBe(0);
  });
});

describe("planAccount and the plan's lots", () => {
  // The default account carries the settings' default broker fees; a cheaper
  // account listed first must not size a plan whose own account is gone.
  const [fallback] = defaultAccounts(NOW) as [TradingAccount];
  const cheap: TradingAccount = { ...fallback, id: "cheap", name: "Murah", buyFeePct: 0, sellFeePct: 0 };
  const accounts = deepFreeze([cheap, fallback]);

  it("sizes a plan of a removed account like its BUY: with the default account's fees", () => {
    const orphan = plan({ accountId: "removed", accountName: "Akun lama" });
    const account = planAccount(orphan, accounts, SETTINGS);
    expect(account.id).toBe(fallback.id);
    const sizing = computePlanSizing(orphan, SETTINGS, account);
    expect(sizing.recommendedLots).toBe(96);
    expect(sizing).toEqual(computePlanSizing(orphan, SETTINGS));
    const executed = createTradeFromPlan(orphan, SETTINGS, "t9", "2025-04-01", NOW, account);
    expect(executed.accountId).toBe("removed");
    expect(executed.buyFeeAmount).toBeCloseTo((96 * 100 * 1050 * 0.15) / 100, 9);
  });

  it("keeps a plan's own account", () => {
    expect(planAccount(plan({ accountId: "cheap" }), accounts, SETTINGS)).toBe(cheap);
    expect(computePlanSizing(plan(), SETTINGS, cheap).recommendedLots).toBe(100);
  });

  it.each<[string, number, number]>([
    ["unset planned lots take the recommendation", 0, 96],
    ["chosen lots stay, even above it", 120, 120],
  ])("%s", (_, plannedLots, lots) => {
    const chosen = plan({ plannedLots });
    const sizing = computePlanSizing(chosen, SETTINGS);
    expect(planLots(chosen, sizing)).toBe(lots);
    expect(withPlanLots(chosen, sizing)).toEqual({ ...chosen, plannedLots: lots });
  });
});

describe("createTradeFromPlan", () => {
  const account: TradingAccount = { ...defaultAccounts(NOW)[0]!, id: "acc-2", name: "Akun 2", brokerName: "Mirae", buyFeePct: 0.2 };

  it("prefills an OPEN trade linked to the plan", () => {
    const source = deepFreeze(plan({ plannedLots: 10, accountId: "", accountName: "", brokerName: "", styleId: "swing", sector: "Bank" }));
    const made = createTradeFromPlan(source, SETTINGS, "t-new", "2025-04-01", NOW, account);
    expect(made).toMatchObject({
      id: "t-new",
      buyDate: "2025-04-01",
      code: "BBCA",
      lots: 10,
      buyPrice: 1050,
      buyFeeAmount: (10 * 100 * 1050 * 0.2) / 100,
      accountId: "acc-2",
      accountName: "Akun 2",
      brokerName: "Mirae",
      stopLoss: 950,
      targetPrice: 1200,
      setupName: "Breakout",
      strategy: "Breakout",
      thesis: "Volume naik",
      buyMarketCondition: "Sideways",
      status: "OPEN",
      sellExecutions: [],
      linkedPlanId: "p1",
      styleId: "swing",
      sector: "Bank",
      createdAt: NOW,
      updatedAt: NOW,
    });
  });

  it("without planned lots uses the recommended lots and the settings' fees", () => {
    const made = createTradeFromPlan(plan(), SETTINGS, "t", "2025-04-01", NOW);
    expect(made.lots).toBe(96);
    expect(made.buyFeeAmount).toBe((96 * 100 * 1050 * 0.15) / 100);
  });

  it("falls back through account and settings for empty account texts", () => {
    const bare = plan({ accountId: "", accountName: "", brokerName: "" });
    const settings = { ...SETTINGS, defaultAccountId: "acc-x", defaultBroker: { ...SETTINGS.defaultBroker, name: "Broker X" } };
    expect(createTradeFromPlan(bare, settings, "t", "d", NOW)).toMatchObject({
      accountId: "acc-x",
      accountName: "Broker X",
      brokerName: "Broker X",
    });
    expect(createTradeFromPlan(bare, settings, "t", "d", NOW, { ...account, name: "" })).toMatchObject({ accountName: "Mirae" });
  });

  it.each<[TradingPlan["desStatus"], string[], string]>([
    ["SYARIAH", [], "UNKNOWN"],
    ["SYARIAH", ["ISSI", "JII70"], "JII70"],
    ["SYARIAH", ["ISSI"], "ISSI"],
    ["NON_SYARIAH", ["JII"], "NON_SYARIAH"],
    ["UNKNOWN", ["JII"], "UNKNOWN"],
  ])("%s with indices %j gives class %s", (desStatus, indices, expected) => {
    expect(createTradeFromPlan(plan({ desStatus, indices }), SETTINGS, "t", "d", NOW).syariahClass).toBe(expected);
  });
});

describe("markPlanExecuted", () => {
  const plans = deepFreeze([plan({ id: "p0", code: "TLKM" }), plan({ code: " bbca " })]);

  it("marks the plan EXECUTED with the trade's id", () => {
    const result = markPlanExecuted(plans, "p1", trade({ linkedPlanId: "p1" }), NOW);
    expect(result.ok).toBe(true);
    if (!result.ok) return;
    expect(result.plans[1]).toMatchObject({ status: "EXECUTED", linkedTradeId: "t1", updatedAt: NOW });
    expect(result.plans[0]).toBe(plans[0]);
  });

  it.each<[string, string, Partial<Trade>]>([
    ["an unknown plan", "p9", { linkedPlanId: "p9" }],
    ["a trade without the plan's id", "p1", { linkedPlanId: null }],
    ["a trade of another ticker", "p1", { linkedPlanId: "p1", code: "BBRI" }],
  ])("fails for %s and leaves the list alone", (_, planId, overrides) => {
    expect(markPlanExecuted(plans, planId, trade(overrides), NOW)).toEqual({ ok: false, error: PLAN_TRADE_MISMATCH });
  });
});

describe("linkedPlanMismatch", () => {
  const plans = deepFreeze([plan({ id: "p0", code: "TLKM" }), plan({ code: " bbca " })]);

  it.each<[string, Partial<Trade>, string | null]>([
    ["a trade without a plan", { linkedPlanId: null, code: "ANY" }, null],
    ["an empty link", { linkedPlanId: "", code: "ANY" }, null],
    ["the plan's stock in other case and spacing", { linkedPlanId: "p1", code: "Bbca  " }, null],
    ["a plan that no longer exists", { linkedPlanId: "p9" }, LINKED_PLAN_MISMATCH],
    ["a plan of another stock", { linkedPlanId: "p0" }, LINKED_PLAN_MISMATCH],
  ])("%s", (_, overrides, expected) => {
    expect(linkedPlanMismatch(trade(overrides), plans)).toBe(expected);
  });
});

describe("repairPlanTradeLinks", () => {
  const executed = plan({ status: "EXECUTED", linkedTradeId: "t1" });

  it("keeps a consistent pair untouched", () => {
    const document = journal([trade({ linkedPlanId: "p1", code: "bbca " })], [executed]);
    expect(repairPlanTradeLinks(document)).toEqual(document);
    expect(hostLinkCheck(document)).toBeNull();
  });

  it.each<[string, Trade[], TradingPlan[], (string | null)[], [string, string | null][]]>([
    ["trade points to another plan", [trade({ linkedPlanId: "p2" })], [executed, plan({ id: "p2" })], [null], [["READY", null], ["DRAFT", null]]],
    ["plan of the trade is missing", [trade({ linkedPlanId: "gone" })], [], [null], []],
    ["linked plan is not EXECUTED", [trade({ linkedPlanId: "p1" })], [plan({ linkedTradeId: "t1" })], [null], [["READY", null]]],
    ["tickers differ", [trade({ linkedPlanId: "p1", code: "BBRI" })], [executed], [null], [["READY", null]]],
    ["EXECUTED plan without a link", [trade()], [plan({ status: "EXECUTED" })], [null], [["READY", null]]],
    ["CANCELLED plan still naming a trade", [trade()], [plan({ status: "CANCELLED", linkedTradeId: "t1" })], [null], [["READY", null]]],
    ["DRAFT plan naming a missing trade", [], [plan({ status: "DRAFT", linkedTradeId: "zz" })], [], [["READY", null]]],
  ])("unlinks when %s", (_, trades, plans, tradeLinks, planStates) => {
    const repaired = repairPlanTradeLinks(journal(trades, plans));
    expect(repaired.trades.map((t) => t.linkedPlanId)).toEqual(tradeLinks);
    expect(repaired.tradingPlans.map((p) => [p.status, p.linkedTradeId])).toEqual(planStates);
    expect(hostLinkCheck(repaired)).toBeNull();
  });

  it("stamps no time and keeps the order", () => {
    const plans = [plan({ id: "a", status: "EXECUTED" }), plan({ id: "b" }), plan({ id: "c", linkedTradeId: "x" })];
    const repaired = repairPlanTradeLinks(journal([], plans));
    expect(repaired.tradingPlans.map((p) => [p.id, p.updatedAt])).toEqual(plans.map((p) => [p.id, p.updatedAt]));
    expect(repaired.tradingPlans[1]).toBe(repaired.tradingPlans[1]);
  });
});

describe("deleteTrade and deletePlan", () => {
  const document = journal(
    [trade({ linkedPlanId: "p1" }), trade({ id: "t2", code: "TLKM" })],
    [plan({ status: "EXECUTED", linkedTradeId: "t1" }), plan({ id: "p2", code: "TLKM" })],
  );

  it("deleting the trade of an EXECUTED plan makes the plan READY again", () => {
    const result = deleteTrade(document, "t1", NOW);
    expect(result.trades.map((t) => t.id)).toEqual(["t2"]);
    expect(result.tradingPlans[0]).toMatchObject({ status: "READY", linkedTradeId: null, updatedAt: NOW });
    expect(result.tradingPlans[1]).toBe(document.tradingPlans[1]);
    expect(hostLinkCheck(result)).toBeNull();
  });

  it("deleting an unknown trade changes nothing", () => {
    expect(deleteTrade(document, "nope", NOW)).toBe(document);
  });

  it("deleting a plan keeps its trade but removes the link", () => {
    const result = deletePlan(document, "p1", NOW);
    expect(result.tradingPlans.map((p) => p.id)).toEqual(["p2"]);
    expect(result.trades[0]).toMatchObject({ id: "t1", linkedPlanId: null, updatedAt: NOW });
    expect(result.trades[1]).toBe(document.trades[1]);
    expect(hostLinkCheck(result)).toBeNull();
  });

  it("deleting an unknown plan changes nothing", () => {
    expect(deletePlan(document, "nope", NOW)).toBe(document);
  });
});

describe("the plan list", () => {
  const at = (id: string, updatedAt: string): TradingPlan => ({ ...createTradingPlan(), id, updatedAt });
  const plans = [at("a", "2026-01-02T00:00:00.000Z"), at("b", "2026-01-03T00:00:00.000Z"), at("c", "2026-01-02T00:00:00.000Z")];

  it("a stored plan replaces its own entry in place; a new one goes first", () => {
    const edited = { ...plans[1]!, code: "BBRI" };
    expect(storePlan(plans, edited).map((plan) => [plan.id, plan.code])).toEqual([["a", ""], ["b", "BBRI"], ["c", ""]]);
    expect(storePlan(plans, at("d", "2026-01-01T00:00:00.000Z")).map((plan) => plan.id)).toEqual(["d", "a", "b", "c"]);
  });

  it("lists the last updated first and keeps the stored order of equal times", () => {
    expect(plansNewestFirst(plans).map((plan) => plan.id)).toEqual(["b", "a", "c"]);
    expect(plans.map((plan) => plan.id)).toEqual(["a", "b", "c"]);
  });
});
