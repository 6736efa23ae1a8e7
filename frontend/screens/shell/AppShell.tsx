// The working area once the journal is open: sidebar, the chosen page, the
// modals, the save toast and the first-run dialog.
import { Fragment, useCallback, useEffect, useMemo, useRef, useState } from "react";
import { createTrade } from "../../logic/trade";
import { resolveAccount } from "../../logic/accounts";
import { DEFAULT_REPORT_FILTER } from "../../logic/catalogues";
import { newId, nowTimestamp, todayIsoDate } from "../../logic/ids";
import { createTradeFromPlan, deletePlan, deleteTrade, markPlanExecuted } from "../../logic/plans";
import { allocateFifoSell, summarizePositions, type PositionSummary } from "../../logic/positions";
import { removeSellExecution } from "../../logic/trade";
import type { ReportFilter, SellExecution, Trade, TradingPlan } from "../../logic/types";
import { sameTicker } from "../../logic/values";
import { useAppDialog } from "../dialog/AppDialogProvider";
import { OnboardingDialog } from "../onboarding/OnboardingDialog";
import { AuthCard } from "../gate/AuthCard";
import { AuthError } from "../gate/AuthError";
import { filterJournalTrades, filterReportTrades, type JournalStatusFilter } from "./filters";
import type { PageId } from "./navigation";
import { completeOnboardingSettings, ONBOARDING_FOCUS_DELAY_MS, shouldOpenOnboarding, snoozeOnboardingSettings } from "./onboarding";
import { MODALS } from "./modals";
import { PAGES } from "./pages";
import { SaveToast } from "./SaveToast";
import type { ShellModel } from "./shellModel";
import { Sidebar } from "./Sidebar";
import { useJournalStore, type JournalChange } from "./useJournalStore";

const PLAN_MISMATCH_TITLE = "Eksekusi Plan Tidak Valid";

export function AppShell({ onLocked }: { onLocked: () => void }) {
  const dialog = useAppDialog();
  const store = useJournalStore(onLocked);
  const { journal, loaded, updateJournal } = store;

  const [activePage, setActivePage] = useState<PageId>("dashboard");
  const [formTrade, setFormTrade] = useState<Trade | null>(null);
  const [executingPlanId, setExecutingPlanId] = useState<string | null>(null);
  const [sellTrade, setSellTrade] = useState<Trade | null>(null);
  const [editingExecution, setEditingExecution] = useState<SellExecution | null>(null);
  const [positionToSell, setPositionToSell] = useState<PositionSummary | null>(null);
  const [historyTrade, setHistoryTrade] = useState<Trade | null>(null);
  const [evaluationTrade, setEvaluationTrade] = useState<Trade | null>(null);
  const [journalSearch, setJournalSearch] = useState("");
  const [journalStatusFilter, setJournalStatusFilter] = useState<JournalStatusFilter>("ALL");
  const [pendingEvaluationOnly, setPendingEvaluationOnly] = useState(false);
  const [reportFilter, setReportFilter] = useState<ReportFilter>(DEFAULT_REPORT_FILTER);
  const [helpFocusToken, setHelpFocusToken] = useState(0);
  const [accountFocusToken, setAccountFocusToken] = useState(0);
  const [onboardingOpen, setOnboardingOpen] = useState(false);
  const focusTimer = useRef<ReturnType<typeof setTimeout>>(undefined);

  useEffect(() => () => clearTimeout(focusTimer.current), []);

  const { trades, tradingPlans, settings } = journal;
  const { onboardingCompletedAt, onboardingSnoozedUntil } = settings;
  useEffect(() => {
    if (loaded && !onboardingOpen && shouldOpenOnboarding(journal, Date.now())) setOnboardingOpen(true);
    // Watched values only: a snooze that runs out while the shell is open counts at the next unlock.
  }, [trades.length, tradingPlans.length, onboardingCompletedAt, onboardingSnoozedUntil, loaded, onboardingOpen]);

  const journalTrades = useMemo(
    () => filterJournalTrades(trades, journalSearch, journalStatusFilter, pendingEvaluationOnly),
    [trades, journalSearch, journalStatusFilter, pendingEvaluationOnly],
  );
  const reportTrades = useMemo(() => filterReportTrades(trades, reportFilter), [trades, reportFilter]);
  const positions = useMemo(() => summarizePositions(trades), [trades]);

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
    const current = store.currentJournal();
    if (trade.linkedPlanId) {
      const plan = current.tradingPlans.find((candidate) => candidate.id === trade.linkedPlanId);
      if (plan === undefined || !sameTicker(plan.code, trade.code)) {
        refusePlanTrade("Trade harus menggunakan saham yang sama dengan Trading Plan.");
        return;
      }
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
    if (answer === "plan") setActivePage("plans");
    if (answer === "trade") {
      const { settings: current, accounts } = journal;
      setFormTrade(createTrade(current, resolveAccount(accounts, current.defaultAccountId, current)));
    }
  };

  const confirmDanger = (title: string, message: string, confirmLabel: string) =>
    dialog.confirm({ title, message, kind: "danger", confirmLabel, cancelLabel: "Batal" });

  /** A deletion: asks first; a refusal changes nothing. */
  const deleteAfterConfirm = async (title: string, message: string, change: JournalChange) => {
    if (await confirmDanger(title, message, "Hapus")) updateJournal(change);
  };

  const showJournal = (status: JournalStatusFilter, pendingOnly: boolean) => {
    setActivePage("journal");
    setJournalStatusFilter(status);
    setPendingEvaluationOnly(pendingOnly);
    setJournalSearch("");
  };

  const completeOnboarding = (page: "help" | "settings") => {
    setOnboardingOpen(false);
    setActivePage(page);
    updateJournal((document) => ({ ...document, settings: completeOnboardingSettings(document.settings, Date.now()) }));
    clearTimeout(focusTimer.current);
    focusTimer.current = setTimeout(
      () => (page === "help" ? setHelpFocusToken((token) => token + 1) : setAccountFocusToken((token) => token + 1)),
      ONBOARDING_FOCUS_DELAY_MS,
    );
  };

  const onboardingLater = (dontShowAgain: boolean) => {
    setOnboardingOpen(false);
    updateJournal((document) => ({
      ...document,
      settings: (dontShowAgain ? completeOnboardingSettings : snoozeOnboardingSettings)(document.settings, Date.now()),
    }));
  };

  const replace = useCallback(<K extends keyof typeof journal>(key: K, value: (typeof journal)[K]) => {
    updateJournal((document) => ({ ...document, [key]: value }));
  }, [updateJournal]);

  const shell: ShellModel = {
    data: journal,
    updateJournal,
    replaceData: (document) => updateJournal(() => document),
    updateSettings: (next) => replace("settings", next),
    updatePlans: (plans) => replace("tradingPlans", plans),
    updateRules: (rules) => replace("rules", rules),
    updateSystemDisciplines: (disciplines) => replace("systemDisciplines", disciplines),
    navigate: setActivePage,
    addTrade: () => void startNewTrade(),
    tradeActions: {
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
    },
    onOpenPositions: () => showJournal("OPEN", false),
    onPendingEvaluations: () => showJournal("CLOSED", true),
    journalTrades,
    journalSearch,
    setJournalSearch,
    journalStatusFilter,
    setJournalStatusFilter: (status) => {
      setJournalStatusFilter(status);
      setPendingEvaluationOnly(false);
    },
    pendingEvaluationOnly,
    setPendingEvaluationOnly,
    positions,
    onBuyPosition: (summary) => {
      const first = summary.trades[0];
      setFormTrade({
        ...createTrade(settings, resolveAccount(journal.accounts, summary.accountId, settings)),
        code: summary.code,
        company: summary.company,
        desStatus: first?.desStatus ?? "UNKNOWN",
        syariahClass: first?.syariahClass ?? "UNKNOWN",
        sector: first?.sector ?? "",
        indices: first?.indices ?? [],
      });
    },
    onSellPosition: setPositionToSell,
    reportFilter,
    setReportFilter,
    reportTrades,
    onExecutePlan: (plan: TradingPlan) => {
      setExecutingPlanId(plan.id);
      setFormTrade(
        createTradeFromPlan(plan, settings, newId(), todayIsoDate(), nowTimestamp(), resolveAccount(journal.accounts, plan.accountId, settings)),
      );
    },
    onDeletePlan: (planId) =>
      void deleteAfterConfirm(
        "Hapus Trading Plan",
        "Hapus Trading Plan ini? Trade yang pernah dibuat tetap disimpan sebagai trade biasa.",
        (document) => deletePlan(document, planId),
      ),
    helpFocusToken,
    accountFocusToken,
    modals: {
      formTrade,
      sellTrade,
      editingExecution,
      positionToSell,
      historyTrade,
      evaluationTrade,
      saveTrade,
      closeTradeForm: () => {
        setFormTrade(null);
        setExecutingPlanId(null);
      },
      closeSellForm: () => {
        setSellTrade(null);
        setEditingExecution(null);
      },
      closePositionSell: () => setPositionToSell(null),
      sellPosition: (summary, sale) => {
        updateJournal((document) => ({
          ...document,
          trades: allocateFifoSell(document.trades, summary, sale, newId, nowTimestamp()),
        }));
        setPositionToSell(null);
      },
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
    },
  };

  if (!loaded) {
    if (store.loadError === "") return <div className="loading">Memuat Corvinalis...</div>;
    return (
      <AuthCard onSubmit={store.retryLoad}>
        <span className="eyebrow">JURNAL</span>
        <h1>Jurnal tidak dapat dimuat</h1>
        <p>Data tersimpan tidak diubah. Coba muat ulang jurnal.</p>
        <AuthError message={store.loadError} />
        <button type="submit">Coba lagi</button>
        <button type="button" className="auth-link" onClick={() => void store.lockNow()}>
          Kunci jurnal
        </button>
      </AuthCard>
    );
  }

  return (
    <div className="app-shell">
      <Sidebar activePage={activePage} onNavigate={setActivePage} onLock={() => void store.lockNow()} />
      <main>{PAGES[activePage](shell)}</main>
      {onboardingOpen && (
        <OnboardingDialog
          onHelp={() => completeOnboarding("help")}
          onSettings={() => completeOnboarding("settings")}
          onLater={onboardingLater}
        />
      )}
      {MODALS.map((draw, index) => (
        <Fragment key={index}>{draw(shell)}</Fragment>
      ))}
      <SaveToast status={store.saveStatus} />
    </div>
  );
}
