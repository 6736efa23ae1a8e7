// The working area once the journal is open: sidebar, the chosen page, the
// modals, the save toast and the first-run dialog. Each concern lives in its
// own hook; this component composes them into the `ShellContext` that the
// entries of PAGES and MODALS read.
import { Fragment, useCallback, useLayoutEffect, useMemo, useState } from "react";
import { summarizePositions } from "../../logic/positions";
import type { JournalDocument } from "../../logic/types";
import { OnboardingDialog } from "../onboarding/OnboardingDialog";
import { AuthCard } from "../gate/AuthCard";
import { AuthError } from "../gate/AuthError";
import type { PageId } from "./navigation";
import { MODALS } from "./modals";
import { PAGES } from "./pages";
import { SaveToast } from "./SaveToast";
import type { JournalEdits, ShellContext } from "./shellContext";
import { Sidebar } from "./Sidebar";
import { useJournalFilters } from "./useJournalFilters";
import { useJournalStore } from "./useJournalStore";
import { useOnboarding } from "./useOnboarding";
import { useReportFilter } from "./useReportFilter";
import { useTradeModals } from "./useTradeModals";

export function AppShell({ onLocked }: { onLocked: () => void }) {
  const store = useJournalStore(onLocked);
  const { journal, loaded, updateJournal } = store;
  const [activePage, setActivePage] = useState<PageId>("dashboard");
  // Another page starts at its top, not where the last one was scrolled to. A
  // layout effect, so that a page's own scroll on arrival (the first-run
  // dialog's target section) still wins.
  useLayoutEffect(() => {
    window.scrollTo(0, 0);
  }, [activePage]);

  const trades = useTradeModals(store, setActivePage);
  const journalFilters = useJournalFilters(journal.trades, setActivePage);
  const reports = useReportFilter(journal.trades);
  const onboarding = useOnboarding(store, setActivePage);
  const positions = useMemo(() => summarizePositions(journal.trades), [journal.trades]);
  const edits = useJournalEdits(updateJournal);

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

  const context: ShellContext = {
    data: journal,
    edits,
    navigate: setActivePage,
    trades,
    journalFilters,
    positions,
    reports,
    onboarding: { helpFocusToken: onboarding.helpFocusToken, accountFocusToken: onboarding.accountFocusToken },
  };

  return (
    <div className="app-shell">
      <Sidebar activePage={activePage} onNavigate={setActivePage} onLock={() => void store.lockNow()} />
      <main>{PAGES[activePage](context)}</main>
      {onboarding.open && (
        <OnboardingDialog
          onHelp={() => onboarding.complete("help")}
          onSettings={() => onboarding.complete("settings")}
          onLater={onboarding.later}
        />
      )}
      {MODALS.map((draw, index) => (
        <Fragment key={index}>{draw(context)}</Fragment>
      ))}
      <SaveToast status={store.saveStatus} />
    </div>
  );
}

function useJournalEdits(updateJournal: JournalEdits["updateJournal"]): JournalEdits {
  const replace = useCallback(
    <K extends keyof JournalDocument>(key: K, value: JournalDocument[K]) => {
      updateJournal((document) => ({ ...document, [key]: value }));
    },
    [updateJournal],
  );
  return useMemo(
    () => ({
      updateJournal,
      replaceData: (document) => updateJournal(() => document),
      updateSettings: (next) => replace("settings", next),
      updatePlans: (plans) => replace("tradingPlans", plans),
      updateRules: (rules) => replace("rules", rules),
      updateSystemDisciplines: (disciplines) => replace("systemDisciplines", disciplines),
    }),
    [updateJournal, replace],
  );
}
