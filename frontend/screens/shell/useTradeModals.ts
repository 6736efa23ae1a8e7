// The trade modals' state and every trade action that opens, saves or closes
// them: new trade, plan execution, buying more of and selling a position, the
// SELL history and the evaluation, and the confirmed deletions.
import { useState } from "react";
import { resolveAccount } from "../../logic/accounts";
import { newId, nowTimestamp, todayIsoDate } from "../../logic/ids";
import { createTradeFromPlan, deletePlan, deleteTrade, linkedPlanMismatch, markPlanExecuted } from "../../logic/plans";
import { allocateFifoSell, type PositionSale, type PositionSummary } from "../../logic/positions";
import { createTrade, removeSellExecution } from "../../logic/trade";
import type { SellExecution, Trade, TradingPlan } from "../../logic/types";
import { useAppDialog } from "../dialog/AppDialogProvider";
import { useStableCallbacks } from "../journal/useStableCallbacks";
import type { PageId } from "./navigation";
import type { JournalChange, JournalStore } from "./useJournalStore";

const PLAN_MISMATCH_TITLE = "Eksekusi Plan Tidak Valid";

/** What the Dashboard, the journal table and the Reports table do with one trade. */
export interface TradeActions {
  onEdit(trade: Trade): void;
  onCloseTrade(trade: Trade): void;
  onHistory(trade: Trade): void;
  onEvaluate(trade: Trade): void;
  onDelete(tradeId: string): void;
}

/** Each modal is shown while its value is set. */
export interface TradeModalState {
  formTrade: Trade | null;
  sellTrade: Trade | null;
  editingExecution: SellExecution | null;
  positionToSell: PositionSummary | null;
  historyTrade: Trade | null;
  evaluationTrade: Trade | null;
}

export interface TradeModals extends TradeModalState {
  tradeActions: TradeActions;
  /** "Trade Baru": asks first whether to make a plan instead. */
  startNewTrade(): void;
  saveTrade(trade: Trade): void;
  executePlan(plan: TradingPlan): void;
  deletePlan(planId: string): void;
  buyMorePosition(summary: PositionSummary): void;
  openPositionSell(summary: PositionSummary): void;
  sellPosition(summary: PositionSummary, sale: PositionSale): void;
  closeTradeForm(): void;
  closeSellForm(): void;
  closePositionSell(): void;
  closeHistory(): void;
  editExecution(trade: Trade, execution: SellExecution): void;
  deleteExecution(executionId: string): void;
  evaluateFromHistory(trade: Trade): void;
  closeEvaluation(): void;
}

type StoreAccess = Pick<JournalStore, "currentJournal" | "updateJournal">;

export function useTradeModals(store: StoreAccess, navigate: (page: PageId) => void): TradeModals {
  const dialog = useAppDialog();
  const { currentJournal, updateJournal } = store;
  const [formTrade, setFormTrade] = useState<Trade | null>(null);
  const [executingPlanId, setExecutingPlanId] = useState<string | null>(null);
  const [sellTrade, setSellTrade] = useState<Trade | null>(null);
  const [editingExecution, setEditingExecution] = useState<SellExecution | null>(null);
  const [positionToSell, setPositionToSell] = useState<PositionSummary | null>(null);
  const [historyTrade, setHistoryTrade] = useState<Trade | null>(null);
  const [evaluationTrade, setEvaluationTrade] = useState<Trade | null>(null);

  const clearModals = () => {
    setFormTrade(null);
    setExecutingPlanId(null);
    setSellTrade(null);
    setPositionToSell(null);
    setEditingExecution(null);
    setHistoryTrade(null);
    setEvaluationTrade(null);
  };

  const refusePlanTrade = (message: string) => void dialog.alert({ title: PLAN_MISMATCH_TITLE, message, kind: "danger" });

  const saveTrade = (trade: Trade) => {
    const current = currentJournal();
    const mismatch = linkedPlanMismatch(trade, current.tradingPlans);
    if (mismatch !== null) {
      refusePlanTrade(mismatch);
      return;
    }
    const planId = executingPlanId ?? trade.linkedPlanId;
    let tradingPlansNext = current.tradingPlans;
    if (planId) {
      const marked = markPlanExecuted(current.tradingPlans, planId, trade, nowTimestamp());
      if (!marked.ok) {
        refusePlanTrade(marked.error);
        return;
      }
      tradingPlansNext = marked.plans;
    }
    updateJournal((document) => {
      const exists = document.trades.some((candidate) => candidate.id === trade.id);
      const tradesNext = exists
        ? document.trades.map((candidate) => (candidate.id === trade.id ? trade : candidate))
        : [trade, ...document.trades];
      return { ...document, trades: tradesNext, tradingPlans: planId ? tradingPlansNext : document.tradingPlans };
    });
    clearModals();
  };

  const startNewTrade = async () => {
    const answer = await dialog.choice({
      title: "Trade Tanpa Trading Plan",
      kind: "warning",
      message:
        "Anda akan membuat trade langsung tanpa Trading Plan. Untuk menjaga disiplin, sebaiknya buat plan terlebih dahulu. Apa yang ingin dilakukan?",
      actions: [
        { value: "plan", label: "Buat Plan" },
        { value: "trade", label: "Lanjut Trade", variant: "secondary" },
        { value: "close", label: "Tutup", variant: "secondary" },
      ],
    });
    if (answer === "plan") navigate("plans");
    if (answer === "trade") {
      const { settings, accounts } = currentJournal();
      setFormTrade(createTrade(settings, resolveAccount(accounts, settings.defaultAccountId, settings)));
    }
  };

  const confirmDanger = (title: string, message: string, confirmLabel: string) =>
    dialog.confirm({ title, message, kind: "danger", confirmLabel, cancelLabel: "Batal" });

  /** A deletion: asks first; a refusal changes nothing. */
  const deleteAfterConfirm = async (title: string, message: string, change: JournalChange) => {
    if (await confirmDanger(title, message, "Hapus")) updateJournal(change);
  };

  // The actions keep their identity across renders, so that opening a modal does not draw the page behind it again.
  const tradeActions = useStableCallbacks<TradeActions>({
    onEdit: setFormTrade,
    onCloseTrade: (trade) => {
      setEditingExecution(null);
      setSellTrade(trade);
    },
    onHistory: setHistoryTrade,
    onEvaluate: setEvaluationTrade,
    onDelete: (tradeId) =>
      void deleteAfterConfirm(
        "Hapus Trade",
        "Hapus trade ini secara permanen? Trading Plan yang tertaut akan kembali berstatus READY.",
        (document) => deleteTrade(document, tradeId),
      ),
  });
  const actions = useStableCallbacks<Omit<TradeModals, keyof TradeModalState | "tradeActions">>({
    startNewTrade: () => void startNewTrade(),
    saveTrade,
    executePlan: (plan) => {
      const { settings, accounts } = currentJournal();
      setExecutingPlanId(plan.id);
      setFormTrade(
        createTradeFromPlan(plan, settings, newId(), todayIsoDate(), nowTimestamp(), resolveAccount(accounts, plan.accountId, settings)),
      );
    },
    deletePlan: (planId) =>
      void deleteAfterConfirm(
        "Hapus Trading Plan",
        "Hapus Trading Plan ini? Trade yang pernah dibuat tetap disimpan sebagai trade biasa.",
        (document) => deletePlan(document, planId),
      ),
    buyMorePosition: (summary) => {
      const { settings, accounts } = currentJournal();
      // The summary lists the position's trades oldest first.
      const first = summary.trades[0];
      setFormTrade({
        ...createTrade(settings, resolveAccount(accounts, summary.accountId, settings)),
        code: summary.code,
        company: summary.company,
        desStatus: first?.desStatus ?? "UNKNOWN",
        syariahClass: first?.syariahClass ?? "UNKNOWN",
        sector: first?.sector ?? "",
        indices: first?.indices ?? [],
      });
    },
    openPositionSell: setPositionToSell,
    sellPosition: (summary, sale) => {
      updateJournal((document) => ({
        ...document,
        trades: allocateFifoSell(document.trades, summary, sale, newId, nowTimestamp()),
      }));
      setPositionToSell(null);
    },
    closeTradeForm: () => {
      setFormTrade(null);
      setExecutingPlanId(null);
    },
    closeSellForm: () => {
      setSellTrade(null);
      setEditingExecution(null);
    },
    closePositionSell: () => setPositionToSell(null),
    closeHistory: () => setHistoryTrade(null),
    editExecution: (trade, execution) => {
      setHistoryTrade(null);
      setEditingExecution(execution);
      setSellTrade(trade);
    },
    deleteExecution: async (executionId) => {
      // Works on the trade as it was when the history was opened.
      const trade = historyTrade;
      if (trade === null) return;
      const confirmed = await confirmDanger(
        "Hapus Transaksi SELL",
        "Hapus transaksi SELL ini? Sisa lot dan realized P&L akan dihitung ulang.",
        "Hapus SELL",
      );
      if (!confirmed) return;
      saveTrade(removeSellExecution(trade, executionId));
      setHistoryTrade(null);
    },
    evaluateFromHistory: (trade) => {
      setHistoryTrade(null);
      setEvaluationTrade(trade);
    },
    closeEvaluation: () => setEvaluationTrade(null),
  });

  return { formTrade, sellTrade, editingExecution, positionToSell, historyTrade, evaluationTrade, tradeActions, ...actions };
}
