// Load-time cost of a large journal: normalisation (which ends with link
// repair) and link repair alone, on journals of 1,000 and 10,000 trades with
// 1 to 3 SELL executions each and 300 plans.
import { bench, describe } from "vitest";
import { normalizeJournal } from "../logic/normalize";
import { repairPlanTradeLinks } from "../logic/plans";
import type { JournalDocument } from "../logic/types";
import { syntheticJournal } from "./syntheticJournal";

const SIZES = [1_000, 10_000];
// Long enough for a stable median of the 10,000-trade journal.
const OPTIONS = { time: 2_000, warmupTime: 500 };

/** The same journal with a third of its executed plans pointing at the wrong trade. */
function withStaleLinks(journal: JournalDocument): JournalDocument {
  let stale = 0;
  const tradingPlans = journal.tradingPlans.map((plan) => {
    if (plan.status !== "EXECUTED" || stale++ % 3 !== 0) return plan;
    return { ...plan, linkedTradeId: journal.trades[stale % journal.trades.length]!.id };
  });
  return { ...journal, tradingPlans };
}

// What storage gives back: parsed JSON, as after load_app_data.
const stored = new Map<number, unknown>(
  SIZES.map((trades) => [trades, JSON.parse(JSON.stringify(syntheticJournal({ trades, plans: 300, seed: 42 })))]),
);

// Link repair first: the garbage that normalisation leaves would otherwise be
// collected during the much shorter repair runs.
for (const trades of SIZES) {
  // The journal as the page holds it after a load.
  const loaded = normalizeJournal(stored.get(trades));
  const stale = withStaleLinks(loaded);
  describe(`${trades} trades, 300 plans`, () => {
    bench("repairPlanTradeLinks", () => {
      repairPlanTradeLinks(loaded);
    }, OPTIONS);
    bench("repairPlanTradeLinks, stale links", () => {
      repairPlanTradeLinks(stale);
    }, OPTIONS);
  });
}

for (const trades of SIZES) {
  const document = stored.get(trades);
  describe(`${trades} trades, 300 plans`, () => {
    bench("normalizeJournal", () => {
      normalizeJournal(document);
    }, OPTIONS);
  });
}
