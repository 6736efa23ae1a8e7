import fc from "fast-check";
import { describe, expect, test } from "vitest";
import { buildEquityCurve, capitalInOpenTrades, computePortfolioSummary, type EquityPoint } from "./portfolio";
import { estimatedCash, thinEquityCurve } from "./portfolio";
import { closedTrade, execution, trade } from "./testFixtures";
import { executionNetPnl, tradeNetPnl } from "./trade";
import type { Trade } from "./types";
import { compareText, stableSorted } from "./values";

describe("computePortfolioSummary", () => {
  test("an empty list: empty lists, zeros, and the initial capital", () => {
    expect(computePortfolioSummary([], 5_000_000)).toEqual({
      closed: [],
      open: [],
      wins: [],
      losses: [],
      totalPnl: 0,
      currentCapital: 5_000_000,
      capitalUsed: 0,
      winRate: 0,
      profitFactor: 0,
      averageWin: 0,
      averageLoss: 0,
      bestTrade: 0,
      worstTrade: 0,
    });
  });

  test("mixed journal: counts, totals and averages", () => {
    // Nets: +1000 - 10 fee, +3000, -2000; an open trade with a partial sell.
    const win1 = closedTrade(1010, { id: "w1", buyFeeAmount: 10 }, { sellFeeAmount: 0 });
    const win2 = closedTrade(1030, { id: "w2" });
    const loss = closedTrade(980, { id: "l1" });
    const partial = trade({
      id: "o1",
      lots: 3,
      buyFeeAmount: 50,
      sellExecutions: [execution({ id: "p1", lots: 1, sellPrice: 1100, sellFeeAmount: 5 })],
    });
    const fresh = trade({ id: "o2", lots: 2, buyPrice: 500, buyFeeAmount: 15 });
    const trades = [win1, partial, win2, loss, fresh];
    const summary = computePortfolioSummary(trades, 1_000_000);

    expect(summary.closed).toEqual([win1, win2, loss]);
    expect(summary.open).toEqual([partial, fresh]);
    expect(summary.wins).toEqual([win1, win2]);
    expect(summary.losses).toEqual([loss]);
    // Partial: 1 lot sold at +100/share = 10000 - 5 sell fee - 50 BUY fee.
    expect(summary.totalPnl).toBe(990 + 9945 + 3000 - 2000);
    expect(summary.currentCapital).toBe(1_000_000 + 11935);
    // Remaining 2 lots of the partial without its BUY fee; the fresh trade with its fee.
    expect(summary.capitalUsed).toBe(2 * 100 * 1000 + (2 * 100 * 500 + 15));
    expect(summary.winRate).toBeCloseTo((2 / 3) * 100, 12);
    expect(summary.profitFactor).toBe((990 + 3000) / 2000);
    expect(summary.averageWin).toBe((990 + 3000) / 2);
    expect(summary.averageLoss).toBe(-2000);
    expect(summary.bestTrade).toBe(3000);
    expect(summary.worstTrade).toBe(-2000);
    expect(capitalInOpenTrades(trades)).toBe(summary.capitalUsed);
  });

  test("only wins: infinite profit factor and no average loss", () => {
    const summary = computePortfolioSummary([closedTrade(1100)], 0);
    expect(summary.profitFactor).toBe(Infinity);
    expect(summary.averageLoss).toBe(0);
  });

  test("break-even closed trades are neither wins nor losses", () => {
    const evens = [closedTrade(1000, { id: "a" }), closedTrade(1000, { id: "b" })];
    const summary = computePortfolioSummary(evens, 0);
    expect(summary.closed).toHaveLength(2);
    expect([summary.wins.length, summary.losses.length]).toEqual([0, 0]);
    expect([summary.winRate, summary.profitFactor, summary.bestTrade, summary.worstTrade]).toEqual([0, 0, 0, 0]);
  });

  test("only losses: best and worst are the closed trades' extremes, not 0", () => {
    const summary = computePortfolioSummary([closedTrade(990, { id: "a" }), closedTrade(900, { id: "b" })], 0);
    expect(summary.bestTrade).toBe(-1000);
    expect(summary.worstTrade).toBe(-10000);
    expect(summary.profitFactor).toBe(0);
  });
});

describe("buildEquityCurve", () => {
  test("an empty list is the single initial point", () => {
    expect(buildEquityCurve([], 3_000_000)).toEqual([{ label: "Modal Awal", equity: 3_000_000 }]);
  });

  test("the BUY fee falls on the earliest-dated execution, even when it is second in the list", () => {
    const t = trade({
      lots: 2,
      buyFeeAmount: 30,
      sellExecutions: [
        execution({ id: "late", sellDate: "2026-03-01", sellPrice: 1100 }),
        execution({ id: "early", sellDate: "2026-02-01", sellPrice: 900 }),
      ],
    });
    // deriveTradeState sorts stored executions; keep the list order reversed to test the curve's own sort.
    const unsorted = { ...t, sellExecutions: [t.sellExecutions[1]!, t.sellExecutions[0]!] };
    expect(unsorted.sellExecutions[0]!.id).toBe("late");
    expect(buildEquityCurve([unsorted], 1000)).toEqual([
      { label: "Modal Awal", equity: 1000 },
      { label: "2026-02-01", equity: 1000 - 10000 - 30 },
      { label: "2026-03-01", equity: 1000 - 10000 - 30 + 10000 },
    ]);
  });

  test("executions of all trades in date order, ties by createdAt, then input order", () => {
    const a = trade({ id: "a", sellExecutions: [execution({ id: "a1", sellDate: "2026-02-02", sellPrice: 1001 })] });
    const b = trade({
      id: "b",
      sellExecutions: [execution({ id: "b1", sellDate: "2026-02-02", sellPrice: 1002, createdAt: "2026-01-01T00:00:00.000Z" })],
    });
    const c = trade({ id: "c", sellExecutions: [execution({ id: "c1", sellDate: "2026-02-02", sellPrice: 1003 })] });
    const open = trade({ id: "open" });
    const curve = buildEquityCurve([a, open, c, b], 0);
    // b was created earlier on the same date; a and c tie and keep input order.
    expect(curve.map((point) => point.equity)).toEqual([0, 200, 300, 600]);
    expect(curve.map((point) => point.label)).toEqual(["Modal Awal", "2026-02-02", "2026-02-02", "2026-02-02"]);
  });

  test("the last point is the initial capital plus the net P&L of the traded trades", () => {
    const trades = [
      closedTrade(1200, { id: "x", buyFeeAmount: 7 }, { sellFeeAmount: 3 }),
      trade({ id: "y", lots: 4, buyFeeAmount: 11, sellExecutions: [execution({ id: "y1", lots: 1, sellPrice: 800 })] }),
      trade({ id: "z", buyFeeAmount: 99 }),
    ];
    const curve = buildEquityCurve(trades, 500);
    expect(curve).toHaveLength(3);
    expect(curve[curve.length - 1]!.equity).toBe(500 + tradeNetPnl(trades[0]!) + tradeNetPnl(trades[1]!));
  });

  // The curve as its definition reads: every (trade, execution) pair in trade
  // and list order, sorted stably by date then time stamp in collation order,
  // each trade's BUY fee charged at its first pair met.
  function definedCurve(trades: Trade[], initialCapital: number): EquityPoint[] {
    const pairs = trades.flatMap((t) => t.sellExecutions.map((e) => ({ t, e })));
    const sorted = stableSorted(pairs, (x, y) => compareText(x.e.sellDate, y.e.sellDate) || compareText(x.e.createdAt, y.e.createdAt));
    const charged = new Set<Trade>();
    let equity = initialCapital;
    const points: EquityPoint[] = [{ label: "Modal Awal", equity }];
    for (const { t, e } of sorted) {
      const fee = charged.has(t) ? 0 : t.buyFeeAmount;
      charged.add(t);
      equity = equity + executionNetPnl(t, e) - fee;
      points.push({ label: e.sellDate, equity });
    }
    return points;
  }

  test("any journal, short or long, gives the points of the definition", () => {
    // Few distinct dates and stamps, so that ties occur; with `odd`, texts that
    // are no real date or time send the sort to the collator.
    const date = fc.constantFrom("2026-01-01", "2026-01-02", "2025-12-31", "2026-02-30", "");
    const stamp = fc.constantFrom("2026-01-01T09:00:00.000Z", "2026-01-01T08:59:59.999Z", "2026-01-02", "2026-01-01T24:00:00.000Z");
    const sale = fc.record({ sellDate: date, createdAt: stamp, lots: fc.integer({ min: 1, max: 3 }), sellPrice: fc.integer({ min: 1, max: 2000 }), sellFeeAmount: fc.integer({ min: 0, max: 50 }) });
    const record = fc.record({ buyFeeAmount: fc.integer({ min: 0, max: 90 }), sales: fc.array(sale, { maxLength: 4 }) });
    fc.assert(
      fc.property(fc.array(record, { maxLength: 60 }), fc.boolean(), (records, odd) => {
        const trades = records.map(({ buyFeeAmount, sales }, index) => {
          const made = trade({ id: `t${index}`, lots: 12, buyPrice: 1000, buyFeeAmount });
          // As stored: the executions in the drawn order, not re-sorted by deriving.
          const sellExecutions = sales.map((s, k) => {
            const e = execution({ id: `s${index}-${k}`, ...s });
            if (odd) return e;
            const sellDate = e.sellDate === "" ? "2026-01-03" : e.sellDate.replace("02-30", "02-28");
            return { ...e, sellDate, createdAt: e.createdAt.replace("T24", "T23") };
          });
          return { ...made, sellExecutions };
        });
        expect(buildEquityCurve(trades, 1_000_000)).toEqual(definedCurve(trades, 1_000_000));
      }),
      { numRuns: 200 },
    );
  });
});

describe("estimatedCash", () => {
  test("cash never goes below 0 when open positions tie up more than capital plus P&L", () => {
    const open = trade({ id: "o1", lots: 10, buyPrice: 1000, buyFeeAmount: 0 });
    const summary = computePortfolioSummary([open], 500_000);
    expect(summary.capitalUsed).toBe(1_000_000);
    expect(estimatedCash(summary)).toBe(0);
    expect(estimatedCash(computePortfolioSummary([open], 1_500_000))).toBe(500_000);
  });
});

describe("thinEquityCurve", () => {
  const curve = (values: number[]) => values.map((equity, index) => ({ label: `d${index}`, equity }));

  test("a curve within the limit is drawn whole", () => {
    const points = curve([5, 6, 7]);
    expect(thinEquityCurve(points, 10)).toBe(points);
  });

  test("a long curve keeps its ends and each run's lowest and highest point in order", () => {
    // Two runs of four between the ends: 3,9,1,4 and 8,2,7,5.
    const points = curve([0, 3, 9, 1, 4, 8, 2, 7, 5, 6]);
    expect(thinEquityCurve(points, 6).map((point) => point.equity)).toEqual([0, 9, 1, 8, 2, 6]);
  });

  test("10,000 points are drawn with at most the limit, every one a point of the curve", () => {
    const points = curve(Array.from({ length: 10_000 }, (_, index) => Math.sin(index / 50) * 1000 + index));
    const thinned = thinEquityCurve(points, 600);
    expect(thinned.length).toBeLessThanOrEqual(600);
    expect(thinned[0]).toBe(points[0]);
    expect(thinned.at(-1)).toBe(points.at(-1));
    expect(thinned.every((point) => points.includes(point))).toBe(true);
    expect(Math.max(...thinned.map((point) => point.equity))).toBe(Math.max(...points.map((point) => point.equity)));
  });

});
