// What the BUY form, the SELL forms and the evaluation show besides the
// validators' messages: fee estimates, the stock picked, the P&L previews and
// the texts of the fields read as numbers. The forms only format these.

import { stockIndices, syariahClassOf } from "./stockMaster";
import {
  deriveTradeState,
  executionGrossPnl,
  executionReturnPct,
  remainingLotsOf,
  soldLotsOf,
  totalSellFees,
  tradeBuyFee,
  tradeGrossPnl,
  tradeNetPnl,
  upsertSellExecution,
  executionNetPnl,
} from "./trade";
import { previewFifoSell, type PositionSale, type PositionSummary } from "./positions";
import type { JournalSettings, MISTAKES, SellExecution, StockMasterEntry, Trade, TradingAccount } from "./types";
import {
  availableSellLots,
  emotionRequired,
  validateEvaluation,
  validatePositionSale,
  validateSellExecution,
} from "./validation";
import { isBlank, normalizeTicker } from "./values";

const SHARES_PER_LOT = 100;

/** A number field's text as a number: empty (or blanks) gives 0; text that is no number gives NaN. */
export function numberOfText(text: string): number {
  return text.trim() === "" ? 0 : Number(text);
}

/** An optional number field: empty gives null. */
export function optionalNumberOfText(text: string): number | null {
  return text.trim() === "" ? null : Number(text);
}

/** A number as a field shows it; 0 as an empty field where the form says so. */
export function numberText(value: number | null, zeroAsEmpty = false): string {
  if (value === null || !Number.isFinite(value)) return "";
  return zeroAsEmpty && value === 0 ? "" : String(value);
}

/** lots x 100 x price x fee percent / 100, unrounded; a field that is no number counts 0. */
export function feeEstimate(lots: number, price: number, feePct: number): number {
  return ((lots || 0) * SHARES_PER_LOT * (price || 0) * (feePct || 0)) / 100;
}

/** The colour class of an amount: gain for 0 or more, else loss. */
export function toneOf(amount: number): "gain" | "loss" {
  return amount >= 0 ? "gain" : "loss";
}

// ---- BUY ------------------------------------------------------------------

/**
 * Whether the BUY fee counts as entered when the form opens. A stored trade,
 * a plan's trade (its fee was estimated from the plan) and any trade with a
 * fee keep their fee; a new trade, including an additional BUY of a position
 * that arrives with its code, follows the account's estimate until the user
 * types a fee or takes the estimate.
 */
export function initialBuyFeeEntered(trade: Trade, trades: readonly Trade[]): boolean {
  return trade.buyFeeAmount > 0 || !!trade.linkedPlanId || trades.some((stored) => stored.id === trade.id);
}

export function buyFeeEstimate(trade: Trade, account: TradingAccount): number {
  return feeEstimate(trade.lots, trade.buyPrice, account.buyFeePct);
}

/** On in sharia mode with its warnings, for every status but SYARIAH (UNKNOWN included). */
export function shariaWarningOn(settings: JournalSettings, desStatus: unknown): boolean {
  return settings.syariahMode === true && settings.warnNonSyariah === true && desStatus !== "SYARIAH";
}

/** A keystroke in the stock field: the typed code, and nothing of the stock that was picked before. */
export function withStockQuery(trade: Trade, text: string): Trade {
  return {
    ...trade,
    code: text.toUpperCase(),
    company: "",
    sector: "",
    desStatus: "UNKNOWN",
    indices: [],
    syariahClass: "UNKNOWN",
  };
}

/** A suggestion picked: the stock's identity from the master. */
export function withStockEntry(trade: Trade, entry: StockMasterEntry): Trade {
  return {
    ...trade,
    code: entry.code,
    company: entry.company,
    sector: entry.sector,
    desStatus: entry.desStatus,
    indices: stockIndices(entry),
    syariahClass: syariahClassOf(entry),
  };
}

/** The accounts a trade may choose: the active ones, and its own even when archived, in stored order. */
export function accountChoices(accounts: readonly TradingAccount[], accountId: string): TradingAccount[] {
  return accounts.filter((account) => account.active || account.id === accountId);
}

/** Which of a decision's emotion, market condition and reason are still missing (the emotion only when required). */
function missingDecision(
  emotion: string,
  marketCondition: string,
  reason: string,
  settings: Pick<JournalSettings, "requireEmotion">,
): { emotion: boolean; marketCondition: boolean; reason: boolean } {
  return { emotion: emotionRequired(settings) && isBlank(emotion), marketCondition: isBlank(marketCondition), reason: isBlank(reason) };
}

/** The decision fields still missing, for the labels that mark them. */
export function missingBuyContext(
  trade: Trade,
  settings: Pick<JournalSettings, "requireEmotion">,
): { emotion: boolean; marketCondition: boolean; thesis: boolean } {
  const { reason, ...missing } = missingDecision(trade.emotion, trade.buyMarketCondition, trade.thesis, settings);
  return { ...missing, thesis: reason };
}

/** The trade the BUY form hands back: the effective fee, the code trimmed and upper-cased, derived again. */
export function buyTradeToSave(trade: Trade, effectiveFee: number, now: string): Trade {
  return deriveTradeState({ ...trade, buyFeeAmount: effectiveFee, code: normalizeTicker(trade.code), updatedAt: now });
}

// ---- SELL -----------------------------------------------------------------

/** The SELL fields as typed. */
export interface SellFields {
  sellDate: string;
  lots: string;
  price: string;
  fee: string;
  feeEntered: boolean;
  emotion: string;
  reason: string;
  marketCondition: string;
}

/** The fields of a new SELL (all available lots) or of the execution being corrected. */
export function initialSellFields(execution: SellExecution | null, availableLots: number, today: string): SellFields {
  if (execution === null) {
    return { sellDate: today, lots: String(availableLots), price: "", fee: "", feeEntered: false, emotion: "", reason: "", marketCondition: "" };
  }
  return {
    sellDate: execution.sellDate,
    lots: String(execution.lots),
    price: String(execution.sellPrice),
    fee: String(execution.sellFeeAmount),
    feeEntered: true,
    emotion: execution.emotion,
    reason: execution.reason,
    marketCondition: execution.marketCondition,
  };
}

/** The SELL's decision fields still missing, for the labels that mark them. */
export function missingSellContext(
  fields: SellFields,
  settings: Pick<JournalSettings, "requireEmotion">,
): { emotion: boolean; marketCondition: boolean; reason: boolean } {
  return missingDecision(fields.emotion, fields.marketCondition, fields.reason, settings);
}

/** The typed SELL fields as a sale, the fee estimated from the account unless one was typed. */
function typedSale(fields: SellFields, account: TradingAccount): { sale: PositionSale; feeEstimate: number } {
  const lots = numberOfText(fields.lots);
  const sellPrice = numberOfText(fields.price);
  const estimate = feeEstimate(lots, sellPrice, account.sellFeePct);
  const sale: PositionSale = {
    sellDate: fields.sellDate,
    lots,
    sellPrice,
    sellFeeAmount: fields.feeEntered ? numberOfText(fields.fee) : estimate,
    emotion: fields.emotion,
    reason: fields.reason,
    marketCondition: fields.marketCondition,
  };
  return { sale, feeEstimate: estimate };
}

/** A P&L as a percent of the sold lots bought at `buyPrice`; 0 without lots or price. */
function percentOfCost(pnl: number, lots: number, buyPrice: number): number {
  return lots && buyPrice ? (pnl / (lots * SHARES_PER_LOT * buyPrice)) * 100 : 0;
}

export interface SellFormView {
  availableLots: number;
  feeEstimate: number;
  effectiveFee: number;
  execution: SellExecution;
  messages: string[];
  /** Some message stands against the trade's BUY data. */
  buyDataIncomplete: boolean;
  /** Price and lots are both above 0. */
  previewShown: boolean;
  grossPnl: number;
  pnlAfterFee: number;
  grossReturnPct: number;
  netReturnPct: number;
  lotsLeft: number;
  /** The SELL takes every available lot. */
  sellsAll: boolean;
  soldLots: number;
}

/**
 * Everything the SELL form shows for its trade and typed fields. `edited` is
 * the execution being corrected (null for a new SELL); the id and creation
 * time are the ones the form fixed when it opened.
 */
export function deriveSellForm(
  trade: Trade,
  account: TradingAccount,
  settings: JournalSettings,
  edited: SellExecution | null,
  fields: SellFields,
  identity: { id: string; createdAt: string },
  now: string,
): SellFormView {
  const availableLots = availableSellLots(trade, edited?.id ?? null);
  const typed = typedSale(fields, account);
  const execution: SellExecution = { id: identity.id, ...typed.sale, createdAt: identity.createdAt, updatedAt: now };
  const messages = validateSellExecution(trade, execution, settings, edited?.id ?? null);
  const grossPnl = executionGrossPnl(trade, execution);
  return {
    availableLots,
    feeEstimate: typed.feeEstimate,
    effectiveFee: execution.sellFeeAmount,
    execution,
    messages,
    buyDataIncomplete: messages.some((message) => message.includes("membeli")),
    previewShown: execution.sellPrice > 0 && execution.lots > 0,
    grossPnl,
    pnlAfterFee: grossPnl - execution.sellFeeAmount,
    grossReturnPct: percentOfCost(grossPnl, execution.lots, trade.buyPrice),
    netReturnPct: executionReturnPct(trade, execution),
    lotsLeft: Math.max(0, availableLots - execution.lots),
    sellsAll: execution.lots === availableLots,
    soldLots: soldLotsOf(trade),
  };
}

/** The trade the SELL form hands back: the execution put in its place, the trade derived again. */
export function sellTradeToSave(trade: Trade, execution: SellExecution, now: string): Trade {
  return upsertSellExecution(trade, { ...execution, updatedAt: now }, now);
}

export interface PositionSellView {
  feeEstimate: number;
  effectiveFee: number;
  sale: PositionSale;
  messages: string[];
  previewShown: boolean;
  fifoPnl: number;
  fifoReturnPct: number;
  lotsLeft: number;
}

/** Everything the position SELL form shows for its position and typed fields. */
export function derivePositionSellForm(
  position: PositionSummary,
  account: TradingAccount,
  settings: JournalSettings,
  fields: SellFields,
): PositionSellView {
  const typed = typedSale(fields, account);
  const { sale } = typed;
  const fifoPnl = previewFifoSell(position, sale);
  return {
    feeEstimate: typed.feeEstimate,
    effectiveFee: sale.sellFeeAmount,
    sale,
    messages: validatePositionSale(position, sale, settings),
    previewShown: sale.sellPrice > 0 && sale.lots > 0,
    fifoPnl,
    fifoReturnPct: percentOfCost(fifoPnl, sale.lots, position.averageBuyPrice),
    lotsLeft: Math.max(0, position.remainingLots - sale.lots),
  };
}

// ---- SELL history --------------------------------------------------------

export interface SellHistoryView {
  soldLots: number;
  remainingLots: number;
  grossPnl: number;
  buyFee: number;
  sellFees: number;
  netPnl: number;
  fullySold: boolean;
  evaluationPending: boolean;
  executions: { execution: SellExecution; netPnl: number; returnPct: number }[];
}

export function sellHistoryView(trade: Trade): SellHistoryView {
  const remainingLots = remainingLotsOf(trade);
  return {
    soldLots: soldLotsOf(trade),
    remainingLots,
    grossPnl: tradeGrossPnl(trade),
    buyFee: tradeBuyFee(trade),
    sellFees: totalSellFees(trade),
    netPnl: tradeNetPnl(trade),
    fullySold: remainingLots === 0,
    evaluationPending: validateEvaluation(trade).length > 0,
    executions: trade.sellExecutions.map((execution) => ({
      execution,
      netPnl: executionNetPnl(trade, execution),
      returnPct: executionReturnPct(trade, execution),
    })),
  };
}

// ---- evaluation -----------------------------------------------------------

type MistakeText = (typeof MISTAKES)[number];
const NO_MISTAKE: MistakeText = "Tidak ada kesalahan";

/** A mistake button pressed: off when chosen, else on; "no mistake" and the mistakes exclude each other. */
export function toggleMistake(mistakes: readonly string[], mistake: string): string[] {
  if (mistakes.includes(mistake)) return mistakes.filter((chosen) => chosen !== mistake);
  if (mistake === NO_MISTAKE) return [NO_MISTAKE];
  return [...mistakes.filter((chosen) => chosen !== NO_MISTAKE), mistake];
}
