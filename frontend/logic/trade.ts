// A trade is one BUY and the SELL executions that sell its lots in parts.
// This module holds the factory of a new trade, the derived state, the
// execution operations and the profit and loss net of the actual fees.
// Nothing is rounded; sums run in list order so results match to the bit.

import { newId, nowTimestamp, todayIsoDate } from "./ids";
import type { JournalSettings, JsonObject, SellExecution, Trade, TradingAccount } from "./types";
import { compareText, copyUnknownKeys, isMissing, isObject, orElse, textOr, toNumber } from "./values";

const SHARES_PER_LOT = 100;

/** A new OPEN trade with the defaults of the trade record. */
export function createTrade(settings: JournalSettings, account?: TradingAccount | null): Trade {
  return newTradeRecord(newId(), todayIsoDate(), nowTimestamp(), settings, account);
}

/** A new OPEN trade with the given id, BUY date and timestamp; the base of every new trade. */
export function newTradeRecord(
  id: string,
  buyDate: string,
  now: string,
  settings: JournalSettings,
  account?: TradingAccount | null,
): Trade {
  const brokerDefault = settings.defaultBroker?.name;
  return {
    id,
    buyDate,
    sellDate: null,
    code: "",
    company: "",
    lots: 1,
    buyPrice: 0,
    sellPrice: null,
    buyFeeAmount: 0,
    stopLoss: null,
    targetPrice: null,
    accountId: orElse(account?.id, settings.defaultAccountId),
    accountName: orElse(account?.name, brokerDefault),
    brokerName: orElse(account?.brokerName, brokerDefault),
    styleId: "",
    styleName: "",
    setupId: "",
    setupName: "",
    strategy: "",
    emotion: "",
    thesis: "",
    buyMarketCondition: "",
    sellEmotion: "",
    sellReason: "",
    sellMarketCondition: "",
    setupValid: "",
    sellExecutions: [],
    followedPlan: "",
    mistakes: [],
    customMistake: "",
    lessons: "",
    status: "OPEN",
    syariahClass: "UNKNOWN",
    desStatus: "UNKNOWN",
    sector: "",
    indices: [],
    linkedPlanId: null,
    createdAt: now,
    updatedAt: now,
  };
}

// ---- lots and state -------------------------------------------------------

export function soldLotsOf(trade: Trade): number {
  let sold = 0;
  for (const execution of trade.sellExecutions) sold += execution.lots;
  return sold;
}

export function remainingLotsOf(trade: Trade): number {
  return Math.max(0, trade.lots - soldLotsOf(trade));
}

/** Lot-weighted average SELL price; null when the lots sum to 0 (or NaN). */
export function averageExecutionPrice(executions: readonly SellExecution[]): number | null {
  let total = 0;
  for (const execution of executions) total += execution.lots;
  if (total === 0 || Number.isNaN(total)) return null;
  let weighted = 0;
  for (const execution of executions) weighted += execution.sellPrice * execution.lots;
  return weighted / total;
}

function compareExecutions(a: SellExecution, b: SellExecution): number {
  return compareText(a.sellDate, b.sellDate) || compareText(a.createdAt, b.createdAt);
}

/** Empties the five evaluation fields of a record the caller has just made. */
function clearEvaluation(fresh: Trade): void {
  fresh.setupValid = "";
  fresh.followedPlan = "";
  fresh.mistakes = [];
  fresh.customMistake = "";
  fresh.lessons = "";
}

/** The keys of the trade record, in the order of `createTrade`. */
export const TRADE_KEYS: ReadonlySet<string> = new Set(Object.keys(createTradeShape()));

function createTradeShape(): Trade {
  return newTradeRecord("", "", "", { defaultAccountId: "", defaultBroker: { name: "" } } as JournalSettings);
}

/** Sorts the caller's own list in place; most lists are stored sorted, and checking is cheaper than sorting. */
function sortOwnExecutions(executions: SellExecution[]): SellExecution[] {
  for (let index = 1; index < executions.length; index += 1) {
    if (compareExecutions(executions[index - 1]!, executions[index]!) > 0) return executions.sort(compareExecutions);
  }
  return executions;
}

/**
 * Executions sorted by (sellDate, createdAt), the SELL fields and status
 * derived from them, and the evaluation cleared unless the trade is closed.
 * A trade that sells more lots than it bought counts as closed too.
 */
export function deriveTradeState(trade: Trade): Trade {
  return applyDerivedState(copyTrade(trade));
}

/** A copy of the trade record, unknown keys included. */
function copyTrade(trade: Trade): Trade {
  const copy: Trade = {
    id: trade.id,
    buyDate: trade.buyDate,
    sellDate: trade.sellDate,
    code: trade.code,
    company: trade.company,
    lots: trade.lots,
    buyPrice: trade.buyPrice,
    sellPrice: trade.sellPrice,
    buyFeeAmount: trade.buyFeeAmount,
    stopLoss: trade.stopLoss,
    targetPrice: trade.targetPrice,
    accountId: trade.accountId,
    accountName: trade.accountName,
    brokerName: trade.brokerName,
    styleId: trade.styleId,
    styleName: trade.styleName,
    setupId: trade.setupId,
    setupName: trade.setupName,
    strategy: trade.strategy,
    emotion: trade.emotion,
    thesis: trade.thesis,
    buyMarketCondition: trade.buyMarketCondition,
    sellEmotion: trade.sellEmotion,
    sellReason: trade.sellReason,
    sellMarketCondition: trade.sellMarketCondition,
    setupValid: trade.setupValid,
    sellExecutions: Array.isArray(trade.sellExecutions) ? trade.sellExecutions.slice() : [],
    followedPlan: trade.followedPlan,
    mistakes: trade.mistakes,
    customMistake: trade.customMistake,
    lessons: trade.lessons,
    status: trade.status,
    syariahClass: trade.syariahClass,
    desStatus: trade.desStatus,
    sector: trade.sector,
    indices: trade.indices,
    linkedPlanId: trade.linkedPlanId,
    createdAt: trade.createdAt,
    updatedAt: trade.updatedAt,
  };
  copyUnknownKeys(copy, trade, TRADE_KEYS);
  return copy;
}

/**
 * Derives the state into a trade record that the caller has just made and
 * nobody else holds, execution list included (a copy, or a record being
 * normalised); returns it.
 */
export function applyDerivedState(fresh: Trade): Trade {
  const executions = sortOwnExecutions(fresh.sellExecutions);
  const last = executions.length > 0 ? executions[executions.length - 1] : undefined;
  let sold = 0;
  for (const execution of executions) sold += execution.lots;
  const closed = last !== undefined && Math.max(0, fresh.lots - sold) === 0;
  fresh.sellExecutions = executions;
  fresh.sellDate = last ? last.sellDate : null;
  fresh.sellPrice = averageExecutionPrice(executions);
  fresh.sellEmotion = last ? last.emotion : "";
  fresh.sellReason = last ? last.reason : "";
  fresh.sellMarketCondition = last ? last.marketCondition : "";
  fresh.status = closed ? "CLOSED" : "OPEN";
  if (!closed) clearEvaluation(fresh);
  return fresh;
}

/** Replaces every execution of the same id in place, or appends it; then derives. */
export function upsertSellExecution(trade: Trade, execution: SellExecution, now: string = nowTimestamp()): Trade {
  let replaced = false;
  const executions = trade.sellExecutions.map((existing) => {
    if (existing.id !== execution.id) return existing;
    replaced = true;
    return execution;
  });
  if (!replaced) executions.push(execution);
  const copy = copyTrade(trade);
  copy.sellExecutions = executions;
  copy.updatedAt = now;
  return applyDerivedState(copy);
}

/** Drops every execution of that id; the evaluation is cleared even if the trade stays closed. */
export function removeSellExecution(trade: Trade, executionId: string, now: string = nowTimestamp()): Trade {
  const copy = copyTrade(trade);
  copy.sellExecutions = copy.sellExecutions.filter((execution) => execution.id !== executionId);
  copy.updatedAt = now;
  clearEvaluation(copy);
  return applyDerivedState(copy);
}

// ---- executions of stored (older) trades -----------------------------------

/** toNumber, with a falsy result (0, NaN) read as 0: "toNumber(x) or 0". */
function numberOrZero(value: unknown): number {
  return toNumber(value) || 0;
}

function textElse(value: unknown): string {
  return isMissing(value) ? "" : (value as string);
}

/** First value that is not missing, else "". */
function firstPresent(a: unknown, b: unknown, c: unknown): string {
  return textElse(orElse(a, orElse(b, c)));
}

function estimatedSellFee(storedFee: unknown, lots: unknown, price: unknown, feePct: unknown): number {
  const fee = toNumber(storedFee);
  if (Number.isFinite(fee)) return fee;
  return ((numberOrZero(lots) * SHARES_PER_LOT * numberOrZero(price)) * numberOrZero(feePct)) / 100;
}

/**
 * The executions of a trade as stored by any version, rebuilt at load: a
 * stored list is cleaned (entries without date, lots or price dropped); a
 * CLOSED trade from before executions existed gets one "-legacy" execution.
 */
export function migrateSellExecutions(storedTrade: unknown): SellExecution[] {
  const trade: JsonObject = isObject(storedTrade) ? storedTrade : {};
  const tradeId = textOr(trade.id, "");
  const list = trade.sellExecutions;
  if (Array.isArray(list) && list.length > 0) {
    const result: SellExecution[] = [];
    for (let index = 0; index < list.length; index += 1) {
      const entry: JsonObject = isObject(list[index]) ? list[index] : {};
      const execution: SellExecution = {
        id: isMissing(entry.id) ? `sell-${tradeId}-${index + 1}` : (entry.id as string),
        sellDate: firstPresent(entry.sellDate, trade.sellDate, undefined),
        lots: numberOrZero(entry.lots),
        sellPrice: numberOrZero(entry.sellPrice),
        sellFeeAmount: estimatedSellFee(
          entry.sellFeeAmount,
          entry.lots,
          entry.sellPrice,
          orElse(entry.sellFeePct, trade.sellFeePct),
        ),
        emotion: textElse(entry.emotion),
        reason: textElse(entry.reason),
        marketCondition: textElse(entry.marketCondition),
        createdAt: firstPresent(entry.createdAt, trade.updatedAt, trade.createdAt),
        updatedAt: firstPresent(entry.updatedAt, trade.updatedAt, trade.createdAt),
      };
      if (execution.sellDate && execution.lots > 0 && execution.sellPrice > 0) result.push(execution);
    }
    return result;
  }
  const lots = toNumber(trade.lots);
  if (trade.status === "CLOSED" && trade.sellDate && trade.sellPrice && lots > 0) {
    const sellPrice = toNumber(trade.sellPrice);
    const stamp = firstPresent(trade.updatedAt, trade.createdAt, undefined);
    return [
      {
        id: `sell-${tradeId}-legacy`,
        sellDate: trade.sellDate as string,
        lots,
        sellPrice,
        sellFeeAmount: estimatedSellFee(trade.sellFeeAmount, lots, sellPrice, trade.sellFeePct),
        emotion: textElse(trade.sellEmotion),
        reason: textElse(trade.sellReason),
        marketCondition: textElse(trade.sellMarketCondition),
        createdAt: stamp,
        updatedAt: stamp,
      },
    ];
  }
  return [];
}

// ---- money ---------------------------------------------------------------

export function tradeBuyFee(trade: Trade): number {
  return trade.buyFeeAmount;
}

export function executionValue(execution: SellExecution): number {
  return execution.lots * SHARES_PER_LOT * execution.sellPrice;
}

export function executionSellFee(execution: SellExecution): number {
  return execution.sellFeeAmount;
}

/** The whole BUY fee is charged once, at the first execution. */
export function chargedBuyFee(trade: Trade): number {
  return trade.sellExecutions.length > 0 ? tradeBuyFee(trade) : 0;
}

function executionCost(trade: Trade, execution: SellExecution): number {
  return execution.lots * SHARES_PER_LOT * trade.buyPrice;
}

export function executionGrossPnl(trade: Trade, execution: SellExecution): number {
  return executionValue(execution) - executionCost(trade, execution);
}

/** Net of the execution's own fee; never includes the BUY fee (also used for previews). */
export function executionNetPnl(trade: Trade, execution: SellExecution): number {
  return executionValue(execution) - executionCost(trade, execution) - executionSellFee(execution);
}

export function executionReturnPct(trade: Trade, execution: SellExecution): number {
  return executionReturnPctOf(trade, execution, executionNetPnl(trade, execution));
}

/** `executionReturnPct` for a caller that already holds the execution's net P&L. */
export function executionReturnPctOf(trade: Trade, execution: SellExecution, netPnl: number): number {
  const cost = executionCost(trade, execution);
  return cost > 0 ? (netPnl / cost) * 100 : 0;
}

export function totalSellFees(trade: Trade): number {
  let total = 0;
  for (const execution of trade.sellExecutions) total += executionSellFee(execution);
  return total;
}

export function tradeGrossPnl(trade: Trade): number {
  let total = 0;
  for (const execution of trade.sellExecutions) total += executionGrossPnl(trade, execution);
  return total;
}

export function tradeNetPnl(trade: Trade): number {
  let total = 0;
  for (const execution of trade.sellExecutions) total += executionNetPnl(trade, execution);
  return total - chargedBuyFee(trade);
}

export function tradeReturnPct(trade: Trade): number {
  return tradeReturnPctOf(trade, tradeNetPnl(trade));
}

/** `tradeReturnPct` for a caller that already holds the trade's net P&L. */
export function tradeReturnPctOf(trade: Trade, netPnl: number): number {
  const base = soldLotsOf(trade) * SHARES_PER_LOT * trade.buyPrice + chargedBuyFee(trade);
  return base > 0 ? (netPnl / base) * 100 : 0;
}
