// The Trading Plan page: every plan as a card with its display status and the
// actions that status allows, and the editor for a new or an edited plan.
import { useMemo, useState } from "react";
import { CalendarClock, Pencil, Play, Plus, Trash2 } from "lucide-react";
import { formatNumber, formatRupiah } from "../../logic/format";
import { nowTimestamp } from "../../logic/ids";
import { defaultAccountOf } from "../../logic/accountEditing";
import {
  computePlanSizing,
  createTradingPlan,
  effectivePlanStatus,
  planAccount,
  planLots,
  plansNewestFirst,
  storePlan,
  withPlanLots,
} from "../../logic/plans";
import type {
  JournalSettings,
  PlanStatus,
  StockMasterEntry,
  SystemDiscipline,
  Trade,
  TradeSetup,
  TradingAccount,
  TradingPlan,
  TradingStyle,
} from "../../logic/types";
import { useAppDialog } from "../dialog/AppDialogProvider";
import { PageHeader } from "../widgets/PageHeader";
import { TradingPlanEditor } from "./TradingPlanEditor";

export interface TradingPlanPageProps {
  plans: readonly TradingPlan[];
  stocks: readonly StockMasterEntry[];
  settings: JournalSettings;
  accounts: readonly TradingAccount[];
  styles: readonly TradingStyle[];
  setups: readonly TradeSetup[];
  trades: readonly Trade[];
  systemDisciplines: readonly SystemDiscipline[];
  onChange(plans: TradingPlan[]): void;
  onExecute(plan: TradingPlan): void;
  onDelete(planId: string): void;
}

export function TradingPlanPage(props: TradingPlanPageProps) {
  const { plans, settings, accounts, onChange, onExecute, onDelete } = props;
  const dialog = useAppDialog();
  const [editing, setEditing] = useState<TradingPlan | null>(null);
  const sorted = useMemo(() => plansNewestFirst(plans), [plans]);

  const newPlan = () => {
    setEditing(createTradingPlan(defaultAccountOf(accounts, settings)));
  };

  const cancelPlan = async (plan: TradingPlan) => {
    const reason = await dialog.prompt({
      title: "Batalkan Trading Plan",
      message: `Tuliskan alasan pembatalan plan ${plan.code}.`,
      confirmLabel: "Batalkan Plan",
      input: { label: "Alasan pembatalan", placeholder: "Contoh: setup tidak lagi valid", required: true },
    });
    if (reason === null || reason.trim() === "") return;
    onChange(storePlan(plans, { ...plan, status: "CANCELLED", cancellationReason: reason.trim(), updatedAt: nowTimestamp() }));
  };

  return (
    <>
      <PageHeader
        eyebrow="DISIPLIN SEBELUM TRADE"
        title="Trading Plan"
        action={
          <button type="button" onClick={newPlan}>
            <Plus size={15} /> Plan Baru
          </button>
        }
      />
      <section className="card">
        {sorted.length === 0 ? (
          <div className="empty">
            <CalendarClock size={34} />
            <h3>Belum ada trading plan</h3>
            <p>Susun setup dan risiko sebelum membuka posisi.</p>
          </div>
        ) : (
          <div className="plan-list">
            {sorted.map((plan) => (
              <PlanCard
                key={plan.id}
                plan={plan}
                settings={settings}
                accounts={accounts}
                onEdit={() => setEditing(plan)}
                onExecute={onExecute}
                onCancel={() => void cancelPlan(plan)}
                onDelete={() => onDelete(plan.id)}
              />
            ))}
          </div>
        )}
      </section>
      {editing !== null && (
        <TradingPlanEditor
          {...props}
          value={editing}
          onClose={() => setEditing(null)}
          onSave={(plan) => {
            onChange(storePlan(plans, plan));
            setEditing(null);
          }}
        />
      )}
    </>
  );
}

interface PlanCardProps {
  plan: TradingPlan;
  settings: JournalSettings;
  accounts: readonly TradingAccount[];
  onEdit(): void;
  onExecute(plan: TradingPlan): void;
  onCancel(): void;
  onDelete(): void;
}

const EDITABLE: readonly PlanStatus[] = ["DRAFT", "READY"];
const CANCELLABLE: readonly PlanStatus[] = ["DRAFT", "READY", "EXPIRED"];

/** A price on the card: "-" when missing or zero. */
function cardPrice(value: number | null): string {
  return value === null || value === 0 || Number.isNaN(value) ? "-" : formatRupiah(value);
}

function PlanCard({ plan, settings, accounts, onEdit, onExecute, onCancel, onDelete }: PlanCardProps) {
  const status = effectivePlanStatus(plan);
  const sizing = computePlanSizing(plan, settings, planAccount(plan, accounts, settings));
  const context = [plan.styleName, plan.setupName || plan.setup].filter((part) => part !== "").join(" · ") || "Draft";
  return (
    <article className="plan-card" aria-label={`Trading Plan ${plan.code}`}>
      <div className="plan-card-head">
        <div>
          <b>{plan.code}</b>
          <small>
            {plan.company || "Saham di luar master"} · {plan.accountName || "Akun utama"}
          </small>
        </div>
        <span className={`plan-status ${status.toLowerCase()}`}>{status}</span>
      </div>
      <div className="plan-levels">
        <div>
          Entry <b>{cardPrice(plan.entryLow)} - {cardPrice(plan.entryHigh)}</b>
        </div>
        <div>
          SL <b>{cardPrice(plan.stopLoss)}</b>
        </div>
        <div>
          TP1 <b>{cardPrice(plan.targets[0])}</b>
        </div>
        <div>
          Lot <b>{formatNumber(planLots(plan, sizing))}</b>
        </div>
      </div>
      <p className="plan-context">
        {context} · {plan.thesis || "Thesis belum diisi"}
      </p>
      <div className="plan-actions">
        {EDITABLE.includes(status) && (
          <button type="button" className="edit-btn" onClick={onEdit}>
            <Pencil size={13} /> Edit
          </button>
        )}
        {status === "READY" && (
          <button type="button" onClick={() => onExecute(withPlanLots(plan, sizing))}>
            <Play size={13} /> Eksekusi BUY
          </button>
        )}
        {CANCELLABLE.includes(status) && (
          <button type="button" className="secondary" onClick={onCancel}>
            Batalkan
          </button>
        )}
        <button type="button" className="icon-btn danger" aria-label={`Hapus plan ${plan.code}`} onClick={onDelete}>
          <Trash2 size={14} />
        </button>
      </div>
    </article>
  );
}
