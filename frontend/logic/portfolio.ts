// Portfolio summary of a list of trades and the equity curve after each SELL.

import type { Trade } from "./types";
import { executionNetPnl, remainingLotsOf, tradeNetPnl } from "./trade";
import { orderByKeys } from "./dateOrder";

export interface PortfolioSummary {
  closed: Trade[];
  open: Trade[];
  wins: Trade[];
  losses: Trade[];
  totalPnl: number;
  currentCapital: number;
  capitalUsed: number;
  winRate: number;
  profitFactor: number;
  averageWin: number;
  averageLoss: number;
  bestTrade: number;
  worstTrade: number;
}

export interface EquityPoint {
  label: string;
  equity: number;
}

export const INITIAL_EQUITY_LABEL = "Modal Awal";

function hasExecutions(trade: Trade): boolean {
  return trade.sellExecutions.length > 0;
}

/** Capital an open trade still ties up: its remaining lots at cost, plus its BUY fee until the first SELL. */
export function openTradeCapital(trade: Trade): number {
  let capital = remainingLotsOf(trade) * 100 * trade.buyPrice;
  if (!hasExecutions(trade)) capital += trade.buyFeeAmount;
  return capital;
}

/** Capital in open positions: `PortfolioSummary.capitalUsed` without the rest of the summary. */
export function capitalInOpenTrades(trades: readonly Trade[]): number {
  let capital = 0;
  for (const trade of trades) {
    if (trade.status === "OPEN") capital += openTradeCapital(trade);
  }
  return capital;
}

export function computePortfolioSummary(trades: readonly Trade[], initialCapital: number): PortfolioSummary {
  const closed: Trade[] = [];
  const open: Trade[] = [];
  const wins: Trade[] = [];
  const losses: Trade[] = [];
  let totalPnl = 0;
  let winSum = 0;
  let lossSum = 0;
  let capitalUsed = 0;
  let bestTrade = -Infinity;
  let worstTrade = Infinity;

  for (const trade of trades) {
    const net = tradeNetPnl(trade);
    totalPnl += net;
    if (trade.status === "CLOSED") {
      closed.push(trade);
      if (net > 0) {
        wins.push(trade);
        winSum += net;
      } else if (net < 0) {
        losses.push(trade);
        lossSum += net;
      }
      if (net > bestTrade) bestTrade = net;
      if (net < worstTrade) worstTrade = net;
    } else if (trade.status === "OPEN") {
      open.push(trade);
      capitalUsed += openTradeCapital(trade);
    }
  }

  const winTotal = winSum;
  const lossTotal = Math.abs(lossSum);
  let profitFactor = 0;
  if (lossTotal !== 0) profitFactor = winTotal / lossTotal;
  else if (winTotal !== 0) profitFactor = Infinity;

  return {
    closed,
    open,
    wins,
    losses,
    totalPnl,
    currentCapital: initialCapital + totalPnl,
    capitalUsed,
    winRate: closed.length > 0 ? (wins.length / closed.length) * 100 : 0,
    profitFactor,
    averageWin: wins.length > 0 ? winTotal / wins.length : 0,
    averageLoss: losses.length > 0 ? -lossTotal / losses.length : 0,
    bestTrade: closed.length > 0 ? bestTrade : 0,
    worstTrade: closed.length > 0 ? worstTrade : 0,
  };
}

/**
 * Capital after each SELL execution in date order. Each trade's whole BUY fee
 * falls on its earliest execution by date, so the last point equals the
 * initial capital plus the net P&L of every trade that has executions.
 */
export function buildEquityCurve(trades: readonly Trade[], initialCapital: number): EquityPoint[] {
  // Every execution's trade, date, time stamp and net P&L, read once in trade
  // order, so that the walk in date order only touches these lists. The lists
  // have their final size from the start: a list of tens of thousands of
  // entries grown one push at a time costs several times as much per entry.
  let count = 0;
  for (const trade of trades) count += trade.sellExecutions.length;
  const owners = new Uint32Array(count);
  const netPnls = new Float64Array(count);
  const labels: string[] = new Array(count);
  const stamps: string[] = new Array(count);
  const buyFees = new Float64Array(trades.length);
  let entry = 0;
  for (let tradeIndex = 0; tradeIndex < trades.length; tradeIndex += 1) {
    const trade = trades[tradeIndex]!;
    buyFees[tradeIndex] = trade.buyFeeAmount;
    for (const execution of trade.sellExecutions) {
      owners[entry] = tradeIndex;
      labels[entry] = execution.sellDate;
      stamps[entry] = execution.createdAt;
      netPnls[entry] = executionNetPnl(trade, execution);
      entry += 1;
    }
  }
  const order = orderByKeys(labels, stamps);

  const points: EquityPoint[] = new Array(order.length + 1);
  points[0] = { label: INITIAL_EQUITY_LABEL, equity: initialCapital };
  const charged = new Uint8Array(trades.length);
  let equity = initialCapital;
  for (let place = 0; place < order.length; place += 1) {
    // Every step indexes the lists built above, one entry per execution.
    const step = order[place]!;
    const tradeIndex = owners[step]!;
    let buyFee = 0;
    if (charged[tradeIndex] === 0) {
      charged[tradeIndex] = 1;
      buyFee = buyFees[tradeIndex]!;
    }
    equity = equity + netPnls[step]! - buyFee;
    points[place + 1] = { label: labels[step]!, equity };
  }
  return points;
}

/** Cash not tied up in open positions, as an estimate: never below 0. */
export function estimatedCash(summary: PortfolioSummary): number {
  return Math.max(0, summary.currentCapital - summary.capitalUsed);
}

/**
 * The curve as a chart of a few hundred pixels can draw it: at most about
 * `limit` points, the first and the last, and from each run of points between
 * them its lowest and its highest in their order, so peaks and dips stay.
 */
export function thinEquityCurve(points: EquityPoint[], limit: number): EquityPoint[] {
  if (points.length <= limit) return points;
  const first = points[0]!;
  const last = points[points.length - 1]!;
  const inner = points.length - 2;
  const runs = Math.max(1, Math.floor((limit - 2) / 2));
  const thinned: EquityPoint[] = [first];
  for (let run = 0; run < runs; run += 1) {
    const start = 1 + Math.floor((run * inner) / runs);
    const end = 1 + Math.floor(((run + 1) * inner) / runs);
    if (start >= end) continue;
    let low = start;
    let high = start;
    for (let index = start + 1; index < end; index += 1) {
      const equity = points[index]!.equity;
      if (equity < points[low]!.equity) low = index;
      if (equity > points[high]!.equity) high = index;
    }
    if (low !== high) thinned.push(points[Math.min(low, high)]!);
    thinned.push(points[Math.max(low, high)]!);
  }
  thinned.push(last);
  return thinned;
}
