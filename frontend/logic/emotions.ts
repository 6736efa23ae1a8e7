// How trades went per emotion recorded at BUY and at SELL: one row per emotion
// and phase, and one insight sentence per phase.

import { formatNumber, formatRupiah } from "./format";
import { EMOTIONS, MISTAKES, type Trade } from "./types";
import { executionNetPnl, executionReturnPctOf, tradeNetPnl, tradeReturnPctOf } from "./trade";
import { compareText, trimmedText } from "./values";

/** The fewest samples of one emotion that an insight may rest on. */
export const MIN_EMOTION_SAMPLES = 3;

/** The mistake option that means there was none. */
const NO_MISTAKE = MISTAKES[0];

/** Only the seven emotions are analysed, matched exactly after trimming. */
const EMOTION_INDEX = new Map<string, number>(EMOTIONS.map((emotion, position) => [emotion, position]));

function emotionIndexOf(value: unknown): number | undefined {
  if (typeof value !== "string") return undefined;
  return EMOTION_INDEX.get(value) ?? EMOTION_INDEX.get(value.trim());
}

export type EmotionPhase = "BUY" | "SELL";
export type SampleQuality = "INSUFFICIENT" | "LIMITED" | "SUFFICIENT";
export type Tone = "neutral" | "red" | "amber" | "green" | "blue";

export interface EmotionPerformance {
  phase: EmotionPhase;
  emotion: string;
  count: number;
  wins: number;
  losses: number;
  winRate: number;
  totalPnl: number;
  averagePnl: number;
  averageReturn: number;
  followedPlanRate: number | null;
  dominantMistake: string | null;
  sampleQuality: SampleQuality;
  tone: Tone;
}

export interface EmotionInsight {
  phase: EmotionPhase;
  performance: EmotionPerformance | null;
  message: string;
}

export function rateSampleQuality(count: number): SampleQuality {
  if (count >= 5) return "SUFFICIENT";
  if (count >= MIN_EMOTION_SAMPLES) return "LIMITED";
  return "INSUFFICIENT";
}

export function sampleQualityLabel(quality: SampleQuality): string {
  if (quality === "LIMITED") return "Sampel terbatas";
  if (quality === "SUFFICIENT") return "Cukup";
  return "Belum cukup";
}

/** Tone of a win rate in percent; the thresholds compare the unrounded value. */
export function winRateTone(winRate: number, count: number): Tone {
  if (count === 0) return "neutral";
  if (winRate <= 39) return "red";
  if (winRate <= 70) return "amber";
  return "green";
}

/** Running figures of one emotion in one phase, filled sample by sample in trade order. */
interface Tally {
  count: number;
  wins: number;
  losses: number;
  totalPnl: number;
  returnSum: number;
  answered: number;
  followed: number;
  mistakes: Map<string, number>;
}

function emptyTally(): Tally {
  return { count: 0, wins: 0, losses: 0, totalPnl: 0, returnSum: 0, answered: 0, followed: 0, mistakes: new Map() };
}

/** Adds one sample; the trade's evaluation counts once per sample. */
function addSample(tally: Tally, pnl: number, returnPct: number, trade: Trade): void {
  tally.count += 1;
  if (pnl > 0) tally.wins += 1;
  else if (pnl < 0) tally.losses += 1;
  tally.totalPnl += pnl;
  tally.returnSum += returnPct;
  const answer = trade.followedPlan;
  if (typeof answer === "string" && answer !== "") {
    tally.answered += 1;
    if (answer === "YES") tally.followed += 1;
  }
  if (Array.isArray(trade.mistakes)) {
    for (const mistake of trade.mistakes) {
      if (typeof mistake === "string" && mistake !== NO_MISTAKE) countMistake(tally.mistakes, mistake);
    }
  }
  const custom = trimmedText(trade.customMistake);
  if (custom !== "") countMistake(tally.mistakes, custom);
}

function countMistake(counts: Map<string, number>, text: string): void {
  counts.set(text, (counts.get(text) ?? 0) + 1);
}

/**
 * One pass over the trades. BUY: one sample per closed trade with a BUY
 * emotion. SELL: one sample per execution with an emotion, of any trade.
 */
function tallyPhase(trades: readonly Trade[], phase: EmotionPhase): Tally[] {
  const tallies = EMOTIONS.map(emptyTally);
  for (const trade of trades) {
    if (phase === "BUY") {
      if (trade.status !== "CLOSED") continue;
      const position = emotionIndexOf(trade.emotion);
      if (position === undefined) continue;
      const pnl = tradeNetPnl(trade);
      addSample(tallies[position]!, pnl, tradeReturnPctOf(trade, pnl), trade);
    } else {
      for (const execution of trade.sellExecutions) {
        const position = emotionIndexOf(execution.emotion);
        if (position === undefined) continue;
        const pnl = executionNetPnl(trade, execution);
        addSample(tallies[position]!, pnl, executionReturnPctOf(trade, execution, pnl), trade);
      }
    }
  }
  return tallies;
}

/** The most counted mistake; ties go to the text that sorts first. */
function dominantMistakeOf(mistakes: Map<string, number>): string | null {
  let best: string | null = null;
  let bestCount = 0;
  for (const [text, textCount] of mistakes) {
    if (textCount > bestCount || (textCount === bestCount && best !== null && compareText(text, best) < 0)) {
      best = text;
      bestCount = textCount;
    }
  }
  return best;
}

function performanceOf(phase: EmotionPhase, emotion: string, tally: Tally): EmotionPerformance {
  const { count, wins } = tally;
  const winRate = count > 0 ? (wins / count) * 100 : 0;
  return {
    phase,
    emotion,
    count,
    wins,
    losses: tally.losses,
    winRate,
    totalPnl: tally.totalPnl,
    averagePnl: count > 0 ? tally.totalPnl / count : 0,
    averageReturn: count > 0 ? tally.returnSum / count : 0,
    followedPlanRate: tally.answered > 0 ? (tally.followed / tally.answered) * 100 : null,
    dominantMistake: dominantMistakeOf(tally.mistakes),
    sampleQuality: rateSampleQuality(count),
    tone: winRateTone(winRate, count),
  };
}

/** Seven rows, in the order of `EMOTIONS`. */
export function computeEmotionPerformance(trades: readonly Trade[], phase: EmotionPhase): EmotionPerformance[] {
  const tallies = tallyPhase(trades, phase);
  return EMOTIONS.map((emotion, position) => performanceOf(phase, emotion, tallies[position]!));
}

function pnlDirection(averagePnl: number): string {
  if (averagePnl > 0) return "positif";
  if (averagePnl < 0) return "negatif";
  return "netral";
}

/** The insight of a phase from its rows (the Statistics page computes the rows once for both). */
export function insightFromPerformance(phase: EmotionPhase, rows: readonly EmotionPerformance[]): EmotionInsight {
  let chosen: EmotionPerformance | null = null;
  for (const row of rows) {
    if (row.count < MIN_EMOTION_SAMPLES) continue;
    if (chosen === null || ranksBefore(row, chosen)) chosen = row;
  }
  if (chosen === null) {
    return {
      phase,
      performance: null,
      message: `Belum cukup data emosi ${phase} untuk membaca pola. Dibutuhkan minimal ${MIN_EMOTION_SAMPLES} trade closed dengan emosi yang sama.`,
    };
  }
  const noun = phase === "SELL" ? "exit" : "trade";
  return {
    phase,
    performance: chosen,
    message:
      `Saat ${phase} dalam kondisi ${chosen.emotion}: ${chosen.count} ${noun}, ` +
      `win rate ${formatNumber(chosen.winRate, 1)}%, ` +
      `average P&L ${pnlDirection(chosen.averagePnl)} (${formatRupiah(chosen.averagePnl)}).`,
  };
}

/** More samples first, then the larger average P&L in size, then the name that sorts first. */
function ranksBefore(a: EmotionPerformance, b: EmotionPerformance): boolean {
  if (a.count !== b.count) return a.count > b.count;
  const sizeA = Math.abs(a.averagePnl);
  const sizeB = Math.abs(b.averagePnl);
  if (sizeA !== sizeB) return sizeA > sizeB;
  return compareText(a.emotion, b.emotion) < 0;
}

export function buildEmotionInsight(trades: readonly Trade[], phase: EmotionPhase): EmotionInsight {
  return insightFromPerformance(phase, computeEmotionPerformance(trades, phase));
}
