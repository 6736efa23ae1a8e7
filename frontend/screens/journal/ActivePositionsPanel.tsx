// The open positions per account and ticker, each with its BUY and SELL actions.
import { memo } from "react";
import { Plus, ShoppingCart } from "lucide-react";
import { useStableCallbacks } from "./useStableCallbacks";
import { formatNumber, formatRupiah, formatSignedPercent } from "../../logic/format";
import type { PositionSummary } from "../../logic/positions";

export interface ActivePositionsPanelProps {
  summaries: readonly PositionSummary[];
  onBuy(summary: PositionSummary): void;
  onSell(summary: PositionSummary): void;
}

export function ActivePositionsPanel({ summaries, ...callbacks }: ActivePositionsPanelProps) {
  // A keystroke in the journal's search draws the page again; the cards stay as they are.
  const { onBuy, onSell } = useStableCallbacks(callbacks);
  return <PositionCards summaries={summaries} onBuy={onBuy} onSell={onSell} />;
}

const PositionCards = memo(function PositionCards({ summaries, onBuy, onSell }: ActivePositionsPanelProps) {
  return (
    <section className="active-position-section">
      <div className="active-position-title card-title">
        <h3>POSISI AKTIF</h3>
        <span>Ringkasan per akun dan saham</span>
      </div>
      {summaries.length === 0 ? (
        <div className="empty compact-empty">
          <ShoppingCart size={20} />
          <h3>Tidak ada posisi aktif</h3>
          <p>Posisi aktif akan muncul setelah ada BUY yang belum seluruhnya dijual.</p>
        </div>
      ) : (
        <div className="active-position-grid">
          {summaries.map((summary) => (
            <PositionCard key={summary.key} summary={summary} onBuy={onBuy} onSell={onSell} />
          ))}
        </div>
      )}
    </section>
  );
});

function PositionCard({ summary, onBuy, onSell }: { summary: PositionSummary } & Omit<ActivePositionsPanelProps, "summaries">) {
  const tone = summary.realizedPnl >= 0 ? "gain" : "loss";
  return (
    <article className="active-position-card">
      <div className="active-position-head">
        <div>
          <small>{summary.accountName}</small>
          <b>{summary.code}</b>
          <span>{summary.company || "Saham di luar master"}</span>
        </div>
        <div className={tone}>
          <strong>{formatRupiah(summary.realizedPnl)}</strong>
          <small>{formatSignedPercent(summary.realizedReturnPct)}</small>
        </div>
      </div>
      <div className="active-position-metrics">
        <div>
          Total lot<b>{formatNumber(summary.totalLots)}</b>
        </div>
        <div>
          Terjual<b>{formatNumber(summary.soldLots)}</b>
        </div>
        <div className="remaining">
          Sisa lot<b>{formatNumber(summary.remainingLots)}</b>
        </div>
        <div>
          Rata-rata beli<b>{formatRupiah(summary.averageBuyPrice)}</b>
        </div>
        <div>
          Rata-rata jual<b>{summary.averageSellPrice === null ? "-" : formatRupiah(summary.averageSellPrice)}</b>
        </div>
      </div>
      <div className="active-position-actions">
        <button type="button" className="secondary" onClick={() => onBuy(summary)}>
          <Plus size={13} /> BUY
        </button>
        <button type="button" onClick={() => onSell(summary)}>
          <ShoppingCart size={13} /> SELL
        </button>
      </div>
    </article>
  );
}
