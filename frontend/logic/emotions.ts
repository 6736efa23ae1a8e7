// How trades went per emotion recorded at BUY and at SELL: one row per emotion
// and phase, and one insight sentence per phase.

import { formatNumber, formatRupiah } from "./format";
import { EMOTIONS, MISTAKES, type Trade } from "./types";
import { executionNetPnl, executionReturnPct, tradeNetPnl, tradeReturnPct } from "./trade";
import { compareText, isBlank, trimmedText } from "./values";

/** The fewest samples of one emotion that an insight may rest on. */
export const MIN_EMOTION_SAMPLES = 3;

/** The mistake option that means there was none. */
const NO_MISTAKE = MISTAKES[0];

export type EmotionPhase = "BUY" | "SELL";
export type SampleQuality = "INSUFFICIENT" | "LIMITED" | "SUFFICIENT";
export type Tone = "neutral" | "red" | "amber" | "green" | "blue";

export interface EmotionSample {
  emotion: string;
  pnl: number;
  returnPct: number;
  trade: Trade;
}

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

/** One pass over the trades: the samples of the phase, bucketed by emotion in `EMOTIONS` order. */
function samplesByEmotion(trades: readonly Trade[], phase: EmotionPhase): EmotionSample[][] {
  const index = new Map<string, number>(EMOTIONS.map((emotion, position) => [emotion, position]));
  const buckets: EmotionSample[][] = EMOTIONS.map(() => []);
  const add = (emotion: string, pnl: number, returnPct: number, trade: Trade) => {
    const position = index.get(emotion);
    if (position !== undefined) buckets[position].push({ emotion, pnl, returnPct, trade });
  };
  for (const trade of trades) {
    if (phase === "BUY") {
      if (trade.status !== "CLOSED") continue;
      const emotion = trimmedText(trade.emotion);
      if (emotion !== "") add(emotion, tradeNetPnl(trade), tradeReturnPct(trade), trade);
    } else {
      for (const execution of trade.sellExecutions) {
        const emotion = trimmedText(execution.emotion);
        if (emotion !== "") {
          add(emotion, executionNetPnl(trade, execution), executionReturnPct(trade, execution), trade);
        }
      }
    }
  }
  return buckets;
}

/** Mistakes of the samples' trades, counted once per sample; ties go to the text that sorts first. */
function dominantMistakeOf(samples: readonly EmotionSample[]): string | null {
  const counts = new Map<string, number>();
  const count = (text: string) => counts.set(text, (counts.get(text) ?? 0) + 1);
  for (const { trade } of samples) {
    for (const mistake of Array.isArray(trade.mistakes) ? trade.mistakes : []) {
      if (typeof mistake === "string" && mistake !== NO_MISTAKE) count(mistake);
    }
    if (!isBlank(trade.customMistake)) count(trimmedText(trade.customMistake));
  }
  let best: string | null = null;
  let bestCount = 0;
  for (const [text, textCount] of counts) {
    if (textCount > bestCount || (textCount === bestCount && best !== null && compareText(text, best) < 0)) {
      best = text;
      bestCount = textCount;
    }
  }
  return best;
}

function performanceOf(phase: EmotionPhase, emotion: string, samples: readonly EmotionSample[]): EmotionPerformance {
  const count = samples.length;
  let wins = 0;
  let losses = 0;
  let totalPnl = 0;
  let returnSum = 0;
  let answered = 0;
  let followed = 0;
  for (const sample of samples) {
    if (sample.pnl > 0) wins += 1;
    else if (sample.pnl < 0) losses += 1;
    totalPnl += sample.pnl;
    returnSum += sample.returnPct;
    const answer = sample.trade.followedPlan;
    if (typeof answer === "string" && answer !== "") {
      answered += 1;
      if (answer === "YES") followed += 1;
    }
  }
  const winRate = count > 0 ? (wins / count) * 100 : 0;
  return {
    phase,
    emotion,
    count,
    wins,
    losses,
    winRate,
    totalPnl,
    averagePnl: count > 0 ? totalPnl / count : 0,
    averageReturn: count > 0 ? returnSum / count : 0,
    followedPlanRate: answered > 0 ? (followed / answered) * 100 : null,
    dominantMistake: dominantMistakeOf(samples),
    sampleQuality: rateSampleQuality(count),
    tone: winRateTone(winRate, count),
  };
}

/** Seven rows, in the order of `EMOTIONS`. */
export function computeEmotionPerformance(trades: readonly Trade[], phase: EmotionPhase): EmotionPerformance[] {
  const buckets = samplesByEmotion(trades, phase);
  return EMOTIONS.map((emotion, position) => performanceOf(phase, emotion, buckets[position]));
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
