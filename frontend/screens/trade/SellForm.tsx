// One SELL execution of one trade, new or corrected, with the BUY context
// read-only and the P&L of this SELL alone.
import { useState } from "react";
import { resolveAccount } from "../../logic/accounts";
import { formatNumber, formatRupiah, formatSignedPercent } from "../../logic/format";
import { newId, nowTimestamp, todayIsoDate } from "../../logic/ids";
import { deriveSellForm, initialSellFields, sellTradeToSave, toneOf, type SellFields } from "../../logic/tradeForms";
import type { JournalSettings, SellExecution, Trade, TradingAccount } from "../../logic/types";
import { availableSellLots } from "../../logic/validation";
import { BuyContext } from "./BuyContext";
import { ModalFrame } from "./ModalFrame";
import { PnlPreviewHeading } from "./PnlPreviewHeading";
import { SellAwarenessPanel } from "./SellAwarenessPanel";
import { SellFieldsGrid } from "./SellFieldsGrid";
import { SellFooter } from "./SellFooter";
import { ValidationSummary } from "./ValidationSummary";

export interface SellFormProps {
  value: Trade;
  settings: JournalSettings;
  accounts: readonly TradingAccount[];
  /** The execution to correct; null for a new SELL. */
  execution: SellExecution | null;
  onClose(): void;
  onSave(trade: Trade): void;
}

export function SellForm({ value, settings, accounts, execution, onClose, onSave }: SellFormProps) {
  // Fixed when the form opens.
  const [identity] = useState(() => ({ id: execution?.id ?? newId(), createdAt: execution?.createdAt ?? nowTimestamp() }));
  const [fields, setFields] = useState<SellFields>(() =>
    initialSellFields(execution, availableSellLots(value, execution?.id ?? null), todayIsoDate()),
  );
  const account = resolveAccount(accounts, value.accountId, settings);
  const view = deriveSellForm(value, account, settings, execution, fields, identity, nowTimestamp());
  const change = (changes: Partial<SellFields>) => setFields((current) => ({ ...current, ...changes }));
  const blocked = view.messages.length > 0;
  const { execution: sale } = view;

  return (
    <ModalFrame
      eyebrow="SELL POSITION"
      title={`${execution ? "Edit Penjualan" : "Jual"} ${value.code}`}
      narrow
      onClose={onClose}
      onSubmit={() => {
        if (!blocked) onSave(sellTradeToSave(value, sale, nowTimestamp()));
      }}
      footer={
        <SellFooter label={execution ? "Simpan Perubahan" : view.sellsAll ? "Jual Semua" : "Simpan Partial Sell"} blocked={blocked} onCancel={onClose} />
      }
    >
      <div className="position-summary">
        <div>
          Lot awal<b>{formatNumber(value.lots)} lot</b>
        </div>
        <div>
          Sudah terjual<b>{formatNumber(view.soldLots)} lot</b>
        </div>
        <div>
          Available lot<b>{formatNumber(view.availableLots)} lot</b>
        </div>
        <div>
          Harga beli<b>{formatRupiah(value.buyPrice)}</b>
        </div>
      </div>
      <div className="form-section-title sell">DATA PENJUALAN</div>
      <SellFieldsGrid
        fields={fields}
        onChange={change}
        maxLots={view.availableLots}
        brokerName={value.brokerName}
        account={account}
        feeEstimate={view.feeEstimate}
        lotsLeft={view.lotsLeft}
      />
      <BuyContext trade={value} />
      <SellAwarenessPanel
        fields={fields}
        settings={settings}
        line="Kenali emosi dan kondisi market sebelum menutup posisi."
        reasonPlaceholder="Target tercapai, stop loss, thesis invalid, trailing stop, atau alasan objektif lain..."
        onChange={change}
      />
      {view.previewShown && (
        <div className={`pnl-preview detailed ${toneOf(view.grossPnl)}`}>
          <PnlPreviewHeading title="Estimasi P&L SELL ini" amount={view.grossPnl} returnPct={view.grossReturnPct} />
          <div className="pnl-formula">
            {formatNumber(sale.lots)} lot × 100 × ({formatRupiah(sale.sellPrice)} - {formatRupiah(value.buyPrice)})
          </div>
          <div className="pnl-breakdown">
            <div>
              Fee SELL aktual <b>-{formatRupiah(sale.sellFeeAmount)}</b>
            </div>
            <div className="total">
              <span>Setelah fee SELL</span>
              <b className={toneOf(view.pnlAfterFee)}>
                {formatRupiah(view.pnlAfterFee)} {formatSignedPercent(view.netReturnPct)}
              </b>
            </div>
          </div>
          <small>Preview hanya menghitung transaksi SELL yang sedang diisi.</small>
        </div>
      )}
      {view.buyDataIncomplete && (
        <div className="validation-summary">
          Data BUY lama belum lengkap. Tutup form ini lalu gunakan Edit pada posisi OPEN untuk melengkapinya terlebih dahulu.
        </div>
      )}
      <ValidationSummary messages={view.messages} />
    </ModalFrame>
  );
}
