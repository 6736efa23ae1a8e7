// The Statistics page: the whole journal's performance, equity curve, capital
// overview and the emotion analysis of BUY and SELL. Read-only.
import { useMemo } from "react";
import { buildEmotionInsight } from "../../logic/emotions";
import { formatNumber, formatRupiah, formatSignedPercent } from "../../logic/format";
import { equityReturnPct } from "../../logic/journalView";
import { computePortfolioSummary, estimatedCash } from "../../logic/portfolio";
import type { JournalDocument } from "../../logic/types";
import { EmotionInsightCard } from "../dashboard/EmotionInsightCard";
import { EquityCurveChart } from "../dashboard/EquityCurveChart";
import { CardTitle } from "../widgets/CardTitle";
import { PageHeader } from "../widgets/PageHeader";
import { StatCard } from "../widgets/StatCard";
import { EmotionPerformanceTable } from "./EmotionPerformanceTable";

const gainTone = (value: number) => (value >= 0 ? "green" : "red");

export function StatisticsPage({ data }: { data: Pick<JournalDocument, "trades" | "settings"> }) {
  const { trades } = data;
  const capital = data.settings.initialCapital;
  const summary = useMemo(() => computePortfolioSummary(trades, capital), [trades, capital]);
  const insights = useMemo(() => [buildEmotionInsight(trades, "BUY"), buildEmotionInsight(trades, "SELL")], [trades]);
  const closedCount = summary.closed.length;
  const cash = formatRupiah(estimatedCash(summary));
  const totalReturn = formatSignedPercent(equityReturnPct(summary.totalPnl, capital));
  const pnlTone = gainTone(summary.totalPnl);

  return (
    <>
      <PageHeader eyebrow="PERFORMA" title="Statistik" />
      <div className="stats-grid">
        <StatCard
          label="Trade Selesai"
          value={formatNumber(closedCount)}
          help="Jumlah posisi yang sudah CLOSED. Statistik win/loss dihitung dari trade closed."
        />
        <StatCard
          label="Faktor Profit"
          value={formatNumber(summary.profitFactor, 2)}
          tone="blue"
          help="Total profit trade menang dibagi total kerugian trade kalah. Di atas 1 berarti profit lebih besar dari loss."
        />
        <StatCard
          label="Rata-rata Menang"
          value={formatRupiah(summary.averageWin)}
          tone="green"
          help="Rata-rata net P&L dari trade yang berakhir profit."
        />
        <StatCard
          label="Rata-rata Rugi"
          value={formatRupiah(summary.averageLoss)}
          tone="red"
          help="Rata-rata net P&L dari trade yang berakhir rugi, ditampilkan sebagai nilai negatif."
        />
      </div>

      <section className="card statistics-equity">
        <CardTitle title="Equity Curve" subtitle={`${closedCount} transaksi selesai`} />
        <EquityCurveChart trades={trades} initialCapital={capital} />
      </section>

      <div className="dashboard-grid">
        <section className="card wide">
          <CardTitle title="Ringkasan Performa" />
          <div className="metric-list">
            <Metric label="Trade menang" value={String(summary.wins.length)} />
            <Metric label="Trade kalah" value={String(summary.losses.length)} />
            <Metric label="Trade terbaik" value={formatRupiah(summary.bestTrade)} />
            <Metric label="Trade terburuk" value={formatRupiah(summary.worstTrade)} />
            <Metric label="Kas tersedia (estimasi)" value={cash} />
            <Metric label="Return total" value={totalReturn} />
          </div>
        </section>
        <section className="card">
          <CardTitle title="Insight Utama" />
          <div className="emotion-insight-stack">
            {insights.map((insight) => (
              <EmotionInsightCard key={insight.phase} insight={insight} />
            ))}
          </div>
        </section>
      </div>

      <div className="emotion-statistics-grid">
        <EmotionPerformanceTable phase="BUY" trades={trades} />
        <EmotionPerformanceTable phase="SELL" trades={trades} />
      </div>

      <section className="card modal-overview">
        <CardTitle title="Ringkasan Modal" />
        <div className="overview-grid">
          <StatCard label="Modal Awal" value={formatRupiah(capital)} />
          <StatCard label="Modal di Posisi Terbuka" value={formatRupiah(summary.capitalUsed)} tone="amber" />
          <StatCard label="Kas Tersedia (estimasi)" value={cash} tone="blue" />
          <StatCard label="Total Net P&L Terealisasi" value={formatRupiah(summary.totalPnl)} tone={pnlTone} />
          <StatCard label="Modal + P&L" value={formatRupiah(summary.currentCapital)} tone={summary.currentCapital >= capital ? "green" : "red"} />
          <StatCard label="Return Total" value={totalReturn} tone={pnlTone} />
        </div>
      </section>
    </>
  );
}

function Metric({ label, value }: { label: string; value: string }) {
  return (
    <div>
      <span>{label}</span>
      <b>{value}</b>
    </div>
  );
}
