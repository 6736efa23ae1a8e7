// The post-exit evaluation of a CLOSED trade: the process, not the result.
import { useState } from "react";
import { ClipboardCheck } from "lucide-react";
import { formatRupiah } from "../../logic/format";
import { nowTimestamp } from "../../logic/ids";
import { tradeNetPnl } from "../../logic/trade";
import { toneOf } from "../../logic/tradeForms";
import type { Trade } from "../../logic/types";
import { validateEvaluation } from "../../logic/validation";
import { ModalFrame } from "./ModalFrame";
import { PostExitPanel } from "./PostExitPanel";
import { ValidationSummary } from "./ValidationSummary";

export interface EvaluationModalProps {
  value: Trade;
  onClose(): void;
  onSave(trade: Trade): void;
}

export function EvaluationModal({ value, onClose, onSave }: EvaluationModalProps) {
  const [trade, setTrade] = useState(value);
  // Presses of the save button; from the first one on, the messages are shown.
  const [saveAttempts, setSaveAttempts] = useState(0);
  const messages = validateEvaluation(trade);
  const netPnl = tradeNetPnl(trade);

  const save = () => {
    setSaveAttempts((count) => count + 1);
    if (messages.length > 0) return;
    onSave({ ...trade, updatedAt: nowTimestamp() });
  };

  return (
    <ModalFrame
      eyebrow="EVALUASI PASCA EXIT"
      title={`Evaluasi ${value.code}`}
      narrow
      onClose={onClose}
      onSubmit={save}
      footer={
        <>
          <button type="button" className="secondary" onClick={onClose}>
            Batal
          </button>
          <button type="submit">
            <ClipboardCheck size={15} /> Simpan Evaluasi
          </button>
        </>
      }
    >
      <div className="position-summary">
        <div>
          Buy<b>{formatRupiah(trade.buyPrice)}</b>
        </div>
        <div>
          Sell<b>{formatRupiah(trade.sellPrice ?? 0)}</b>
        </div>
        <div>
          Net P&amp;L<b className={toneOf(netPnl)}>{formatRupiah(netPnl)}</b>
        </div>
      </div>
      <PostExitPanel value={trade} onChange={(change) => setTrade((current) => ({ ...current, ...change }))} />
      {saveAttempts > 0 && <ValidationSummary messages={messages} revealToken={saveAttempts} />}
    </ModalFrame>
  );
}
