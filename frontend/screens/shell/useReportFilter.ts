// The Reports page's filter and the trades it keeps.
import { useMemo, useState } from "react";
import { DEFAULT_REPORT_FILTER } from "../../logic/catalogues";
import type { ReportFilter, Trade } from "../../logic/types";
import { filterReportTrades } from "./filters";

export interface ReportFilterState {
  reportFilter: ReportFilter;
  setReportFilter(filter: ReportFilter): void;
  reportTrades: Trade[];
}

export function useReportFilter(trades: readonly Trade[]): ReportFilterState {
  const [reportFilter, setReportFilter] = useState<ReportFilter>(DEFAULT_REPORT_FILTER);
  const reportTrades = useMemo(() => filterReportTrades(trades, reportFilter), [trades, reportFilter]);
  return { reportFilter, setReportFilter, reportTrades };
}
