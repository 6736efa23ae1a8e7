// The Reports filter panel: nine fields, each change hands back the filter with
// that one key replaced. No reset; the dates select on the BUY date.
import { DES_STATUSES, EMOTIONS, TRADE_STATUSES, type ReportFilter, type TradeSetup, type TradingStyle } from "../../logic/types";

interface ReportFiltersProps {
  value: ReportFilter;
  styles: readonly TradingStyle[];
  setups: readonly TradeSetup[];
  onChange(filter: ReportFilter): void;
}

export function ReportFilters({ value, styles, setups, onChange }: ReportFiltersProps) {
  const set = <K extends keyof ReportFilter>(key: K, next: ReportFilter[K]) => onChange({ ...value, [key]: next });
  return (
    <div className="filters">
      <label>
        Dari
        <input type="date" value={value.dateFrom} onChange={(event) => set("dateFrom", event.target.value)} />
      </label>
      <label>
        Sampai
        <input type="date" value={value.dateTo} onChange={(event) => set("dateTo", event.target.value)} />
      </label>
      <label>
        Kode
        <input placeholder="Cari..." value={value.code} onChange={(event) => set("code", event.target.value)} />
      </label>
      <label>
        Status
        <select value={value.status} onChange={(event) => set("status", event.target.value as ReportFilter["status"])}>
          {["ALL", ...TRADE_STATUSES].map((status) => (
            <option key={status}>{status}</option>
          ))}
        </select>
      </label>
      <label>
        Gaya
        <select value={value.style} onChange={(event) => set("style", event.target.value)}>
          <option value="">Semua</option>
          {styles.map((style) => (
            <option key={style.id} value={style.id}>
              {style.name}
            </option>
          ))}
        </select>
      </label>
      <label>
        Setup
        <select value={value.setup} onChange={(event) => set("setup", event.target.value)}>
          <option value="">Semua</option>
          {setups.map((setup) => (
            <option key={setup.id} value={setup.id}>
              {setup.name}
            </option>
          ))}
        </select>
      </label>
      <label>
        Strategi lama
        <input value={value.strategy} onChange={(event) => set("strategy", event.target.value)} />
      </label>
      <label>
        Emosi
        <select value={value.emotion} onChange={(event) => set("emotion", event.target.value)}>
          <option value="">Semua</option>
          {EMOTIONS.map((emotion) => (
            <option key={emotion}>{emotion}</option>
          ))}
        </select>
      </label>
      <label>
        Status DES
        <select value={value.desStatus} onChange={(event) => set("desStatus", event.target.value as ReportFilter["desStatus"])}>
          {["ALL", ...DES_STATUSES].map((status) => (
            <option key={status}>{status}</option>
          ))}
        </select>
      </label>
    </div>
  );
}
