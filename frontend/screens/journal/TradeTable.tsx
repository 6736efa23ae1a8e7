// The trade table of the journal, the Dashboard and the Reports page. Long
// journals draw only the rows near the view (the page scrolls, not the table);
// short lists draw every row so that Tab walks through all of their actions.
import { memo, useLayoutEffect, useRef, useState } from "react";
import { useWindowVirtualizer } from "@tanstack/react-virtual";
import { BookOpen, ClipboardCheck, Pencil, ShoppingCart, Trash2 } from "lucide-react";
import { formatDate, formatNumber, formatRupiah, formatSignedPercent } from "../../logic/format";
import { canEditBuy, tradeSubtitle } from "../../logic/journalView";
import { remainingLotsOf, tradeNetPnl, tradeReturnPct } from "../../logic/trade";
import type { Trade } from "../../logic/types";
import { needsEvaluation } from "../../logic/validation";
import { DesCell } from "../widgets/DesCell";
import { StatusBadge } from "../widgets/StatusBadge";
import { useStableCallbacks } from "./useStableCallbacks";

export interface TradeRowActions {
  onEdit(trade: Trade): void;
  onCloseTrade(trade: Trade): void;
  onHistory(trade: Trade): void;
  onEvaluate(trade: Trade): void;
  onDelete(tradeId: string): void;
}

export interface TradeTableProps extends TradeRowActions {
  /** The trades to show, in the given order. */
  trades: readonly Trade[];
}

/** Up to this many rows every row is drawn; above it only those near the view. */
const DRAW_ALL_LIMIT = 150;
const ROW_ESTIMATE_PX = 47;
const OVERSCAN_ROWS = 12;

const COLUMNS = ["Tanggal", "Saham", "Lot", "Entry", "Exit", "Net P&L", "Return", "Klasifikasi", "Status"] as const;

function signClass(value: number): string {
  return value >= 0 ? "gain" : "loss";
}

interface TradeRowProps {
  trade: Trade;
  index: number;
  actions: TradeRowActions;
  measure: (element: HTMLTableRowElement | null) => void;
}

const TradeRow = memo(function TradeRow({ trade, index, actions, measure }: TradeRowProps) {
  const executions = trade.sellExecutions.length;
  const sold = executions > 0;
  const net = sold ? tradeNetPnl(trade) : 0;
  const returnPct = sold ? tradeReturnPct(trade) : 0;
  const open = trade.status === "OPEN";
  const editable = canEditBuy(trade);
  return (
    <tr ref={measure} data-index={index} onDoubleClick={editable ? () => actions.onEdit(trade) : undefined}>
      <td className="mono">{formatDate(trade.buyDate)}</td>
      <td>
        <b className="ticker">{trade.code}</b>
        <small>{tradeSubtitle(trade)}</small>
      </td>
      <td className="mono">
        {formatNumber(remainingLotsOf(trade))}/{formatNumber(trade.lots)}
        <small>sisa/awal</small>
      </td>
      <td className="mono">{formatRupiah(trade.buyPrice)}</td>
      <td className="mono">
        {trade.sellPrice ? formatRupiah(trade.sellPrice) : "-"}
        {executions > 1 && <small>{executions} kali SELL</small>}
      </td>
      <td className={sold ? `mono ${signClass(net)}` : "mono"}>{sold ? formatRupiah(net) : "-"}</td>
      <td className={sold ? `mono ${signClass(returnPct)}` : "mono"}>{sold ? formatSignedPercent(returnPct) : "-"}</td>
      <td>
        <DesCell trade={trade} />
      </td>
      <td>
        <StatusBadge trade={trade} />
      </td>
      <td>
        <div className="row-actions">
          {open && (
            <button type="button" className="sell-btn" title="Jual sebagian atau seluruh posisi" onClick={() => actions.onCloseTrade(trade)}>
              <ShoppingCart size={12} /> Jual
            </button>
          )}
          {sold && (
            <button type="button" className="secondary history-btn" title="Riwayat penjualan" onClick={() => actions.onHistory(trade)}>
              SELL ({executions})
            </button>
          )}
          {editable && (
            <button type="button" className="edit-btn" title="Edit posisi open sebelum ada transaksi SELL" onClick={() => actions.onEdit(trade)}>
              <Pencil size={12} /> Edit
            </button>
          )}
          {trade.status === "CLOSED" && (
            <button
              type="button"
              className={`evaluation-btn ${needsEvaluation(trade) ? "pending" : "complete"}`}
              title="Post-exit evaluation"
              onClick={() => actions.onEvaluate(trade)}
            >
              <ClipboardCheck size={12} /> Evaluasi
            </button>
          )}
          <button type="button" className="icon-btn danger" title="Hapus" aria-label="Hapus" onClick={() => actions.onDelete(trade.id)}>
            <Trash2 size={14} />
          </button>
        </div>
      </td>
    </tr>
  );
});

export function TradeTable({ trades, ...actions }: TradeTableProps) {
  if (trades.length === 0) {
    return (
      <div className="empty">
        <BookOpen size={28} />
        <h3>Belum ada trade</h3>
        <p>Catat transaksi pertama untuk mulai membangun jurnal.</p>
      </div>
    );
  }
  return <TradeRows trades={trades} actions={actions} />;
}

function TradeRows({ trades, actions }: { trades: readonly Trade[]; actions: TradeRowActions }) {
  const body = useRef<HTMLTableSectionElement>(null);
  const [scrollMargin, setScrollMargin] = useState(0);
  const count = trades.length;
  const virtualizer = useWindowVirtualizer({
    count,
    estimateSize: () => ROW_ESTIMATE_PX,
    overscan: count <= DRAW_ALL_LIMIT ? count : OVERSCAN_ROWS,
    scrollMargin,
    getItemKey: (index) => trades[index]?.id ?? index,
    // Measured rows correct the layout on the next frame rather than inside React's commit.
    useFlushSync: false,
    // A row that is not laid out (a hidden page) keeps its estimate instead of collapsing to 0.
    measureElement: (element) => Math.round(element.getBoundingClientRect().height) || ROW_ESTIMATE_PX,
  });

  // Where the rows begin on the page: whatever lies above the table moves it.
  useLayoutEffect(() => {
    const element = body.current;
    if (element === null) return;
    const top = Math.round(element.getBoundingClientRect().top + window.scrollY);
    if (top !== scrollMargin) setScrollMargin(top);
  });

  // The row callbacks stay the same objects while the caller's do, so rows
  // that did not change are not drawn again.
  const stable = useStableCallbacks(actions);
  const items = virtualizer.getVirtualItems();
  const first = items[0];
  const last = items[items.length - 1];
  const before = first === undefined ? 0 : first.start - scrollMargin;
  const after = last === undefined ? 0 : virtualizer.getTotalSize() - (last.end - scrollMargin);

  return (
    <div className="table-wrap">
      <table className="trade-table">
        <thead>
          <tr>
            {COLUMNS.map((column) => (
              <th key={column}>{column}</th>
            ))}
            <th aria-label="Aksi" />
          </tr>
        </thead>
        <tbody ref={body}>
          {before > 0 && (
            <tr className="virtual-spacer" aria-hidden="true">
              <td colSpan={COLUMNS.length + 1} style={{ height: before }} />
            </tr>
          )}
          {items.map((item) => {
            const trade = trades[item.index];
            if (trade === undefined) return null;
            return <TradeRow key={trade.id} trade={trade} index={item.index} actions={stable} measure={virtualizer.measureElement} />;
          })}
          {after > 0 && (
            <tr className="virtual-spacer" aria-hidden="true">
              <td colSpan={COLUMNS.length + 1} style={{ height: after }} />
            </tr>
          )}
        </tbody>
      </table>
    </div>
  );
}
