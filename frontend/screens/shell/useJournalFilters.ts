// The journal page's filters (search, status, pending evaluations) and the
// Dashboard's two shortcuts that open the journal page filtered.
import { useMemo, useState } from "react";
import type { Trade } from "../../logic/types";
import { useStableCallbacks } from "../journal/useStableCallbacks";
import { filterJournalTrades, type JournalStatusFilter } from "./filters";
import type { PageId } from "./navigation";

export interface JournalFilters {
  journalTrades: Trade[];
  journalSearch: string;
  setJournalSearch(search: string): void;
  journalStatusFilter: JournalStatusFilter;
  /** Choosing a status turns the pending-evaluation switch off. */
  setJournalStatusFilter(status: JournalStatusFilter): void;
  pendingEvaluationOnly: boolean;
  setPendingEvaluationOnly(on: boolean): void;
  /** The journal page's way back from the pending evaluations to every closed trade. */
  showAllClosed(): void;
  showOpenPositions(): void;
  showPendingEvaluations(): void;
}

export function useJournalFilters(trades: readonly Trade[], navigate: (page: PageId) => void): JournalFilters {
  const [journalSearch, setJournalSearch] = useState("");
  const [journalStatusFilter, setStatus] = useState<JournalStatusFilter>("ALL");
  const [pendingEvaluationOnly, setPendingEvaluationOnly] = useState(false);

  const journalTrades = useMemo(
    () => filterJournalTrades(trades, journalSearch, journalStatusFilter, pendingEvaluationOnly),
    [trades, journalSearch, journalStatusFilter, pendingEvaluationOnly],
  );

  const showJournal = (status: JournalStatusFilter, pendingOnly: boolean) => {
    navigate("journal");
    setStatus(status);
    setPendingEvaluationOnly(pendingOnly);
    setJournalSearch("");
  };

  // Stable, so that the pages given them are not drawn again when a modal opens.
  const actions = useStableCallbacks({
    setJournalStatusFilter: (status: JournalStatusFilter) => {
      setStatus(status);
      setPendingEvaluationOnly(false);
    },
    showAllClosed: () => setPendingEvaluationOnly(false),
    showOpenPositions: () => showJournal("OPEN", false),
    showPendingEvaluations: () => showJournal("CLOSED", true),
  });

  return { journalTrades, journalSearch, setJournalSearch, journalStatusFilter, pendingEvaluationOnly, setPendingEvaluationOnly, ...actions };
}
