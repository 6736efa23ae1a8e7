// The BUY side of a trade: a new trade, a plan's trade, an additional BUY of
// a position, or a correction of a stored OPEN trade without SELLs.
import { useMemo, useState } from "react";
import { Save } from "lucide-react";
import { applyAccount, resolveAccount } from "../../logic/accounts";
import { checkTradeDisciplineWith, gatherDisciplineFacts, applicableRules } from "../../logic/discipline";
import { formatDesStatus } from "../../logic/format";
import { nowTimestamp } from "../../logic/ids";
import {
  accountChoices,
  buyFeeEstimate,
  buyTradeToSave,
  initialBuyFeeEntered,
  numberOfText,
  numberText,
  optionalNumberOfText,
  shariaWarningOn,
  withStockEntry,
  withStockQuery,
} from "../../logic/tradeForms";
import type {
  JournalSettings,
  PersonalRule,
  StockMasterEntry,
  SystemDiscipline,
  Trade,
  TradeSetup,
  TradingAccount,
  TradingStyle,
} from "../../logic/types";
import { validateBuyTrade } from "../../logic/validation";
import { DisciplineWarningPanel } from "../widgets/DisciplineWarningPanel";
import { BuyAwarenessPanel } from "./BuyAwarenessPanel";
import { FeeField } from "./FeeField";
import { ModalFrame } from "./ModalFrame";
import { NumberField } from "./NumberField";
import { PlanLockedStock } from "./PlanLockedStock";
import { RuleReminder } from "./RuleReminder";
import { StockAutocomplete } from "./StockAutocomplete";
import { ValidationSummary } from "./ValidationSummary";

export interface TradeFormProps {
  value: Trade;
  settings: JournalSettings;
  accounts: readonly TradingAccount[];
  stocks: readonly StockMasterEntry[];
  styles: readonly TradingStyle[];
  setups: readonly TradeSetup[];
  rules: readonly PersonalRule[];
  systemDisciplines: readonly SystemDiscipline[];
  trades: readonly Trade[];
  onClose(): void;
  onSave(trade: Trade): void;
}

/** The number fields as typed, so a half-typed number is not rewritten under the cursor. */
interface NumberTexts {
  lots: string;
  buyPrice: string;
  fee: string;
  stopLoss: string;
  targetPrice: string;
}

export function TradeForm({
  value,
  settings,
  accounts,
  stocks,
  styles,
  setups,
  rules,
  systemDisciplines,
  trades,
  onClose,
  onSave,
}: TradeFormProps) {
  const [trade, setTrade] = useState(value);
  const [feeEntered, setFeeEntered] = useState(() => initialBuyFeeEntered(value, trades));
  // Presses of the save button; from the first one on, the messages are shown.
  const [saveAttempts, setSaveAttempts] = useState(0);
  const [texts, setTexts] = useState<NumberTexts>(() => ({
    lots: numberText(value.lots),
    buyPrice: numberText(value.buyPrice, true),
    fee: numberText(value.buyFeeAmount),
    stopLoss: numberText(value.stopLoss),
    targetPrice: numberText(value.targetPrice),
  }));
  const planLocked = !!value.linkedPlanId;

  const account = resolveAccount(accounts, trade.accountId, settings);
  const estimate = buyFeeEstimate(trade, account);
  const effectiveFee = feeEntered ? trade.buyFeeAmount : estimate;
  const messages = validateBuyTrade(trade, settings);
  const facts = useMemo(() => gatherDisciplineFacts(trades), [trades]);
  const warnings = checkTradeDisciplineWith(systemDisciplines, { ...trade, buyFeeAmount: effectiveFee }, facts, settings, account);
  const ruleList = applicableRules(rules, trade.styleId, trade.code);
  const choices = accountChoices(accounts, trade.accountId);

  const change = (changes: Partial<Trade>) => setTrade((current) => ({ ...current, ...changes }));
  const typeNumber = (key: keyof NumberTexts, text: string, changes: Partial<Trade>) => {
    setTexts((current) => ({ ...current, [key]: text }));
    change(changes);
  };
  const takeEstimate = () => {
    setFeeEntered(true);
    setTexts((current) => ({ ...current, fee: String(estimate) }));
    change({ buyFeeAmount: estimate });
  };
  const save = () => {
    setSaveAttempts((count) => count + 1);
    if (messages.length > 0) return;
    onSave(buyTradeToSave(trade, effectiveFee, nowTimestamp()));
  };

  return (
    <ModalFrame
      eyebrow="INPUT TRADE"
      title={value.code ? `Edit ${value.code}` : "Catat Trade Baru"}
      onClose={onClose}
      onSubmit={save}
      footer={
        <>
          <span className="required-note">* Alasan dan kondisi market wajib. Emosi mengikuti Pengaturan.</span>
          <button type="button" className="secondary" onClick={onClose}>
            Batal
          </button>
          <button type="submit">
            <Save size={15} /> Simpan Trade
          </button>
        </>
      }
    >
      {shariaWarningOn(settings, trade.desStatus) && (
        <div className="warning">
          Saham ini berstatus {formatDesStatus(trade.desStatus)} pada snapshot DES. Trade tetap dapat disimpan.
        </div>
      )}
      <div className="form-section-title">BUY / POSISI MASUK</div>
      {planLocked && <PlanLockedStock trade={trade} />}
      <div className="form-grid">
        <label>
          Tanggal beli
          <input type="date" value={trade.buyDate} onChange={(event) => change({ buyDate: event.target.value })} />
        </label>
        {planLocked ? (
          <label>
            Kode saham
            <input value={trade.code} readOnly />
          </label>
        ) : (
          <StockAutocomplete
            value={trade.code || trade.company}
            stocks={stocks}
            onQueryChange={(text) => setTrade((current) => withStockQuery(current, text))}
            onSelect={(entry) => setTrade((current) => withStockEntry(current, entry))}
          />
        )}
        <label>
          Akun trading
          <select
            value={trade.accountId}
            disabled={planLocked || trade.sellExecutions.length > 0}
            onChange={(event) => setTrade((current) => applyAccount(current, resolveAccount(accounts, event.target.value, settings)))}
          >
            {choices.map((choice) => (
              <option key={choice.id} value={choice.id}>
                {choice.name} · {choice.brokerName}
              </option>
            ))}
          </select>
        </label>
        <label>
          Nama perusahaan
          <input value={trade.company} readOnly={planLocked} onChange={(event) => change({ company: event.target.value })} />
        </label>
        <NumberField label="Jumlah lot *" text={texts.lots} min={1} onType={(text) => typeNumber("lots", text, { lots: numberOfText(text) })} />
        <NumberField label="Harga beli *" text={texts.buyPrice} min={0} onType={(text) => typeNumber("buyPrice", text, { buyPrice: numberOfText(text) })} />
        <label>
          Broker
          <input value={trade.brokerName} readOnly />
        </label>
        <FeeField
          label="Fee beli aktual (Rp)"
          text={feeEntered ? texts.fee : numberText(estimate, true)}
          accountName={account.name}
          feePct={account.buyFeePct}
          estimate={estimate}
          onType={(text) => {
            setFeeEntered(true);
            typeNumber("fee", text, { buyFeeAmount: numberOfText(text) });
          }}
          onUseEstimate={takeEstimate}
        />
        <NumberField label="Stop loss" text={texts.stopLoss} min={0} onType={(text) => typeNumber("stopLoss", text, { stopLoss: optionalNumberOfText(text) })} />
        <NumberField label="Target harga" text={texts.targetPrice} min={0} onType={(text) => typeNumber("targetPrice", text, { targetPrice: optionalNumberOfText(text) })} />
        <label>
          Status DES
          <input value={formatDesStatus(trade.desStatus)} readOnly />
        </label>
        <label>
          Indeks
          <input value={trade.indices.length > 0 ? trade.indices.join(", ") : "-"} readOnly />
        </label>
      </div>
      <BuyAwarenessPanel trade={trade} settings={settings} styles={styles} setups={setups} onChange={change} />
      <RuleReminder rules={ruleList} />
      <DisciplineWarningPanel warnings={warnings} />
      {saveAttempts > 0 && <ValidationSummary messages={messages} revealToken={saveAttempts} />}
    </ModalFrame>
  );
}
