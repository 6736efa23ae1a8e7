// The journal page's and the Reports page's trade filters.
import type { ReportFilter, Trade } from "../../logic/types";
import { upperCase } from "../../logic/values";
import { validateEvaluation } from "../../logic/validation";

export type JournalStatusFilter = "ALL" | "OPEN" | "CLOSED";

const text = (value: unknown): string => (typeof value === "string" ? value : value == null ? "" : String(value));

/** Trades in stored order that match the status, the pending-evaluation switch and the search (not trimmed). */
export function filterJournalTrades(
  trades: readonly Trade[],
  search: string,
  status: JournalStatusFilter,
  pendingEvaluationOnly: boolean,
): Trade[] {
  const needle = search.toLowerCase();
  return trades.filter((trade) => {
    if (status !== "ALL" && trade.status !== status) return false;
    if (pendingEvaluationOnly && !(trade.status === "CLOSED" && validateEvaluation(trade).length > 0)) return false;
    const haystack = [trade.code, trade.company, trade.styleName, trade.setupName, trade.strategy].map(text).join(" ");
    return haystack.toLowerCase().includes(needle);
  });
}

/** Trades that match every filled field of the Reports filter; dates compare as year-month-day text. */
export function filterReportTrades(trades: readonly Trade[], filter: ReportFilter): Trade[] {
  const code = upperCase(filter.code);
  const strategy = filter.strategy.toLowerCase();
  return trades.filter(
    (trade) =>
      (filter.dateFrom === "" || text(trade.buyDate) >= filter.dateFrom) &&
      (filter.dateTo === "" || text(trade.buyDate) <= filter.dateTo) &&
      (code === "" || text(trade.code).includes(code)) &&
      (filter.status === "ALL" || trade.status === filter.status) &&
      (filter.style === "" || trade.styleId === filter.style) &&
      (filter.setup === "" || trade.setupId === filter.setup) &&
      (strategy === "" || text(trade.strategy).toLowerCase().includes(strategy)) &&
      (filter.emotion === "" || trade.emotion === filter.emotion) &&
      (filter.desStatus === "ALL" || trade.desStatus === filter.desStatus),
  );
}
