import { describe, expect, it } from "vitest";
import { createEmptyJournal } from "./catalogues";
import {
  canEditBuy,
  dashboardFigures,
  equityAxisTick,
  equityCurveFigures,
  equityLabelInterval,
  equityReturnPct,
  ruleNumber,
  todaysRules,
  tradeSubtitle,
} from "./journalView";
import { closedTrade, execution, trade } from "./testFixtures";
import type { PersonalRule } from "./types";

function rule(index: number, enabled = true): PersonalRule {
  return {
    id: `r${index}`,
    title: `Aturan ${index}`,
    description: "",
    sortOrder: 100 - index,
    enabled,
    scope: "GLOBAL",
    scopeId: null,
    scopeLabel: "",
  };
}

describe("trade table texts and rules", () => {
  it.each([
    ["the company when there is one", { company: "Bank Rakyat", styleName: "Swing Trading", setupName: "Breakout" }, "Bank Rakyat"],
    ["style and setup joined", { company: "", styleName: "Swing Trading", setupName: "Breakout" }, "Swing Trading · Breakout"],
    ["the strategy in place of a missing setup", { company: "", styleName: "", setupName: "", strategy: "Pullback MA20" }, "Pullback MA20"],
    ["nothing when all are empty", { company: "", styleName: "", setupName: "", strategy: "" }, ""],
  ])("the line under the code shows %s", (_, fields, expected) => {
    expect(tradeSubtitle(trade(fields))).toBe(expected);
  });

  it("allows editing the BUY only while OPEN and unsold", () => {
    expect(canEditBuy(trade())).toBe(true);
    expect(canEditBuy(trade({ lots: 2, sellExecutions: [execution()] }))).toBe(false);
    expect(canEditBuy(closedTrade(1100))).toBe(false);
  });

  it("lists the first five enabled rules in stored order, skipping a disabled one without using its number", () => {
    const rules = [rule(1), rule(2, false), rule(3), rule(4), rule(5), rule(6), rule(7), rule(8)];
    const shown = todaysRules(rules);
    expect(shown.map((entry) => entry.id)).toEqual(["r1", "r3", "r4", "r5", "r6"]);
    expect(shown.map((_, index) => ruleNumber(index))).toEqual(["01", "02", "03", "04", "05"]);
    expect(todaysRules([rule(1, false)])).toEqual([]);
  });
});

describe("dashboard figures", () => {
  it("an empty journal: the capital, no P&L, no pending evaluation, no rule and no recent trade", () => {
    const journal = createEmptyJournal("2026-01-02T03:04:05.000Z");
    journal.rules = [];
    const figures = dashboardFigures(journal);
    expect(figures.summary.currentCapital).toBe(journal.settings.initialCapital);
    expect(figures.summary.totalPnl).toBe(0);
    expect(figures.pendingEvaluations).toBe(0);
    expect(figures.recentTrades).toEqual([]);
    expect(figures.buyInsight.performance).toBeNull();
    expect(figures.sellInsight.phase).toBe("SELL");
  });

  it("counts a closed trade without lessons as pending and shows the five most recently recorded trades", () => {
    const journal = createEmptyJournal("2026-01-02T03:04:05.000Z");
    const others = Array.from({ length: 6 }, (_, index) => trade({ id: `open-${index}` }));
    journal.trades = [closedTrade(1100, { id: "done" }), closedTrade(900, { id: "todo", lessons: "" }), ...others];
    const figures = dashboardFigures(journal);
    expect(figures.pendingEvaluations).toBe(1);
    expect(figures.recentTrades.map((entry) => entry.id)).toEqual(["done", "todo", "open-0", "open-1", "open-2"]);
  });

  it.each([
    [2_500_000, 100_000_000, 2.5],
    [-1_000_000, 50_000_000, -2],
    [500_000, 0, 0],
    [500_000, -10, 0],
  ])("a total P&L of %d on a capital of %d returns %d %%", (pnl, capital, expected) => {
    expect(equityReturnPct(pnl, capital)).toBe(expected);
  });

  it("the curve figures start at the initial capital and carry the summary's return", () => {
    const figures = equityCurveFigures([closedTrade(1100, { buyFeeAmount: 0 })], 1_000_000);
    expect(figures.points).toEqual([
      { label: "Modal Awal", equity: 1_000_000 },
      { label: "2026-02-01", equity: 1_010_000 },
    ]);
    expect(figures.returnPct).toBeCloseTo(1, 10);
  });

  it.each([
    [1, 0],
    [8, 0],
    [9, 1],
    [16, 1],
    [20_001, 2500],
  ])("with %d points the axis skips %d between labels", (count, expected) => {
    expect(equityLabelInterval(count)).toBe(expected);
  });

  it.each([
    [3_000_000, "3,0jt"],
    [12_345_678, "12,3jt"],
    [0, "0,0jt"],
    [-1_250_000, "-1,3jt"],
  ])("the axis tick of %d reads %s", (value, expected) => {
    expect(equityAxisTick(value)).toBe(expected);
  });
});
