// Everything the Dashboard and the Statistics page compute from one journal,
// in one pass of calls, for journals of 1,000 and 10,000 trades.

import { bench, describe } from "vitest";
import { resolveAccount } from "../logic/accounts";
import { checkTradeDisciplineWith, gatherDisciplineFacts } from "../logic/discipline";
import { computeEmotionPerformance, insightFromPerformance } from "../logic/emotions";
import { buildEquityCurve, computePortfolioSummary } from "../logic/portfolio";
import { normalizeJournal } from "../logic/normalize";
import { summarizePositions } from "../logic/positions";
import type { JournalDocument } from "../logic/types";
import { needsEvaluation } from "../logic/validation";
import { syntheticJournal } from "./syntheticJournal";

function dashboardAndStatistics(journal: JournalDocument): number {
  const { trades, settings, accounts, systemDisciplines } = journal;
  const summary = computePortfolioSummary(trades, settings.initialCapital);
  const curve = buildEquityCurve(trades, settings.initialCapital);
  const positions = summarizePositions(trades);
  const buyRows = computeEmotionPerformance(trades, "BUY");
  const sellRows = computeEmotionPerformance(trades, "SELL");
  const insights = [insightFromPerformance("BUY", buyRows), insightFromPerformance("SELL", sellRows)];
  const pending = summary.closed.filter(needsEvaluation).length;
  const facts = gatherDisciplineFacts(trades);
  let warnings = 0;
  for (const trade of summary.open) {
    const account = resolveAccount(accounts, trade.accountId, settings);
    warnings += checkTradeDisciplineWith(systemDisciplines, trade, facts, settings, account).length;
  }
  return curve.length + positions.length + insights.length + pending + warnings;
}

for (const size of [1_000, 10_000]) {
  // As the page holds it: read from the host's JSON and normalised at load.
  const journal = normalizeJournal(JSON.parse(JSON.stringify(syntheticJournal({ trades: size }))));
  describe(`Dashboard and Statistics, ${size.toLocaleString("en-US")} trades`, () => {
    bench("summary, curve, positions, emotions, pending evaluations, discipline warnings", () => {
      dashboardAndStatistics(journal);
    });
  });
}
