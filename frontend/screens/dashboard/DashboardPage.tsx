// The journal at a glance: six figures, the equity curve, today's rules, the
// emotion insights and the most recently recorded trades.
import { useMemo } from "react";
import { winRateTone } from "../../logic/emotions";
import { formatNumber, formatRupiah } from "../../logic/format";
import { dashboardFigures, ruleNumber } from "../../logic/journalView";
import type { JournalDocument } from "../../logic/types";
import { TradeTable, type TradeRowActions } from "../journal/TradeTable";
import { CardTitle } from "../widgets/CardTitle";
import { NewTradeButton } from "../widgets/NewTradeButton";
import { PageHeader } from "../widgets/PageHeader";
import { StatCard } from "../widgets/StatCard";
import { EmotionInsightCard } from "./EmotionInsightCard";
import { EquityCurveChart } from "./EquityCurveChart";

export interface DashboardPageProps extends TradeRowActions {
  data: JournalDocument;
  addTrade(): void;
  onOpenPositions(): void;
  onPendingEvaluations(): void;
}

export function DashboardPage({ data, addTrade, onOpenPositions, onPendingEvaluations, ...tradeActions }: DashboardPageProps) {
  const { trades, rules, settings } = data;
  const figures = useMemo(() => dashboardFigures(data), [trades, rules, settings.initialCapital]);
  const { summary, pendingEvaluations } = figures;
  return (
    <>
      <PageHeader eyebrow="RINGKASAN" title="Dashboard" action={<NewTradeButton onClick={addTrade} />} />
      <div className="stats-grid dashboard-stats">
        <StatCard label="Modal + Realized P&L" value={formatRupiah(summary.currentCapital)} tone="blue" />
        <StatCard label="Total Net P&L" value={formatRupiah(summary.totalPnl)} tone={summary.totalPnl >= 0 ? "green" : "red"} />
        <StatCard label="Modal di Posisi Terbuka" value={formatRupiah(summary.capitalUsed)} tone="amber" />
        <StatCard
          label="Win Rate"
          value={`${formatNumber(summary.winRate, 1)}%`}
          tone={winRateTone(summary.winRate, summary.closed.length)}
        />
        <StatCard label="Posisi Terbuka" value={formatNumber(summary.open.length)} tone="amber" onClick={onOpenPositions} />
        <StatCard
          label="Perlu Evaluasi"
          value={formatNumber(pendingEvaluations)}
          tone={pendingEvaluations > 0 ? "red" : "green"}
          onClick={onPendingEvaluations}
        />
      </div>
      <div className="dashboard-grid">
        <section className="card wide">
          <CardTitle title="Equity Curve" subtitle={`${summary.closed.length} transaksi selesai`} />
          <EquityCurveChart trades={trades} initialCapital={settings.initialCapital} />
        </section>
        <section className="card">
          <CardTitle title="My Rules Hari Ini" subtitle="Pengingat pribadi aktif" />
          <ol className="rule-list">
            {figures.rules.map((rule, index) => (
              <li key={rule.id} className="rule-mini">
                <span className="rule-number">{ruleNumber(index)}</span>
                <div>
                  <b>{rule.title}</b>
                  <small>{rule.description}</small>
                </div>
              </li>
            ))}
          </ol>
        </section>
        <section className="card full emotion-dashboard">
          <CardTitle title="Kesadaran Emosi" subtitle="Berdasarkan trade closed" />
          <div className="emotion-insight-grid">
            <EmotionInsightCard insight={figures.buyInsight} />
            <EmotionInsightCard insight={figures.sellInsight} />
          </div>
        </section>
        <section className="card full">
          <CardTitle title="Trade Terbaru" subtitle="Kelola posisi langsung dari tabel" />
          <TradeTable trades={figures.recentTrades} {...tradeActions} />
        </section>
      </div>
    </>
  );
}
