// One row per emotion of a phase: samples, win rate, averages, plan adherence
// and how many samples stand behind the figures.
import { useMemo } from "react";
import { computeEmotionPerformance, sampleQualityLabel, type EmotionPhase } from "../../logic/emotions";
import { formatNumber, formatRupiah, formatSignedPercent } from "../../logic/format";
import type { Trade } from "../../logic/types";
import { CardTitle } from "../widgets/CardTitle";

interface EmotionPerformanceTableProps {
  phase: EmotionPhase;
  trades: readonly Trade[];
}

const gainClass = (value: number) => (value >= 0 ? "gain" : "loss");

export function EmotionPerformanceTable({ phase, trades }: EmotionPerformanceTableProps) {
  const rows = useMemo(() => computeEmotionPerformance(trades, phase), [trades, phase]);
  const sell = phase === "SELL";
  return (
    <section className="card emotion-performance-card">
      <CardTitle title={`Performa Emosi ${phase}`} subtitle={sell ? "Outcome setiap transaksi exit" : "Outcome posisi closed"} />
      <div className="table-wrap emotion-table-wrap">
        <table className="emotion-table">
          <thead>
            <tr>
              <th>Emosi</th>
              <th>{sell ? "Exit" : "Trade"}</th>
              <th>Win Rate</th>
              <th>Rata-rata P&amp;L</th>
              <th>Rata-rata Return</th>
              <th>Ikuti Plan</th>
              <th>Sampel</th>
            </tr>
          </thead>
          <tbody>
            {rows.map((row) => {
              const sampled = row.count > 0;
              return (
                <tr key={row.emotion}>
                  <td className={`emotion-name ${row.tone}`}>
                    <b>{row.emotion}</b>
                    {row.dominantMistake !== null && <small>Kesalahan: {row.dominantMistake}</small>}
                  </td>
                  <td className="mono">{row.count}</td>
                  <td className={`mono emotion-value ${row.tone}`}>{sampled ? `${formatNumber(row.winRate, 1)}%` : "-"}</td>
                  <td className={`mono ${gainClass(row.averagePnl)}`}>{sampled ? formatRupiah(row.averagePnl) : "-"}</td>
                  <td className={`mono ${gainClass(row.averageReturn)}`}>{sampled ? formatSignedPercent(row.averageReturn) : "-"}</td>
                  <td className="mono">{row.followedPlanRate === null ? "-" : `${formatNumber(row.followedPlanRate, 1)}%`}</td>
                  <td>
                    <span className={`sample-badge ${row.sampleQuality.toLowerCase()}`}>{sampleQualityLabel(row.sampleQuality)}</span>
                  </td>
                </tr>
              );
            })}
          </tbody>
        </table>
      </div>
    </section>
  );
}
