// Small deterministic records for the logic tests: a complete BUY and its
// executions with fixed ids and timestamps, derived like stored trades.

import { DEFAULT_SETTINGS } from "./accounts";
import { createTrade, deriveTradeState } from "./trade";
import type { SellExecution, Trade } from "./types";

export const FIXED_TIME = "2026-01-02T03:04:05.000Z";

export function execution(overrides: Partial<SellExecution> = {}): SellExecution {
  return {
    id: "sell-1",
    sellDate: "2026-02-01",
    lots: 1,
    sellPrice: 1000,
    sellFeeAmount: 0,
    emotion: "Tenang",
    reason: "Target tercapai",
    marketCondition: "Sideways",
    createdAt: FIXED_TIME,
    updatedAt: FIXED_TIME,
    ...overrides,
  };
}

/** A complete BUY (valid for the BUY form), then derived from its executions. */
export function trade(overrides: Partial<Trade> = {}): Trade {
  return deriveTradeState({
    ...createTrade(DEFAULT_SETTINGS),
    id: "t1",
    buyDate: "2026-01-05",
    code: "BBCA",
    company: "Bank Central Asia",
    lots: 1,
    buyPrice: 1000,
    emotion: "Tenang",
    thesis: "Breakout volume",
    buyMarketCondition: "Uptrend kuat",
    createdAt: FIXED_TIME,
    updatedAt: FIXED_TIME,
    ...overrides,
  });
}

/** A trade closed by one execution of all its lots at `sellPrice`, with an evaluation. */
export function closedTrade(sellPrice: number, overrides: Partial<Trade> = {}, sell: Partial<SellExecution> = {}): Trade {
  const lots = overrides.lots ?? 1;
  return trade({
    setupValid: "YES",
    followedPlan: "YES",
    mistakes: ["Tidak ada kesalahan"],
    lessons: "Sabar",
    ...overrides,
    sellExecutions: [execution({ id: `sell-${overrides.id ?? "t1"}`, lots, sellPrice, ...sell })],
  });
}
