// Random sequences of BUY edits, SELL upserts and SELL removals, each input
// within what the BUY and SELL forms accept, must keep every trade in the
// shape the host checks before it stores a journal.
import fc from "fast-check";
import { expect, it } from "vitest";
import { DEFAULT_SETTINGS } from "./accounts";
import { createTrade, deriveTradeState, remainingLotsOf, removeSellExecution, soldLotsOf, upsertSellExecution } from "./trade";
import type { SellExecution, Trade } from "./types";
import { deepFreeze } from "./values";
import { hostTradeCheck } from "./test-support/hostChecks";

type Step =
  | { kind: "BUY"; extra: number }
  | { kind: "SELL"; fresh: boolean; pick: number; share: number; day: number; price: number }
  | { kind: "REMOVE"; pick: number };

const step: fc.Arbitrary<Step> = fc.oneof(
  fc.record({ kind: fc.constant("BUY" as const), extra: fc.integer({ min: 0, max: 30 }) }),
  fc.record({
    kind: fc.constant("SELL" as const),
    fresh: fc.boolean(),
    pick: fc.nat(),
    share: fc.nat(),
    day: fc.integer({ min: 1, max: 28 }),
    price: fc.integer({ min: 1, max: 50_000 }),
  }),
  fc.record({ kind: fc.constant("REMOVE" as const), pick: fc.nat() }),
);

function apply(trade: Trade, next: Step, counter: number): Trade {
  const executions = trade.sellExecutions;
  switch (next.kind) {
    case "BUY": {
      // The BUY form refuses fewer lots than are already sold.
      const lots = Math.max(1, soldLotsOf(trade) + next.extra);
      return deriveTradeState({ ...trade, lots });
    }
    case "SELL": {
      const edited = !next.fresh && executions.length > 0 ? executions[next.pick % executions.length] : undefined;
      // The SELL form offers the remaining lots plus those of the execution being edited.
      const available = remainingLotsOf(trade) + (edited ? edited.lots : 0);
      if (available < 1) return trade;
      const stamp = `2025-01-${String(next.day).padStart(2, "0")}T00:00:00.000Z`;
      const execution: SellExecution = {
        id: edited ? edited.id : `e${counter}`,
        sellDate: stamp.slice(0, 10),
        lots: 1 + (next.share % available),
        sellPrice: next.price,
        sellFeeAmount: (next.price * 0.25) / 100,
        emotion: "Tenang",
        reason: "",
        marketCondition: "",
        createdAt: edited ? edited.createdAt : stamp,
        updatedAt: stamp,
      };
      return upsertSellExecution(trade, execution, stamp);
    }
    case "REMOVE": {
      const id = executions.length > 0 ? executions[next.pick % executions.length]!.id : "none";
      return removeSellExecution(trade, id, "2025-02-01T00:00:00.000Z");
    }
  }
}

it("BUY, SELL upsert and SELL removal keep lots, status and execution ids valid", () => {
  fc.assert(
    fc.property(fc.integer({ min: 1, max: 40 }), fc.array(step, { maxLength: 40 }), (lots, steps) => {
      let trade: Trade = deepFreeze({ ...createTrade(DEFAULT_SETTINGS), id: "t", lots });
      steps.forEach((next, index) => {
        trade = deepFreeze(apply(trade, next, index));
        expect(hostTradeCheck({ trades: [trade] })).toBeNull();
        expect(trade.sellExecutions.every((e) => Number.isInteger(e.lots) && e.lots > 0)).toBe(true);
        expect(soldLotsOf(trade)).toBeLessThanOrEqual(trade.lots);
        expect(trade.status === "CLOSED").toBe(remainingLotsOf(trade) === 0);
        expect(new Set(trade.sellExecutions.map((e) => e.id)).size).toBe(trade.sellExecutions.length);
        expect(deriveTradeState(trade)).toEqual(trade);
      });
    }),
  );
});
