import { describe, expect, test } from "vitest";
import { allocateFifoSell, previewFifoSell, summarizePositions, type PositionSale } from "./positions";
import { closedTrade, execution, FIXED_TIME, trade } from "./testFixtures";
import { executionNetPnl } from "./trade";
import type { Trade } from "./types";

const SALE: PositionSale = {
  sellDate: "2026-03-10",
  lots: 6,
  sellPrice: 1200,
  sellFeeAmount: 600,
  emotion: "Tenang",
  reason: "Target",
  marketCondition: "Sideways",
};

function idSource(): () => string {
  let next = 0;
  return () => `new-${++next}`;
}

describe("summarizePositions", () => {
  test("groups by account and normalised ticker; closed trades are skipped", () => {
    const trades = [
      trade({ id: "a", code: "bbca ", accountId: "acc-1", accountName: "Akun A" }),
      trade({ id: "b", code: "BBCA", accountId: "acc-1", accountName: "Akun A" }),
      trade({ id: "c", code: "BBCA", accountId: "acc-2", accountName: "Akun B" }),
      trade({ id: "d", code: "TLKM", accountId: "", accountName: "Akun A" }),
      closedTrade(1100, { id: "e", code: "BBCA", accountId: "acc-1", accountName: "Akun A" }),
    ];
    const positions = summarizePositions(trades);
    expect(positions.map((p) => [p.key, p.code, p.accountId, p.trades.map((t) => t.id)])).toEqual([
      ["acc-1::BBCA", "BBCA", "acc-1", ["a", "b"]],
      ["account-default::TLKM", "TLKM", "", ["d"]],
      ["acc-2::BBCA", "BBCA", "acc-2", ["c"]],
    ]);
  });

  test("accounts are ordered by collation: Akun A before akun B; an account's tickers by code", () => {
    const positions = summarizePositions([
      trade({ id: "b", accountId: "b", accountName: "akun B" }),
      trade({ id: "a-tlkm", code: "TLKM", accountId: "a", accountName: "Akun A" }),
      trade({ id: "a-bbca", code: "BBCA", accountId: "a", accountName: "Akun A" }),
    ]);
    expect(positions.map((p) => [p.accountName, p.code])).toEqual([
      ["Akun A", "BBCA"],
      ["Akun A", "TLKM"],
      ["akun B", "BBCA"],
    ]);
  });

  test("the descriptive fields come from the first trade in list order, not the oldest", () => {
    const position = summarizePositions([
      trade({ id: "new", buyDate: "2026-02-01", company: "Nama Baru", brokerName: "Broker X" }),
      trade({ id: "old", buyDate: "2026-01-01", company: "Nama Lama", brokerName: "Broker Y" }),
    ])[0]!;
    expect([position.company, position.brokerName]).toEqual(["Nama Baru", "Broker X"]);
    expect(position.trades.map((t) => t.id)).toEqual(["old", "new"]);
  });

  test("FIFO order: buyDate, then createdAt", () => {
    const position = summarizePositions([
      trade({ id: "later-created", buyDate: "2026-01-05", createdAt: "2026-01-05T10:00:00.000Z" }),
      trade({ id: "next-day", buyDate: "2026-01-06", createdAt: "2026-01-01T00:00:00.000Z" }),
      trade({ id: "earlier-created", buyDate: "2026-01-05", createdAt: "2026-01-05T09:00:00.000Z" }),
    ])[0]!;
    expect(position.trades.map((t) => t.id)).toEqual(["earlier-created", "later-created", "next-day"]);
  });

  test("lot counts, averages and realised figures", () => {
    const partly = trade({
      id: "p",
      lots: 5,
      buyPrice: 1000,
      buyFeeAmount: 40,
      sellExecutions: [
        execution({ id: "p1", lots: 1, sellPrice: 1100, sellFeeAmount: 10 }),
        execution({ id: "p2", lots: 2, sellPrice: 1300, sellFeeAmount: 20, sellDate: "2026-02-02" }),
      ],
    });
    const unsold = trade({ id: "u", lots: 4, buyPrice: 1250, buyFeeAmount: 25 });
    const position = summarizePositions([partly, unsold])[0]!;
    expect(position.totalLots).toBe(9);
    expect(position.soldLots).toBe(3);
    expect(position.remainingLots).toBe(6);
    // Only held lots weigh: 2 at 1000 and 4 at 1250.
    expect(position.averageBuyPrice).toBe((2 * 1000 + 4 * 1250) / 6);
    expect(position.averageSellPrice).toBe((110000 + 260000) / 300);
    // 10000 - 10 + 60000 - 20 - 40 BUY fee; the unsold trade adds nothing and no fee to the cost.
    expect(position.realizedPnl).toBe(69930);
    expect(position.realizedReturnPct).toBe((69930 / (3 * 100 * 1000 + 40)) * 100);
  });

  test("a position without executions has no average SELL price and no realised return", () => {
    const position = summarizePositions([trade({ buyFeeAmount: 10 })])[0]!;
    expect(position.averageSellPrice).toBeNull();
    expect(position.realizedPnl).toBe(0);
    expect(position.realizedReturnPct).toBe(0);
  });
});

describe("FIFO sells", () => {
  const older = trade({ id: "older", lots: 5, buyDate: "2026-01-02", buyPrice: 1000 });
  const newer = trade({ id: "newer", lots: 3, buyDate: "2026-01-09", buyPrice: 1100, buyFeeAmount: 33 });
  const other = trade({ id: "other", code: "TLKM" });
  const journal = [newer, other, older];
  const position = summarizePositions(journal).find((p) => p.code === "BBCA")!;

  test("a sale of 6 lots closes the older trade and takes 1 lot of the newer one", () => {
    const result = allocateFifoSell(journal, position, SALE, idSource(), FIXED_TIME);
    expect(result.map((t) => t.id)).toEqual(["newer", "other", "older"]);
    expect(result[1]).toBe(other);

    const [newerAfter, , olderAfter] = result as [Trade, Trade, Trade];
    expect(olderAfter.status).toBe("CLOSED");
    expect(olderAfter.sellExecutions).toEqual([
      {
        id: "new-1",
        sellDate: "2026-03-10",
        lots: 5,
        sellPrice: 1200,
        sellFeeAmount: 500,
        emotion: "Tenang",
        reason: "Target",
        marketCondition: "Sideways",
        createdAt: FIXED_TIME,
        updatedAt: FIXED_TIME,
      },
    ]);
    expect(newerAfter.status).toBe("OPEN");
    expect(newerAfter.sellExecutions).toHaveLength(1);
    expect(newerAfter.sellExecutions[0]).toMatchObject({ id: "new-2", lots: 1, sellFeeAmount: 100 });
    expect(newerAfter.updatedAt).toBe(FIXED_TIME);
    // The inputs are left as they were.
    expect(older.sellExecutions).toEqual([]);
    expect(position.trades[0]!.sellExecutions).toEqual([]);
  });

  test("the preview is the sale's net P&L without BUY fees", () => {
    const expected = 5 * 100 * 200 - 500 + (1 * 100 * 100 - 100);
    expect(previewFifoSell(position, SALE)).toBe(expected);
    const after = allocateFifoSell(journal, position, SALE, idSource(), FIXED_TIME);
    const realised = after
      .flatMap((t) => t.sellExecutions.map((e) => executionNetPnl(t, e)))
      .reduce((sum, pnl) => sum + pnl, 0);
    expect(realised).toBe(expected);
  });

  test.each<[string, Partial<PositionSale>]>([
    ["0 lots", { lots: 0 }],
    ["negative lots", { lots: -2 }],
    ["NaN lots", { lots: NaN }],
    ["NaN fee", { sellFeeAmount: NaN }],
    ["Infinity lots", { lots: Infinity }],
    ["-Infinity lots", { lots: -Infinity }],
    ["Infinity fee", { sellFeeAmount: Infinity }],
  ])("a sale of %s allocates nothing", (_name, overrides) => {
    const sale = { ...SALE, ...overrides };
    expect(previewFifoSell(position, sale)).toBe(0);
    expect(allocateFifoSell(journal, position, sale, idSource(), FIXED_TIME)).toEqual(journal);
  });

  test("lots beyond the position are not allocated", () => {
    const result = allocateFifoSell(journal, position, { ...SALE, lots: 20, sellFeeAmount: 2000 }, idSource(), FIXED_TIME);
    expect(result.filter((t) => t.code === "BBCA").map((t) => [t.status, t.sellExecutions[0]!.lots])).toEqual([
      ["CLOSED", 3],
      ["CLOSED", 5],
    ]);
  });

  test("a partly sold trade gives only its remaining lots", () => {
    const partly = trade({ id: "partly", lots: 4, buyDate: "2026-01-01", sellExecutions: [execution({ id: "x", lots: 3 })] });
    const trades = [partly, newer];
    const pos = summarizePositions(trades)[0]!;
    const result = allocateFifoSell(trades, pos, { ...SALE, lots: 2, sellFeeAmount: 20 }, idSource(), FIXED_TIME);
    expect(result[0]!.sellExecutions.map((e) => [e.id, e.lots, e.sellFeeAmount])).toEqual([
      ["x", 3, 0],
      ["new-1", 1, 10],
    ]);
    expect(result[0]!.status).toBe("CLOSED");
    expect(result[1]!.sellExecutions.map((e) => e.lots)).toEqual([1]);
  });
});
