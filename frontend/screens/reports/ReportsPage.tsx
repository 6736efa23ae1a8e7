// The Reports page: the filter panel, what the selection holds, its trades,
// and the CSV and PDF of exactly those trades.
import { useMemo, useRef, useState } from "react";
import { Download, FileText, LoaderCircle } from "lucide-react";
import { winRateTone } from "../../logic/emotions";
import { formatNumber, formatRupiah } from "../../logic/format";
import { computePortfolioSummary } from "../../logic/portfolio";
import type { ReportFilter, Trade, TradeSetup, TradingStyle } from "../../logic/types";
import { errorText } from "../../bridge/commandBridge";
import { useAppDialog } from "../dialog/AppDialogProvider";
import { TradeTable } from "../journal/TradeTable";
import { PageHeader } from "../widgets/PageHeader";
import { StatCard } from "../widgets/StatCard";
import { ReportFilters } from "./ReportFilters";

export interface ReportsPageProps {
  filter: ReportFilter;
  onFilterChange(filter: ReportFilter): void;
  /** The journal's trades that pass the filter, in stored order. */
  trades: readonly Trade[];
  styles: readonly TradingStyle[];
  setups: readonly TradeSetup[];
  initialCapital: number;
  exportCsv(trades: readonly Trade[]): void;
  exportPdf(trades: readonly Trade[], initialCapital: number): Promise<void>;
  onEdit(trade: Trade): void;
  onCloseTrade(trade: Trade): void;
  onHistory(trade: Trade): void;
  onEvaluate(trade: Trade): void;
  onDelete(tradeId: string): void;
}

/** Resolves once the browser has painted what was rendered before the call. */
function afterNextPaint(): Promise<void> {
  return new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
}

export function ReportsPage(props: ReportsPageProps) {
  const { filter, onFilterChange, trades, styles, setups, initialCapital, exportCsv, exportPdf } = props;
  const dialog = useAppDialog();
  const summary = useMemo(() => computePortfolioSummary(trades, initialCapital), [trades, initialCapital]);
  const [pdfBusy, setPdfBusy] = useState(false);
  const pdfRunning = useRef(false);

  // A large report takes seconds to draw on the page's one thread: the button
  // shows it is busy (painted before the work starts) and ignores more presses.
  const makePdf = async () => {
    if (pdfRunning.current) return;
    pdfRunning.current = true;
    setPdfBusy(true);
    try {
      await afterNextPaint();
      await exportPdf(trades, initialCapital);
    } catch (error) {
      await dialog.alert({ title: "PDF Gagal Dibuat", kind: "danger", message: `Laporan PDF tidak dapat dibuat: ${errorText(error)}` });
    } finally {
      pdfRunning.current = false;
      setPdfBusy(false);
    }
  };

  const closedCount = summary.closed.length;
  return (
    <>
      <PageHeader
        eyebrow="ANALISIS"
        title="Laporan"
        action={
          <div className="button-row">
            <button type="button" className="secondary" onClick={() => exportCsv(trades)}>
              <Download size={15} /> CSV
            </button>
            <button type="button" onClick={() => void makePdf()} disabled={pdfBusy} aria-busy={pdfBusy}>
              {pdfBusy ? <LoaderCircle size={15} className="spin" /> : <FileText size={15} />} {pdfBusy ? "Membuat PDF..." : "PDF"}
            </button>
          </div>
        }
      />
      <section className="card">
        <ReportFilters value={filter} styles={styles} setups={setups} onChange={onFilterChange} />
      </section>
      <div className="stats-grid compact">
        <StatCard label="Hasil Filter" value={`${formatNumber(trades.length)} trade`} />
        <StatCard label="Net P&L" value={formatRupiah(summary.totalPnl)} tone={summary.totalPnl >= 0 ? "green" : "red"} />
        <StatCard label="Win Rate" value={`${formatNumber(summary.winRate, 1)}%`} tone={winRateTone(summary.winRate, closedCount)} />
      </div>
      <section className="card">
        <TradeTable
          trades={trades}
          onEdit={props.onEdit}
          onCloseTrade={props.onCloseTrade}
          onHistory={props.onHistory}
          onEvaluate={props.onEvaluate}
          onDelete={props.onDelete}
        />
      </section>
    </>
  );
}
