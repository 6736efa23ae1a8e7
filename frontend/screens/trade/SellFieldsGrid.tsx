// The fields of one SELL, shared by the single SELL and the position SELL:
// date, lots, price, broker, the actual fee with its estimate, and the lots
// left with "Jual Semua".
import { formatNumber } from "../../logic/format";
import { numberText, type SellFields } from "../../logic/tradeForms";
import type { TradingAccount } from "../../logic/types";
import { FeeField } from "./FeeField";

interface SellFieldsGridProps {
  fields: SellFields;
  onChange(changes: Partial<SellFields>): void;
  /** The most lots this SELL may take. */
  maxLots: number;
  brokerName: string;
  account: TradingAccount;
  feeEstimate: number;
  lotsLeft: number;
}

export function SellFieldsGrid({ fields, onChange, maxLots, brokerName, account, feeEstimate, lotsLeft }: SellFieldsGridProps) {
  return (
    <div className="form-grid">
      <label>
        Tanggal jual *
        <input type="date" value={fields.sellDate} onChange={(event) => onChange({ sellDate: event.target.value })} />
      </label>
      <label>
        Jumlah lot jual *
        <input type="number" min="1" max={maxLots} value={fields.lots} onChange={(event) => onChange({ lots: event.target.value })} />
      </label>
      <label>
        Harga jual *
        <input type="number" min="0" autoFocus value={fields.price} onChange={(event) => onChange({ price: event.target.value })} />
      </label>
      <label>
        Broker
        <input value={brokerName} readOnly />
      </label>
      <FeeField
        label="Fee jual aktual (Rp)"
        text={fields.feeEntered ? fields.fee : numberText(feeEstimate, true)}
        accountName={account.name}
        feePct={account.sellFeePct}
        estimate={feeEstimate}
        onType={(fee) => onChange({ fee, feeEntered: true })}
        onUseEstimate={() => onChange({ fee: String(feeEstimate), feeEntered: true })}
      />
      <div className="sell-all-field">
        <span>Sisa lot setelah SELL</span>
        <b>{formatNumber(lotsLeft)} lot</b>
        <button type="button" className="secondary" onClick={() => onChange({ lots: String(maxLots) })}>
          Jual Semua
        </button>
      </div>
    </div>
  );
}
