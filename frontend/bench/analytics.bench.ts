// Everything the Dashboard and the Statistics page compute from one journal,
// in one pass of calls, for journals of 1,000, 10,000 and 50,000 trades; then
// each piece alone, to see which one grows. Each is also shown as a multiple of
// JSON.parse of the same journal text, the least that reading the journal costs.

import { setFlagsFromString } from "node:v8";
import { runInNewContext } from "node:vm";
import { bench, describe } from "vitest";
import { resolveAccount } from "../logic/accounts";
import { checkTradeDisciplineWith, gatherDisciplineFacts } from "../logic/discipline";
import { computeEmotionPerformance, insightFromPerformance } from "../logic/emotions";
import { normalizeJournal } from "../logic/normalize";
import { buildEquityCurve, computePortfolioSummary } from "../logic/portfolio";
import { summarizePositions } from "../logic/positions";
import type { JournalDocument, Trade } from "../logic/types";
import { needsEvaluation } from "../logic/validation";
import { BASELINE } from "./medianReporter";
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

// A full collection before each benchmark, so that none pays for the garbage
// of the one before it (or of building the journal).
setFlagsFromString("--expose-gc");
const collectGarbage = runInNewContext("gc") as () => void;

interface SizeData {
  text: string;
  journal: JournalDocument;
  open: Trade[];
}

function sizeData(size: number): SizeData {
  // As the page holds it: read from the host's JSON and normalised at load.
  const text = JSON.stringify(syntheticJournal({ trades: size }));
  const journal = normalizeJournal(JSON.parse(text));
  const open = computePortfolioSummary(journal.trades, journal.settings.initialCapital).open;
  return { text, journal, open };
}

for (const size of [1_000, 10_000, 50_000]) {
  // Only one size's journal is alive at a time: a larger heap beside it would
  // slow every collection, JSON.parse's too.
  let data: SizeData | null = null;
  const current = (): SizeData => (data ??= sizeData(size));
  const benches: [string, () => unknown][] = [
    [`${BASELINE}JSON.parse`, () => JSON.parse(current().text)],
    [
      "Dashboard and Statistics: summary, curve, positions, emotions, pending evaluations, discipline warnings",
      () => dashboardAndStatistics(current().journal),
    ],
    ["computePortfolioSummary", () => computePortfolioSummary(current().journal.trades, current().journal.settings.initialCapital)],
    ["buildEquityCurve", () => buildEquityCurve(current().journal.trades, current().journal.settings.initialCapital)],
    ["summarizePositions", () => summarizePositions(current().journal.trades)],
    ["emotion rows and insights, BUY and SELL", () => emotionAnalytics(current().journal.trades)],
    ["discipline warnings of the open trades", () => openTradeWarnings(current().journal, current().open)],
  ];
  describe(`${size.toLocaleString("en-US")} trades`, () => {
    benches.forEach(([name, run], index) => {
      const last = index === benches.length - 1;
      bench(name, () => void run(), {
        // Long enough for a steady median of the larger journals.
        time: 1_000,
        setup: () => {
          current();
          collectGarbage();
        },
        teardown: (_task, mode) => {
          if (last && mode === "run") data = null;
        },
      });
    });
  });
}
