// Everything the Dashboard and the Statistics page compute from one journal,
// in one pass of calls, for journals of 1,000 and 10,000 trades; then each
// piece alone, to see which one grows.

import { bench, describe } from "vitest";
import { resolveAccount } from "../logic/accounts";
import { checkTradeDisciplineWith, gatherDisciplineFacts } from "../logic/discipline";
import { computeEmotionPerformance, insightFromPerformance } from "../logic/emotions";
import { normalizeJournal } from "../logic/normalize";
import { buildEquityCurve, computePortfolioSummary } from "../logic/portfolio";
import { summarizePositions } from "../logic/positions";
import type { JournalDocument, Trade } from "../logic/types";
import { needsEvaluation } from "../logic/validation";
import { syntheticJournal } from "./syntheticJournal";

function emotionAnalytics(trades: readonly Trade[]) {
  const buyRows = computeEmotionPerformance(trades, "BUY");
  const sellRows = computeEmotionPerformance(trades, "SELL");
  return [insightFromPerformance("BUY", buyRows), insightFromPerformance("SELL", sellRows)];
}

/** The discipline warnings of every open trade, as if each were saved again. */
function openTradeWarnings(journal: JournalDocument, open: readonly Trade[]): number {
  const { trades, settings, accounts, systemDisciplines } = journal;
  const facts = gatherDisciplineFacts(trades);
  let warnings = 0;
  for (const trade of open) {
    const account = resolveAccount(accounts, trade.accountId, settings);
    warnings += checkTradeDisciplineWith(systemDisciplines, trade, facts, settings, account).length;
  }
  return warnings;
}

function dashboardAndStatistics(journal: JournalDocument): number {
  const { trades, settings } = journal;
  const summary = computePortfolioSummary(trades, settings.initialCapital);
  const curve = buildEquityCurve(trades, settings.initialCapital);
  const positions = summarizePositions(trades);
  const insights = emotionAnalytics(trades);
  const pending = summary.closed.filter(needsEvaluation).length;
  const warnings = openTradeWarnings(journal, summary.open);
  return curve.length + positions.length + insights.length + pending + warnings;
}

for (const size of [1_000, 10_000]) {
  // As the page holds it: read from the host's JSON and normalised at load.
  const journal = normalizeJournal(JSON.parse(JSON.stringify(syntheticJournal({ trades: size }))));
  const { trades, settings } = journal;
  const label = size.toLocaleString("en-US");

  describe(`Dashboard and Statistics, ${label} trades`, () => {
    bench("summary, curve, positions, emotions, pending evaluations, discipline warnings", () => {
      dashboardAndStatistics(journal);
    });
  });

  describe(`Pieces, ${label} trades`, () => {
    const open = computePortfolioSummary(trades, settings.initialCapital).open;
    bench("computePortfolioSummary", () => {
      computePortfolioSummary(trades, settings.initialCapital);
    });
    bench("buildEquityCurve", () => {
      buildEquityCurve(trades, settings.initialCapital);
    });
    bench("summarizePositions", () => {
      summarizePositions(trades);
    });
    bench("emotion rows and insights, BUY and SELL", () => {
      emotionAnalytics(trades);
    });
    bench("discipline warnings of the open trades", () => {
      openTradeWarnings(journal, open);
    });
  });
}
