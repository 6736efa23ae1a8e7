// The plan editor: identity and setup, price levels, risk with the live sizing
// panel, the discipline warnings and the READY check. It edits a copy; nothing
// reaches the journal before one of the two save buttons.
import { useMemo, useState, type ReactNode } from "react";
import { CalendarClock, Save, X } from "lucide-react";
import { checkPlanDiscipline } from "../../logic/discipline";
import { formatNumber, formatRupiah } from "../../logic/format";
import { nowTimestamp } from "../../logic/ids";
import { computePlanSizing, parseOptionalNumber, planAccount, validatePlanReady, withPlanLots } from "../../logic/plans";
import { stockIndices } from "../../logic/stockMaster";
import {
  MARKET_CONDITIONS,
  type JournalSettings,
  type PlanHorizon,
  type StockMasterEntry,
  type SystemDiscipline,
  type Trade,
  type TradeSetup,
  type TradingAccount,
  type TradingPlan,
  type TradingStyle,
} from "../../logic/types";
import { isBlank } from "../../logic/values";
import { StockAutocomplete } from "../trade/StockAutocomplete";
import { DisciplineWarningPanel } from "../widgets/DisciplineWarningPanel";
import { PriceLevelGroup } from "./PriceLevelGroup";

export interface TradingPlanEditorProps {
  value: TradingPlan;
  stocks: readonly StockMasterEntry[];
  settings: JournalSettings;
  accounts: readonly TradingAccount[];
  styles: readonly TradingStyle[];
  setups: readonly TradeSetup[];
  trades: readonly Trade[];
  systemDisciplines: readonly SystemDiscipline[];
  onClose(): void;
  onSave(plan: TradingPlan): void;
}

const HORIZONS: readonly { value: PlanHorizon; label: string }[] = [
  { value: "INTRADAY", label: "Intraday" },
  { value: "SWING", label: "Swing" },
  { value: "POSITION", label: "Position" },
];

const PLAN_WARNING_NOTE = "Peringatan ini memakai data jurnal dan Trading Plan, bukan harga live.";

/** A number field's text: nothing for null and not-a-number. */
function numberText(value: number | null | undefined): number | string {
  return typeof value === "number" && !Number.isNaN(value) ? value : "";
}

function Field({ label, missing = false, wide = false, children }: { label: string; missing?: boolean; wide?: boolean; children: ReactNode }) {
  const classes = [missing ? "required-field" : "", wide ? "full" : ""].filter(Boolean).join(" ");
  return (
    <label className={classes || undefined}>
      {label}
      {children}
    </label>
  );
}

export function TradingPlanEditor(props: TradingPlanEditorProps) {
  const { value, stocks, settings, accounts, styles, setups, trades, systemDisciplines, onClose, onSave } = props;
  const [plan, setPlan] = useState<TradingPlan>(value);
  const [readyAttempted, setReadyAttempted] = useState(false);
  const edit = (changes: Partial<TradingPlan>) => setPlan((current) => ({ ...current, ...changes }));

  const account = planAccount(plan, accounts, settings);
  const sizing = useMemo(() => computePlanSizing(plan, settings, account), [plan, settings, account]);
  const warnings = useMemo(
    () => checkPlanDiscipline(systemDisciplines, plan, trades, settings, account),
    [systemDisciplines, plan, trades, settings, account],
  );
  const readyMessages = readyAttempted ? validatePlanReady(plan, settings) : [];
  const accountOptions = accounts.filter((candidate) => candidate.active || candidate.id === value.accountId);
  // A plan whose account is gone shows the account it is sized with.
  const shownAccountId = accountOptions.some((option) => option.id === plan.accountId) ? plan.accountId : account.id;

  const save = (status: "DRAFT" | "READY") => {
    if (status === "READY") {
      setReadyAttempted(true);
      if (validatePlanReady(plan, settings).length > 0) return;
    }
    onSave({ ...withPlanLots(plan, sizing), status, updatedAt: nowTimestamp() });
  };

  const chooseAccount = (id: string) => {
    const chosen = accounts.find((candidate) => candidate.id === id);
    edit({ accountId: chosen?.id ?? "", accountName: chosen?.name ?? "", brokerName: chosen?.brokerName ?? "" });
  };
  const chooseStyle = (id: string) => {
    const style = styles.find((candidate) => candidate.id === id);
    edit({ styleId: style?.id ?? "", styleName: style?.name ?? "" });
  };
  const chooseSetup = (id: string) => {
    const setup = setups.find((candidate) => candidate.id === id);
    edit({ setupId: setup?.id ?? "", setupName: setup?.name ?? "", setup: setup?.name ?? "" });
  };
  const chooseStock = (entry: StockMasterEntry) =>
    edit({ code: entry.code, company: entry.company, sector: entry.sector, desStatus: entry.desStatus, indices: stockIndices(entry) });
  const typeStock = (text: string) => edit({ code: text.toUpperCase(), company: "", sector: "", desStatus: "UNKNOWN", indices: [] });
  const numberField = (key: "entryLow" | "entryHigh" | "stopLoss" | "riskPct" | "maxCutLossPct" | "trailingStopPct", text: string) =>
    edit({ [key]: parseOptionalNumber(text) });

  const title = value.code ? `Trading Plan ${value.code}` : "Trading Plan Baru";
  const unset = (number: number | null) => number === null || number === 0 || Number.isNaN(number);

  return (
    <div className="overlay" role="presentation">
      <section
        className="modal plan-modal"
        role="dialog"
        aria-modal="true"
        aria-labelledby="plan-editor-title"
      >
        <header>
          <div>
            <span className="eyebrow">PERSIAPAN SEBELUM TRADE</span>
            <h2 id="plan-editor-title">{title}</h2>
          </div>
          <button type="button" className="icon-btn" aria-label="Tutup" onClick={onClose}>
            <X size={18} />
          </button>
        </header>

        <h3 className="form-section-title">IDENTITAS &amp; SETUP</h3>
        <div className="form-grid">
          <StockAutocomplete value={plan.code || plan.company} stocks={stocks} onQueryChange={typeStock} onSelect={chooseStock} />
          <Field label="Akun trading">
            <select value={shownAccountId} onChange={(event) => chooseAccount(event.target.value)}>
              {accountOptions.map((option) => (
                <option key={option.id} value={option.id}>
                  {option.name} · {option.brokerName}
                </option>
              ))}
            </select>
          </Field>
          <Field label="Tanggal plan">
            <input type="date" value={plan.planDate} onChange={(event) => edit({ planDate: event.target.value })} />
          </Field>
          <Field label="Expiry opsional">
            <input
              type="date"
              value={plan.expiryDate ?? ""}
              onChange={(event) => edit({ expiryDate: event.target.value === "" ? null : event.target.value })}
            />
          </Field>
          <Field label="Gaya trading">
            <select value={plan.styleId} onChange={(event) => chooseStyle(event.target.value)}>
              <option value="">Pilih gaya...</option>
              {styles.map((style) => (
                <option key={style.id} value={style.id}>
                  {style.name}
                </option>
              ))}
            </select>
          </Field>
          <Field label="Setup / metode *" missing={isBlank(plan.setup)}>
            <select value={plan.setupId} onChange={(event) => chooseSetup(event.target.value)}>
              <option value="">Pilih setup...</option>
              {setups.map((setup) => (
                <option key={setup.id} value={setup.id}>
                  {setup.name}
                </option>
              ))}
            </select>
          </Field>
          <Field label="Horizon">
            <select value={plan.horizon} onChange={(event) => edit({ horizon: event.target.value as PlanHorizon })}>
              {HORIZONS.map((horizon) => (
                <option key={horizon.value} value={horizon.value}>
                  {horizon.label}
                </option>
              ))}
            </select>
          </Field>
          <Field label="Kondisi market *" missing={isBlank(plan.marketCondition)}>
            <select value={plan.marketCondition} onChange={(event) => edit({ marketCondition: event.target.value })}>
              <option value="">Pilih kondisi...</option>
              {MARKET_CONDITIONS.map((condition) => (
                <option key={condition} value={condition}>
                  {condition}
                </option>
              ))}
            </select>
          </Field>
        </div>
        <div className="plan-notes">
          <Field label="Thesis *" missing={isBlank(plan.thesis)}>
            <textarea
              placeholder="Mengapa saham ini layak direncanakan?"
              value={plan.thesis}
              onChange={(event) => edit({ thesis: event.target.value })}
            />
          </Field>
          <Field label="Katalis">
            <input
              placeholder="Earnings, corporate action, sektor, makro..."
              value={plan.catalysts}
              onChange={(event) => edit({ catalysts: event.target.value })}
            />
          </Field>
        </div>

        <h3 className="form-section-title">LEVEL HARGA</h3>
        <div className="form-grid">
          <Field label="Entry bawah *" missing={unset(plan.entryLow)}>
            <input type="number" min={0} value={numberText(plan.entryLow)} onChange={(event) => numberField("entryLow", event.target.value)} />
          </Field>
          <Field label="Entry atas *" missing={unset(plan.entryHigh)}>
            <input type="number" min={0} value={numberText(plan.entryHigh)} onChange={(event) => numberField("entryHigh", event.target.value)} />
          </Field>
          <Field label="Stop loss / invalidasi *" missing={unset(plan.stopLoss)}>
            <input type="number" min={0} value={numberText(plan.stopLoss)} onChange={(event) => numberField("stopLoss", event.target.value)} />
          </Field>
        </div>
        <div className="levels-grid">
          <PriceLevelGroup label="Support" values={plan.supports} onChange={(supports) => edit({ supports })} />
          <PriceLevelGroup label="Resistance" values={plan.resistances} onChange={(resistances) => edit({ resistances })} />
          <PriceLevelGroup label="Take Profit" values={plan.targets} requiredFirst highlightFirst onChange={(targets) => edit({ targets })} />
        </div>

        <h3 className="form-section-title">RISIKO &amp; UKURAN POSISI</h3>
        <div className="form-grid plan-risk-grid">
          <Field label="Risiko maksimum (% dari modal) *" missing={unset(plan.riskPct)}>
            <span className="percent-input">
              <input type="number" min={0.1} step={0.1} value={numberText(plan.riskPct)} onChange={(event) => numberField("riskPct", event.target.value)} />
            </span>
          </Field>
          <Field label="Max cut loss (% kerugian)">
            <span className="percent-input">
              <input
                type="number"
                min={0}
                step={0.1}
                value={numberText(plan.maxCutLossPct)}
                onChange={(event) => numberField("maxCutLossPct", event.target.value)}
              />
            </span>
          </Field>
          <Field label="Trailing stop (% dari harga tertinggi)">
            <span className="percent-input">
              <input
                type="number"
                min={0}
                step={0.1}
                value={numberText(plan.trailingStopPct)}
                onChange={(event) => numberField("trailingStopPct", event.target.value)}
              />
            </span>
          </Field>
          <Field label="Rencana lot">
            <input
              type="number"
              min={0}
              max={sizing.recommendedLots > 0 ? sizing.recommendedLots : undefined}
              value={plan.plannedLots === 0 ? "" : numberText(plan.plannedLots)}
              onChange={(event) => edit({ plannedLots: Number(event.target.value) })}
            />
          </Field>
        </div>

        <div className="sizing-grid" aria-label="Ukuran posisi">
          <SizingCell label="Batas risiko" value={formatRupiah(sizing.riskBudget)} />
          <SizingCell label="Rekomendasi lot" value={`${formatNumber(sizing.recommendedLots)} lot`} />
          <SizingCell label="Nilai posisi" value={formatRupiah(sizing.positionValue)} />
          <SizingCell label="Modal terpakai" value={`${formatNumber(sizing.capitalPct, 1)}%`} />
          <SizingCell label="Estimasi risiko" value={formatRupiah(sizing.estimatedRisk)} />
          {sizing.targetMetrics.map(
            (metric, index) =>
              metric !== null && <SizingCell key={index} label={`R:R TP${index + 1}`} value={`${formatNumber(metric.riskReward, 2)}x`} />,
          )}
        </div>
        {sizing.exceedsRisk && <p className="warning">Rencana lot melebihi rekomendasi batas risiko.</p>}
        <DisciplineWarningPanel warnings={warnings} note={PLAN_WARNING_NOTE} />
        {readyMessages.length > 0 && (
          <div className="validation-summary" role="alert">
            {readyMessages.map((message) => (
              <div key={message}>{message}</div>
            ))}
          </div>
        )}

        <footer>
          <button type="button" className="secondary" onClick={onClose}>
            Batal
          </button>
          <button type="button" className="secondary" onClick={() => save("DRAFT")}>
            <Save size={15} /> Simpan Draft
          </button>
          <button type="button" onClick={() => save("READY")}>
            <CalendarClock size={15} /> Tandai Ready
          </button>
        </footer>
      </section>
    </div>
  );
}

function SizingCell({ label, value }: { label: string; value: string }) {
  return (
    <div>
      <small>{label}</small>
      <b>{value}</b>
    </div>
  );
}
