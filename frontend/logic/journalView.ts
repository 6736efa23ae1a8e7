// What the Dashboard and the trade table show beyond the portfolio figures:
// the few selections, counts and texts those screens would otherwise compute.

import { formatNumber } from "./format";
import { buildEmotionInsight, type EmotionInsight } from "./emotions";
import { buildEquityCurve, computePortfolioSummary, type EquityPoint, type PortfolioSummary } from "./portfolio";
import type { JournalDocument, PersonalRule, Trade } from "./types";
import { needsEvaluation } from "./validation";

/** How many rules the Dashboard lists, and how many recent trades it shows. */
export const DASHBOARD_RULE_COUNT = 5;
export const DASHBOARD_RECENT_TRADES = 5;

const SUBTITLE_SEPARATOR = " · ";

/** A BUY may still be edited while the trade is OPEN and nothing of it has been sold. */
export function canEditBuy(trade: Trade): boolean {
  return trade.status === "OPEN" && trade.sellExecutions.length === 0;
}

/** The line under a trade's code: its company, else its style and setup (or strategy). */
export function tradeSubtitle(trade: Trade): string {
  if (trade.company) return trade.company;
  return [trade.styleName, trade.setupName || trade.strategy].filter(Boolean).join(SUBTITLE_SEPARATOR);
}

/** Return on the initial capital in percent; 0 when there is no capital to measure against. */
export function equityReturnPct(totalPnl: number, initialCapital: number): number {
  return initialCapital > 0 ? (totalPnl / initialCapital) * 100 : 0;
}

/** Closed trades whose evaluation is still incomplete. */
export function pendingEvaluationCount(closed: readonly Trade[]): number {
  let count = 0;
  for (const trade of closed) if (needsEvaluation(trade)) count += 1;
  return count;
}

/** The first enabled personal rules in stored order (`sortOrder` is not consulted). */
export function todaysRules(rules: readonly PersonalRule[]): PersonalRule[] {
  const shown: PersonalRule[] = [];
  for (const rule of rules) {
    if (shown.length === DASHBOARD_RULE_COUNT) break;
    if (rule.enabled === true) shown.push(rule);
  }
  return shown;
}

/** A rule's place among the listed ones, with two digits: 1 -> "01". */
export function ruleNumber(index: number): string {
  return String(index + 1).padStart(2, "0");
}

export interface DashboardFigures {
  summary: PortfolioSummary;
  buyInsight: EmotionInsight;
  sellInsight: EmotionInsight;
  pendingEvaluations: number;
  rules: PersonalRule[];
  /** The most recently recorded trades: the front of the stored list. */
  recentTrades: Trade[];
}

export function dashboardFigures(document: JournalDocument): DashboardFigures {
  const summary = computePortfolioSummary(document.trades, document.settings.initialCapital);
  return {
    summary,
    buyInsight: buildEmotionInsight(document.trades, "BUY"),
    sellInsight: buildEmotionInsight(document.trades, "SELL"),
    pendingEvaluations: pendingEvaluationCount(summary.closed),
    rules: todaysRules(document.rules),
    recentTrades: document.trades.slice(0, DASHBOARD_RECENT_TRADES),
  };
}

export interface EquityCurveFigures {
  points: EquityPoint[];
  summary: PortfolioSummary;
  returnPct: number;
}

export function equityCurveFigures(trades: readonly Trade[], initialCapital: number): EquityCurveFigures {
  const summary = computePortfolioSummary(trades, initialCapital);
  return {
    points: buildEquityCurve(trades, initialCapital),
    summary,
    returnPct: equityReturnPct(summary.totalPnl, initialCapital),
  };
}

/** The most date labels the equity chart's horizontal axis writes. */
export const EQUITY_AXIS_LABELS = 8;

/**
 * How many points the horizontal axis skips between two labels, so that at
 * most `EQUITY_AXIS_LABELS` are written (0: every point gets its label).
 */
export function equityLabelInterval(pointCount: number): number {
  return Math.max(0, Math.ceil(pointCount / EQUITY_AXIS_LABELS) - 1);
}

/** Vertical-axis tick of the equity chart, in millions with one decimal: 3000000 -> "3,0jt". */
export function equityAxisTick(value: number): string {
  return `${formatNumber(value / 1_000_000, 1)}jt`;
}
