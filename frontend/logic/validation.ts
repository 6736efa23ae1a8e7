// Field checks of the BUY form, the SELL form and the post-exit evaluation.
// Each returns its Indonesian messages in a fixed order; empty means valid.
// Every comparison check refuses a value that is not a finite number: NaN and
// infinities compare false both ways and would otherwise pass (and a NaN is
// stored as null by the JSON writer).

import { fifoParts, type PositionSale, type PositionSummary } from "./positions";
import type { JournalSettings, SellExecution, Trade } from "./types";
import { remainingLotsOf, soldLotsOf } from "./trade";
import { isBlank, isFiniteNumber } from "./values";

/** A fee above 10 % of the transaction's value is taken for the value itself. */
const FEE_SANITY_RATIO = 0.1;

type SettingsLike = Pick<JournalSettings, "requireEmotion"> | null | undefined;

function isPositive(value: unknown): value is number {
  return isFiniteNumber(value) && value > 0;
}

function isWholePositive(value: unknown): boolean {
  return isPositive(value) && Number.isInteger(value);
}

export function emotionRequired(settings: SettingsLike): boolean {
  return !settings || settings.requireEmotion !== false;
}

/** The two lot checks shared by both sides; both run, so -1.5 lots fails both. */
function lotMessages(lots: unknown, notPositive: string, notWhole: string): string[] {
  const messages: string[] = [];
  if (!isPositive(lots)) messages.push(notPositive);
  if (!Number.isInteger(lots)) messages.push(notWhole);
  return messages;
}

/** The fee check of one side: invalid, or implausibly large for the transaction. */
function feeMessage(
  fee: unknown,
  lots: unknown,
  price: unknown,
  invalid: string,
  tooLarge: string,
): string | null {
  if (!isFiniteNumber(fee) || fee < 0) return invalid;
  if (isPositive(price) && isPositive(lots) && fee > lots * 100 * price * FEE_SANITY_RATIO) {
    return tooLarge;
  }
  return null;
}

export function validateBuyTrade(trade: Trade, settings?: SettingsLike): string[] {
  const messages: string[] = [];
  if (isBlank(trade.code)) messages.push("Kode saham wajib diisi.");
  messages.push(...lotMessages(trade.lots, "Jumlah lot harus lebih dari nol.", "Jumlah lot BUY harus berupa bilangan bulat."));
  const sold = soldLotsOf(trade);
  if (isFiniteNumber(trade.lots) && trade.lots < sold) {
    messages.push(`Jumlah lot BUY tidak boleh lebih kecil dari ${sold} lot yang sudah terjual.`);
  }
  if (!isPositive(trade.buyPrice)) messages.push("Harga beli harus lebih dari nol.");
  const fee = feeMessage(
    trade.buyFeeAmount,
    trade.lots,
    trade.buyPrice,
    "Fee beli aktual tidak valid.",
    "Fee beli aktual terlihat terlalu besar. Masukkan nominal fee broker, bukan total nilai BUY.",
  );
  if (fee) messages.push(fee);
  if (emotionRequired(settings) && isBlank(trade.emotion)) messages.push("Emosi saat membeli wajib dipilih.");
  if (isBlank(trade.thesis)) messages.push("Alasan membeli wajib diisi.");
  if (isBlank(trade.buyMarketCondition)) messages.push("Kondisi market saat membeli wajib diisi.");
  return messages;
}

/** Lots this execution may sell: what remains, plus the stored lots of the execution being edited. */
export function availableSellLots(trade: Trade, editedId: string | null | undefined): number {
  let available = remainingLotsOf(trade);
  if (editedId != null) {
    const stored = trade.sellExecutions.find((execution) => execution.id === editedId);
    if (stored && isFiniteNumber(stored.lots)) available += stored.lots;
  }
  return available;
}

function sellFeeMessage(sale: Pick<SellExecution, "sellFeeAmount" | "lots" | "sellPrice">): string | null {
  return feeMessage(
    sale.sellFeeAmount,
    sale.lots,
    sale.sellPrice,
    "Fee jual aktual tidak valid.",
    "Fee jual aktual terlihat terlalu besar. Masukkan nominal fee broker, bukan total nilai SELL.",
  );
}

export function validateSellExecution(
  trade: Trade,
  execution: SellExecution,
  settings?: SettingsLike,
  editedId?: string | null,
): string[] {
  const messages: string[] = [];
  const required = emotionRequired(settings);

  // An execution only means something on a complete BUY.
  if (isBlank(trade.code)) messages.push("Kode saham BUY tidak tersedia.");
  if (!isWholePositive(trade.lots)) messages.push("Jumlah lot BUY tidak valid.");
  if (!isPositive(trade.buyPrice)) messages.push("Harga beli tidak valid.");
  if (required && isBlank(trade.emotion)) messages.push("Emosi saat membeli belum diisi.");
  if (isBlank(trade.thesis)) messages.push("Alasan membeli belum diisi.");
  if (isBlank(trade.buyMarketCondition)) messages.push("Kondisi market saat membeli belum diisi.");

  const hasDate = typeof execution.sellDate === "string" && execution.sellDate !== "";
  if (!hasDate || !isPositive(execution.sellPrice)) messages.push("Tanggal dan harga jual wajib diisi.");
  if (hasDate && typeof trade.buyDate === "string" && execution.sellDate < trade.buyDate) {
    messages.push("Tanggal jual tidak boleh sebelum tanggal beli.");
  }
  messages.push(
    ...lotMessages(execution.lots, "Jumlah lot jual harus lebih dari nol.", "Jumlah lot jual harus berupa bilangan bulat."),
  );
  const available = availableSellLots(trade, editedId);
  if (isFiniteNumber(execution.lots) && execution.lots > available) {
    messages.push(`Jumlah lot jual melebihi sisa ${available} lot.`);
  }
  const fee = sellFeeMessage(execution);
  if (fee) messages.push(fee);
  messages.push(...sellDecisionMessages(execution, settings));
  return messages;
}

/** The decision a SELL records, of one trade or of a whole position: its emotion (when required), reason and market. */
function sellDecisionMessages(sale: Pick<SellExecution, "emotion" | "reason" | "marketCondition">, settings?: SettingsLike): string[] {
  const messages: string[] = [];
  if (emotionRequired(settings) && isBlank(sale.emotion)) messages.push("Emosi saat menjual wajib dipilih.");
  if (isBlank(sale.reason)) messages.push("Alasan menjual wajib diisi.");
  if (isBlank(sale.marketCondition)) messages.push("Kondisi market saat menjual wajib diisi.");
  return messages;
}

/** The earliest BUY date of a position's trades, compared as text; "" for a position without trades. */
export function oldestBuyDate(position: PositionSummary): string {
  let oldest: string | null = null;
  for (const trade of position.trades) {
    if (typeof trade.buyDate === "string" && (oldest === null || trade.buyDate < oldest)) oldest = trade.buyDate;
  }
  return oldest ?? "";
}

/**
 * The checks of one sale over a whole position. Besides the position's own
 * list it holds the sale to the single SELL's rules where the FIFO split
 * would otherwise slip past them: no part may be dated before the BUY of the
 * trade it sells, and the fee may not be the sale's value.
 */
export function validatePositionSale(position: PositionSummary, sale: PositionSale, settings?: SettingsLike): string[] {
  const messages: string[] = [];
  const hasDate = typeof sale.sellDate === "string" && sale.sellDate !== "";
  if (!hasDate || !isPositive(sale.sellPrice)) messages.push("Tanggal dan harga jual wajib diisi.");
  if (hasDate && sale.sellDate < oldestBuyDate(position)) {
    messages.push("Tanggal jual tidak boleh sebelum tanggal BUY tertua.");
  } else if (hasDate && fifoParts(position, sale).some((part) => sale.sellDate < part.trade.buyDate)) {
    messages.push("Tanggal jual tidak boleh sebelum tanggal beli.");
  }
  if (!isPositive(sale.lots)) messages.push("Jumlah lot jual harus lebih dari nol.");
  if (isFiniteNumber(sale.lots) && !Number.isInteger(sale.lots)) messages.push("Jumlah lot jual harus berupa bilangan bulat.");
  if (isFiniteNumber(sale.lots) && sale.lots > position.remainingLots) {
    messages.push(`Jumlah lot jual melebihi sisa ${position.remainingLots} lot.`);
  }
  const fee = sellFeeMessage(sale);
  if (fee) messages.push(fee);
  messages.push(...sellDecisionMessages(sale, settings));
  return messages;
}

function isAnswered(answer: unknown): boolean {
  return answer === "YES" || answer === "NO";
}

/** The evaluation's checks in message order: each holds when its part is filled. */
const EVALUATION_CHECKS: readonly { holds: (trade: Trade) => boolean; message: string }[] = [
  { holds: (trade) => isAnswered(trade.setupValid), message: "Evaluasi validitas setup wajib dijawab." },
  { holds: (trade) => isAnswered(trade.followedPlan), message: "Evaluasi kepatuhan trading plan wajib dijawab." },
  {
    holds: (trade) => (Array.isArray(trade.mistakes) && trade.mistakes.length > 0) || !isBlank(trade.customMistake),
    message: "Pilih kesalahan yang dibuat atau pilih Tidak ada kesalahan.",
  },
  { holds: (trade) => !isBlank(trade.lessons), message: "Pelajaran wajib diisi." },
];

/** Which parts of the evaluation are still missing, in the order of its messages. */
export function missingEvaluationParts(trade: Trade): { setupValid: boolean; followedPlan: boolean; mistakes: boolean; lessons: boolean } {
  const [setupValid, followedPlan, mistakes, lessons] = EVALUATION_CHECKS.map((check) => !check.holds(trade));
  return { setupValid: !!setupValid, followedPlan: !!followedPlan, mistakes: !!mistakes, lessons: !!lessons };
}

export function validateEvaluation(trade: Trade): string[] {
  const messages: string[] = [];
  for (const check of EVALUATION_CHECKS) if (!check.holds(trade)) messages.push(check.message);
  return messages;
}

/** A closed trade whose evaluation is still incomplete ("Perlu Evaluasi"). */
export function needsEvaluation(trade: Trade): boolean {
  // Counted over every closed trade of the journal: no message list is built.
  return trade.status === "CLOSED" && EVALUATION_CHECKS.some((check) => !check.holds(trade));
}
