// One sale over a whole open position; the shell splits it over the
// position's trades, oldest BUY first.
import { useState } from "react";
import { resolveAccount } from "../../logic/accounts";
import { formatRupiah } from "../../logic/format";
import { todayIsoDate } from "../../logic/ids";
import type { PositionSale, PositionSummary } from "../../logic/positions";
import { derivePositionSellForm, initialSellFields, toneOf, type SellFields } from "../../logic/tradeForms";
import type { JournalSettings, TradingAccount } from "../../logic/types";
import { ModalFrame } from "./ModalFrame";
import { PnlPreviewHeading } from "./PnlPreviewHeading";
import { SellAwarenessPanel } from "./SellAwarenessPanel";
import { SellFieldsGrid } from "./SellFieldsGrid";
import { SellFooter } from "./SellFooter";
import { ValidationSummary } from "./ValidationSummary";

export interface PositionSellModalProps {
  summary: PositionSummary;
  settings: JournalSettings;
  accounts: readonly TradingAccount[];
  onClose(): void;
  onSave(sale: PositionSale): void;
}

export function PositionSellModal({ summary, settings, accounts, onClose, onSave }: PositionSellModalProps) {
  const [fields, setFields] = useState<SellFields>(() => initialSellFields(null, summary.remainingLots, todayIsoDate()));
  const account = resolveAccount(accounts, summary.accountId, settings);
  const view = derivePositionSellForm(summary, account, settings, fields);
  const change = (changes: Partial<SellFields>) => setFields((current) => ({ ...current, ...changes }));
  const blocked = view.messages.length > 0;

  return (
    <ModalFrame
      eyebrow="SELL AGREGAT · FIFO"
      title={`Jual ${summary.code}`}
      narrow
      onClose={onClose}
      onSubmit={() => {
        if (!blocked) onSave(view.sale);
      }}
      footer={
        <SellFooter label="Simpan SELL FIFO" blocked={blocked} onCancel={onClose} />
      }
    >
      <div className="position-summary">
        <div>
          Akun<b>{summary.accountName}</b>
        </div>
        <div>
          Saham<b>{summary.code}</b>
          <span>{summary.company || "Saham di luar master"}</span>
        </div>
        <div>
          Sisa lot<b>{summary.remainingLots} lot</b>
        </div>
        <div>
          Rata-rata beli sisa<b>{formatRupiah(summary.averageBuyPrice)}</b>
        </div>
      </div>
      <div className="warning">SELL dari card akan dialokasikan otomatis ke posisi BUY tertua terlebih dahulu (FIFO).</div>
      <div className="form-section-title sell">DATA PENJUALAN</div>
      <SellFieldsGrid
        fields={fields}
        onChange={change}
        maxLots={summary.remainingLots}
        brokerName={summary.brokerName}
        account={account}
        feeEstimate={view.feeEstimate}
        lotsLeft={view.lotsLeft}
      />
      <SellAwarenessPanel
        fields={fields}
        settings={settings}
        line="Emosi SELL ini akan disimpan ke setiap alokasi FIFO."
        reasonPlaceholder="Target tercapai, thesis invalid, risiko berubah, atau alasan objektif lain..."
        onChange={change}
      />
      {view.previewShown && (
        <div className={`pnl-preview detailed ${toneOf(view.fifoPnl)}`}>
          <PnlPreviewHeading title="Estimasi P&L SELL FIFO" amount={view.fifoPnl} returnPct={view.fifoReturnPct} />
          <small>
            Preview memakai alokasi lot FIFO dan fee SELL aktual. Fee BUY tetap dihitung satu kali pada ringkasan posisi
            masing-masing trade.
          </small>
        </div>
      )}
      <ValidationSummary messages={view.messages} />
    </ModalFrame>
  );
}
