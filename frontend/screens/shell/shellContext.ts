// What the shell's hooks produce, composed by `AppShell` and handed to each
// entry of PAGES and MODALS. An entry picks from it the props its component
// declares; components never receive this object itself.
import type { PositionSummary } from "../../logic/positions";
import type { JournalDocument, JournalSettings, PersonalRule, SystemDiscipline, TradingPlan } from "../../logic/types";
import type { PageId } from "./navigation";
import type { JournalFilters } from "./useJournalFilters";
import type { JournalChange } from "./useJournalStore";
import type { Onboarding } from "./useOnboarding";
import type { ReportFilterState } from "./useReportFilter";
import type { TradeModals } from "./useTradeModals";

/** The update properties built on `updateJournal`; every change of the document passes through one of them. */
export interface JournalEdits {
  updateJournal(change: JournalChange): boolean;
  replaceData(document: JournalDocument): void;
  updateSettings(settings: JournalSettings): void;
  updatePlans(plans: TradingPlan[]): void;
  updateRules(rules: PersonalRule[]): void;
  updateSystemDisciplines(disciplines: SystemDiscipline[]): void;
}

export interface ShellContext {
  /** The document as shown. */
  data: JournalDocument;
  edits: JournalEdits;
  navigate(page: PageId): void;
  trades: TradeModals;
  journalFilters: JournalFilters;
  /** `summarizePositions` over the document's trades. */
  positions: PositionSummary[];
  reports: ReportFilterState;
  onboarding: Pick<Onboarding, "helpFocusToken" | "accountFocusToken">;
}
