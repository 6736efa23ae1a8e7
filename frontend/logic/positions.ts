// Open positions per account and ticker, and FIFO sells of a whole position
// split over its trades oldest first.

import { DEFAULT_ACCOUNT_ID } from "./accounts";
import { sortedByDates } from "./dateOrder";
import type { SellExecution, Trade } from "./types";
import {
  deriveTradeState,
  executionNetPnl,
  executionValue,
  remainingLotsOf,
  soldLotsOf,
  tradeNetPnl,
} from "./trade";
import { compareText, normalizeTicker, stableSorted } from "./values";

export { normalizeTicker };

export interface PositionSummary {
  key: string;
  accountId: string;
  accountName: string;
  brokerName: string;
  code: string;
  company: string;
  totalLots: number;
  soldLots: number;
  remainingLots: number;
  averageBuyPrice: number;
  averageSellPrice: number | null;
  realizedPnl: number;
  realizedReturnPct: number;
  /** The FIFO order: by `buyDate`, then `createdAt`. */
  trades: Trade[];
}

/** One SELL of a whole position, as the position SELL form builds it. */
export type PositionSale = Pick<
  SellExecution,
  "sellDate" | "lots" | "sellPrice" | "sellFeeAmount" | "emotion" | "reason" | "marketCondition"
>;

function positionKey(accountId: string, code: string): string {
  return `${accountId || DEFAULT_ACCOUNT_ID}::${normalizeTicker(code)}`;
}

/**
 * Position keys by account id and stored code: a journal has few distinct
 * pairs, so each key is built once per call rather than once per trade.
 */
class PositionKeys {
  private readonly byAccount = new Map<string, Map<string, string>>();

  of(trade: Trade): string {
    let byCode = this.byAccount.get(trade.accountId);
    if (byCode === undefined) {
      byCode = new Map();
      this.byAccount.set(trade.accountId, byCode);
    }
    let key = byCode.get(trade.code);
    if (key === undefined) {
      key = positionKey(trade.accountId, trade.code);
      byCode.set(trade.code, key);
    }
    return key;
  }
}

/** Running sums of one position, filled trade by trade in list order. */
interface PositionTally {
  key: string;
  trades: Trade[];
  totalLots: number;
  soldLots: number;
  remainingLots: number;
  remainingCost: number;
  soldValue: number;
  executedLots: number;
  realizedPnl: number;
  realizedCost: number;
}

function emptyTally(key: string): PositionTally {
  return {
    key,
    trades: [],
    totalLots: 0,
    soldLots: 0,
    remainingLots: 0,
    remainingCost: 0,
    soldValue: 0,
    executedLots: 0,
    realizedPnl: 0,
    realizedCost: 0,
  };
}

function addTrade(tally: PositionTally, trade: Trade, sold: number, remaining: number): void {
  tally.trades.push(trade);
  tally.totalLots += trade.lots;
  tally.soldLots += sold;
  tally.remainingLots += remaining;
  tally.remainingCost += remaining * trade.buyPrice;
  for (const execution of trade.sellExecutions) {
    tally.soldValue += executionValue(execution);
    tally.executedLots += execution.lots;
  }
  tally.realizedPnl += tradeNetPnl(trade);
  tally.realizedCost += sold * 100 * trade.buyPrice;
  if (sold > 0) tally.realizedCost += trade.buyFeeAmount;
}

function summaryOf(tally: PositionTally): PositionSummary {
  // A tally is made for its first trade, so it is never empty.
  const first = tally.trades[0]!;
  const { remainingLots, executedLots, realizedPnl, realizedCost } = tally;
  return {
    key: tally.key,
    accountId: first.accountId,
    accountName: first.accountName,
    brokerName: first.brokerName,
    code: normalizeTicker(first.code),
    company: first.company,
    totalLots: tally.totalLots,
    soldLots: tally.soldLots,
    remainingLots,
    averageBuyPrice: remainingLots !== 0 ? tally.remainingCost / remainingLots : 0,
    averageSellPrice: executedLots !== 0 ? tally.soldValue / (executedLots * 100) : null,
    realizedPnl,
    realizedReturnPct: realizedCost > 0 ? (realizedPnl / realizedCost) * 100 : 0,
    trades: sortedByDates(
      tally.trades,
      (trade) => trade.buyDate,
      (trade) => trade.createdAt,
    ),
  };
}

/** The trades that still hold lots, grouped per account and ticker, ordered by account name and code. */
export function summarizePositions(trades: readonly Trade[]): PositionSummary[] {
  // Each trade is summed into its position as it is met, while it is at hand;
  // a position's sums still run over its trades in list order.
  const tallies = new Map<string, PositionTally>();
  const keys = new PositionKeys();
  for (const trade of trades) {
    // A CLOSED trade holds no lots (its status is derived from its executions at
    // every load and change), so its executions need not be read at all.
    if (trade.status === "CLOSED") continue;
    const sold = soldLotsOf(trade);
    const remaining = Math.max(0, trade.lots - sold);
    if (!(remaining > 0)) continue;
    const key = keys.of(trade);
    let tally = tallies.get(key);
    if (tally === undefined) {
      tally = emptyTally(key);
      tallies.set(key, tally);
    }
    addTrade(tally, trade, sold, remaining);
  }
  const summaries: PositionSummary[] = [];
  for (const tally of tallies.values()) summaries.push(summaryOf(tally));
  return stableSorted(summaries, (a, b) =>
    compareText(a.accountName, b.accountName) || compareText(a.code, b.code),
  );
}

/** One trade's share of a FIFO sale. */
export interface FifoPart {
  trade: Trade;
  lots: number;
  sellFeeAmount: number;
}

/**
 * The sale's lots over the position's trades, oldest first; each part carries
 * its share of the sale's fee. A sale whose lots or fee are not finite numbers
 * splits into nothing, so it can never write NaN lots or fees into a trade.
 */
function splitFifo(position: PositionSummary, sale: PositionSale): FifoPart[] {
  if (!Number.isFinite(sale.lots) || !Number.isFinite(sale.sellFeeAmount)) return [];
  const perLotFee = sale.lots > 0 ? sale.sellFeeAmount / sale.lots : 0;
  const parts: FifoPart[] = [];
  let left = sale.lots;
  for (const trade of position.trades) {
    if (left <= 0) break;
    const part = Math.min(remainingLotsOf(trade), left);
    if (!(part > 0)) continue;
    parts.push({ trade, lots: part, sellFeeAmount: perLotFee * part });
    left -= part;
  }
  return parts;
}

/** The trades a sale would take lots from, oldest first, with their lots and fee shares. */
export function fifoParts(position: PositionSummary, sale: PositionSale): FifoPart[] {
  return splitFifo(position, sale);
}

function hypotheticalExecution(sale: PositionSale, part: FifoPart, id: string, timestamp: string): SellExecution {
  return {
    id,
    sellDate: sale.sellDate,
    lots: part.lots,
    sellPrice: sale.sellPrice,
    sellFeeAmount: part.sellFeeAmount,
    emotion: sale.emotion,
    reason: sale.reason,
    marketCondition: sale.marketCondition,
    createdAt: timestamp,
    updatedAt: timestamp,
  };
}

/** Net P&L that the sale would realise, without any BUY fee. */
export function previewFifoSell(position: PositionSummary, sale: PositionSale): number {
  let pnl = 0;
  for (const part of splitFifo(position, sale)) {
    pnl += executionNetPnl(part.trade, hypotheticalExecution(sale, part, "", ""));
  }
  return pnl;
}

/** The trade list with every trade of the sale replaced, at its place, by its version with the new execution. */
export function allocateFifoSell(
  trades: readonly Trade[],
  position: PositionSummary,
  sale: PositionSale,
  makeId: () => string,
  timestamp: string,
): Trade[] {
  const replaced = new Map<string, Trade>();
  for (const part of splitFifo(position, sale)) {
    const execution = hypotheticalExecution(sale, part, makeId(), timestamp);
    replaced.set(
      part.trade.id,
      deriveTradeState({
        ...part.trade,
        sellExecutions: [...part.trade.sellExecutions, execution],
        updatedAt: timestamp,
      }),
    );
  }
  return trades.map((trade) => replaced.get(trade.id) ?? trade);
}
