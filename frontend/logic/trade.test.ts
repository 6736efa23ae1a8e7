import { describe, expect, it } from "vitest";
import { DEFAULT_SETTINGS } from "./accounts";
import {
  averageExecutionPrice,
  chargedBuyFee,
  createTrade,
  deriveTradeState,
  executionGrossPnl,
  executionNetPnl,
  executionReturnPct,
  executionValue,
  migrateSellExecutions,
  remainingLotsOf,
  removeSellExecution,
  soldLotsOf,
  totalSellFees,
  tradeGrossPnl,
  tradeNetPnl,
  tradeReturnPct,
  upsertSellExecution,
} from "./trade";
import type { SellExecution, Trade } from "./types";
import { deepFreeze } from "./values";

const NOW = "2025-02-01T10:00:00.000Z";

function sell(overrides: Partial<SellExecution>): SellExecution {
  return {
    id: "s1",
    sellDate: "2025-01-10",
    lots: 1,
    sellPrice: 2,
    sellFeeAmount: 1,
    emotion: "Tenang",
    reason: "TP",
    marketCondition: "Sideways",
    createdAt: "2025-01-10T02:00:00.000Z",
    updatedAt: "2025-01-10T02:00:00.000Z",
    ...overrides,
  };
}

// Two lots bought at 1 Rupiah with a BUY fee of 3, evaluation already filled in.
const BASE: Trade = deepFreeze({
  ...createTrade(DEFAULT_SETTINGS),
  id: "t1",
  lots: 2,
  buyPrice: 1,
  buyFeeAmount: 3,
  setupValid: "YES",
  followedPlan: "NO",
  mistakes: ["FOMO"],
  customMistake: "x",
  lessons: "y",
});

describe("one execution of one lot at 2 (fee 1)", () => {
  const first = deepFreeze(sell({}));
  const trade = upsertSellExecution(BASE, first, NOW);

  it("computes the execution's P&L without the BUY fee", () => {
    expect(executionValue(first)).toBe(200);
    expect(executionGrossPnl(trade, first)).toBe(100);
    expect(executionNetPnl(trade, first)).toBe(99);
    expect(executionReturnPct(trade, first)).toBe(99);
  });

  it("charges the whole BUY fee at the first execution", () => {
    expect(chargedBuyFee(trade)).toBe(3);
    expect(tradeNetPnl(trade)).toBe(96);
    expect(tradeReturnPct(trade)).toBe((96 / 103) * 100);
    expect(tradeGrossPnl(trade)).toBe(100);
    expect(totalSellFees(trade)).toBe(1);
  });

  it("stays OPEN with one lot left and clears the evaluation", () => {
    expect(soldLotsOf(trade)).toBe(1);
    expect(remainingLotsOf(trade)).toBe(1);
    expect(trade).toMatchObject({ status: "OPEN", setupValid: "", followedPlan: "", mistakes: [], customMistake: "", lessons: "" });
    expect(trade.updatedAt).toBe(NOW);
  });

  it("closes with a second, earlier-dated execution", () => {
    const earlier = sell({
      id: "s2",
      sellDate: "2025-01-05",
      sellPrice: 3,
      emotion: "Takut",
      reason: "Cut",
      marketCondition: "Uptrend kuat",
      createdAt: "2025-01-12T00:00:00.000Z",
    });
    const closed = upsertSellExecution(trade, earlier, NOW);
    expect(closed.sellExecutions.map((e) => e.id)).toEqual(["s2", "s1"]);
    expect(closed).toMatchObject({
      status: "CLOSED",
      sellDate: "2025-01-10",
      sellEmotion: "Tenang",
      sellReason: "TP",
      sellMarketCondition: "Sideways",
      sellPrice: 2.5,
    });
    expect(tradeNetPnl(closed)).toBe(99 + 199 - 3);
  });
});

describe("deriveTradeState", () => {
  it("a trade without executions has no P&L and no SELL fields, whatever its BUY fee", () => {
    const trade = deriveTradeState(BASE);
    expect([tradeNetPnl(trade), tradeReturnPct(trade), chargedBuyFee(trade), tradeGrossPnl(trade), totalSellFees(trade)]).toEqual([
      0, 0, 0, 0, 0,
    ]);
    expect(trade).toMatchObject({ sellPrice: null, sellDate: null, sellEmotion: "", status: "OPEN" });
  });

  it("keeps executions equal in date and creation time in stored order", () => {
    const executions = ["c", "a", "b"].map((id) => sell({ id, lots: 0 }));
    const trade = deriveTradeState({ ...BASE, sellExecutions: executions });
    expect(trade.sellExecutions.map((e) => e.id)).toEqual(["c", "a", "b"]);
  });

  it("sorts by date, then by creation time", () => {
    const executions = [
      sell({ id: "late", sellDate: "2025-01-11", createdAt: "2025-01-01T00:00:00.000Z" }),
      sell({ id: "b", sellDate: "2025-01-10", createdAt: "2025-01-10T05:00:00.000Z" }),
      sell({ id: "a", sellDate: "2025-01-10", createdAt: "2025-01-10T04:00:00.000Z" }),
    ];
    expect(deriveTradeState({ ...BASE, lots: 5, sellExecutions: executions }).sellExecutions.map((e) => e.id)).toEqual([
      "a",
      "b",
      "late",
    ]);
  });

  it("counts an oversold trade as closed and keeps its evaluation", () => {
    const trade = deriveTradeState({ ...BASE, sellExecutions: [sell({ lots: 3 })] });
    expect(trade.status).toBe("CLOSED");
    expect(remainingLotsOf(trade)).toBe(0);
    expect(trade.lessons).toBe("y");
  });

  it("keeps updatedAt and unknown keys", () => {
    const stored = { ...BASE, extra: { a: 1 } };
    const trade = deriveTradeState(stored);
    expect(trade.updatedAt).toBe(BASE.updatedAt);
    expect(trade).toHaveProperty("extra", { a: 1 });
  });
});

describe("upsert and removal", () => {
  const closed = deepFreeze(deriveTradeState({ ...BASE, sellExecutions: [sell({ lots: 2 })] }));

  it("editing an execution of a trade that stays closed keeps the evaluation", () => {
    const edited = upsertSellExecution(closed, sell({ lots: 2, sellPrice: 5 }), NOW);
    expect(edited.sellExecutions).toHaveLength(1);
    expect(edited).toMatchObject({ status: "CLOSED", sellPrice: 5, setupValid: "YES", lessons: "y" });
  });

  it("replaces every execution that carries the id, in place", () => {
    const doubled = { ...BASE, lots: 9, sellExecutions: [sell({ id: "x" }), sell({ id: "y" }), sell({ id: "x" })] };
    const result = upsertSellExecution(doubled, sell({ id: "x", lots: 2 }), NOW);
    expect(result.sellExecutions.map((e) => [e.id, e.lots])).toEqual([
      ["x", 2],
      ["y", 1],
      ["x", 2],
    ]);
  });

  it("removing the only execution reopens the trade with an empty evaluation", () => {
    const reopened = removeSellExecution(closed, "s1", NOW);
    expect(reopened).toMatchObject({
      status: "OPEN",
      sellDate: null,
      sellPrice: null,
      sellEmotion: "",
      sellReason: "",
      sellMarketCondition: "",
      setupValid: "",
      mistakes: [],
      lessons: "",
      updatedAt: NOW,
    });
  });

  it("removal clears the evaluation even when the trade stays closed", () => {
    const trade = deriveTradeState({ ...BASE, sellExecutions: [sell({ lots: 2 }), sell({ id: "gone", lots: 0 })] });
    const result = removeSellExecution(deepFreeze(trade), "gone", NOW);
    expect(result).toMatchObject({ status: "CLOSED", setupValid: "", followedPlan: "", lessons: "" });
  });
});

describe("returns never divide by zero", () => {
  it.each([0, -5])("buy price %d gives an execution return of 0", (buyPrice) => {
    expect(executionReturnPct({ ...BASE, buyPrice }, sell({}))).toBe(0);
  });

  it("a zero base gives a trade return of 0", () => {
    const trade = deriveTradeState({ ...BASE, buyPrice: 0, buyFeeAmount: 0, sellExecutions: [sell({})] });
    expect(tradeReturnPct(trade)).toBe(0);
  });

  it("averageExecutionPrice is null for no lots", () => {
    expect(averageExecutionPrice([])).toBeNull();
    expect(averageExecutionPrice([sell({ lots: 0 })])).toBeNull();
  });
});

describe("migrateSellExecutions", () => {
  const trade = { id: "t1", lots: 20, status: "OPEN", createdAt: "C", updatedAt: "U", sellDate: "2024-05-01" };

  it("names entries by position, drops unusable ones and estimates fees", () => {
    const stored = deepFreeze({
      ...trade,
      sellFeePct: 0.25,
      sellExecutions: [
        { id: "keep", sellDate: "2024-05-02", lots: 2, sellPrice: 100, sellFeeAmount: 7, extra: true },
        { lots: 10, sellPrice: 500 },
        { lots: 0, sellPrice: 500, sellDate: "2024-05-03" },
        { lots: 1, sellPrice: 0, sellDate: "2024-05-03" },
        { lots: 1, sellPrice: 5, sellDate: "" },
        { lots: "3", sellPrice: "10", sellFeeAmount: null, sellFeePct: 1, sellDate: "2024-05-04", createdAt: "E" },
      ],
    });
    const executions = migrateSellExecutions(stored);
    expect(executions.map((e) => e.id)).toEqual(["keep", "sell-t1-2", "sell-t1-6"]);
    expect(executions[0]).toEqual({
      id: "keep",
      sellDate: "2024-05-02",
      lots: 2,
      sellPrice: 100,
      sellFeeAmount: 7,
      emotion: "",
      reason: "",
      marketCondition: "",
      createdAt: "U",
      updatedAt: "U",
    });
    expect(executions[1]).toMatchObject({ sellDate: "2024-05-01", sellFeeAmount: 1250 });
    expect(executions[2]).toMatchObject({ lots: 3, sellPrice: 10, sellFeeAmount: 0, createdAt: "E" });
  });

  it("an entry's own fee percentage wins over the trade's", () => {
    const stored = { ...trade, sellFeePct: 0.25, sellExecutions: [{ lots: 10, sellPrice: 500, sellFeePct: 0.1, sellDate: "d" }] };
    expect(migrateSellExecutions(stored)[0]!.sellFeeAmount).toBe(500);
  });

  it("rebuilds one legacy execution of a closed older trade", () => {
    const stored = deepFreeze({
      ...trade,
      status: "CLOSED",
      lots: 10,
      sellPrice: 1100,
      sellFeePct: 0.25,
      sellEmotion: "Serakah",
      sellReason: "Target",
    });
    expect(migrateSellExecutions(stored)).toEqual([
      {
        id: "sell-t1-legacy",
        sellDate: "2024-05-01",
        lots: 10,
        sellPrice: 1100,
        sellFeeAmount: 2750,
        emotion: "Serakah",
        reason: "Target",
        marketCondition: "",
        createdAt: "U",
        updatedAt: "U",
      },
    ]);
  });

  it.each<[string, Record<string, unknown>]>([
    ["an open older trade", { ...trade, sellPrice: 1100 }],
    ["a closed trade without price", { ...trade, status: "CLOSED" }],
    ["a closed trade without lots", { ...trade, status: "CLOSED", sellPrice: 5, lots: 0 }],
    ["a value that is no object", "trade" as unknown as Record<string, unknown>],
  ])("gives no executions for %s", (_, stored) => {
    expect(migrateSellExecutions(stored)).toEqual([]);
  });
});
