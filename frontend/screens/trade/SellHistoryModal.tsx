// A trade's SELL executions with its P&L figures; each can be corrected or
// deleted, and a fully sold trade leads to its evaluation.
import { ClipboardCheck, Pencil, Trash2 } from "lucide-react";
import { formatDate, formatNumber, formatRupiah, formatSignedPercent } from "../../logic/format";
import { sellHistoryView, toneOf } from "../../logic/tradeForms";
import type { SellExecution, Trade } from "../../logic/types";
import { ModalFrame } from "./ModalFrame";

export interface SellHistoryModalProps {
  value: Trade;
  onClose(): void;
  onEdit(execution: SellExecution): void;
  onDelete(executionId: string): void;
  onEvaluate(): void;
}

export function SellHistoryModal({ value, onClose, onEdit, onDelete, onEvaluate }: SellHistoryModalProps) {
  const view = sellHistoryView(value);
  const tone = toneOf(view.netPnl);
  const pending = view.evaluationPending;
  return (
    <ModalFrame
      eyebrow="RIWAYAT SELL"
      title={`Riwayat Penjualan ${value.code}`}
      narrow
      onClose={onClose}
      footer={
        <button type="button" className="secondary" onClick={onClose}>
          Tutup
        </button>
      }
    >
      <div className="position-summary">
        <div>
          Lot awal<b>{formatNumber(value.lots)} lot</b>
        </div>
        <div>
          Terjual<b>{formatNumber(view.soldLots)} lot</b>
        </div>
        <div>
          Sisa<b>{formatNumber(view.remainingLots)} lot</b>
        </div>
        <div>
          Gross P&amp;L<b>{formatRupiah(view.grossPnl)}</b>
        </div>
        <div>
          Fee BUY<b>-{formatRupiah(view.buyFee)}</b>
        </div>
        <div>
          Total fee SELL<b>-{formatRupiah(view.sellFees)}</b>
        </div>
        <div>
          Net P&amp;L posisi<b className={tone}>{formatRupiah(view.netPnl)}</b>
        </div>
      </div>
      {view.fullySold && (
        <div className={`evaluation-reminder ${pending ? "pending" : "complete"} ${tone}`}>
          <div>
            <b>{pending ? "WAKTUNYA EVALUASI" : "EVALUASI SELESAI"}</b>
            <p>
              {pending
                ? "Semua lot sudah terjual. Lengkapi post-exit evaluation sebelum lanjut ke trade berikutnya."
                : "Trade ini sudah punya catatan evaluasi."}
            </p>
            <p>
              {tone === "gain"
                ? "Catat keputusan yang benar supaya bisa diulang."
                : "Catat kesalahan dan pelajaran supaya kerugian berikutnya lebih terkendali."}
            </p>
          </div>
          <button type="button" className={pending ? undefined : "secondary"} onClick={onEvaluate}>
            <ClipboardCheck size={15} /> {pending ? "Evaluasi Sekarang" : "Lihat Evaluasi"}
          </button>
        </div>
      )}
      <div className="sell-history-list">
        {view.executions.map(({ execution, netPnl, returnPct }, index) => (
          <article key={execution.id}>
            <div>
              <small>
                SELL #{index + 1} · {formatDate(execution.sellDate)}
              </small>
              <b>
                {formatNumber(execution.lots)} lot @ {formatRupiah(execution.sellPrice)}
              </b>
              <span>
                Fee {formatRupiah(execution.sellFeeAmount)} · {execution.emotion || "Emosi tidak diisi"} · {execution.marketCondition}
              </span>
              <p>{execution.reason}</p>
            </div>
            <div>
              <span>P&amp;L SELL</span>
              <b className={toneOf(netPnl)}>{formatRupiah(netPnl)}</b>
              <span>{formatSignedPercent(returnPct)}</span>
              <div className="row-actions">
                <button type="button" className="edit-btn" onClick={() => onEdit(execution)}>
                  <Pencil size={13} /> Edit
                </button>
                <button type="button" className="icon-btn danger" aria-label={`Hapus SELL #${index + 1}`} onClick={() => onDelete(execution.id)}>
                  <Trash2 size={15} />
                </button>
              </div>
            </div>
          </article>
        ))}
      </div>
    </ModalFrame>
  );
}
