// What the shell hands its pages and modals: the document, the update
// properties built on `updateJournal`, the trade actions and the modal state.
import type { PositionSale, PositionSummary } from "../../logic/positions";
import type {
  JournalDocument,
  JournalSettings,
  PersonalRule,
  ReportFilter,
  SellExecution,
  SystemDiscipline,
  Trade,
  TradingPlan,
} from "../../logic/types";
import type { JournalStatusFilter } from "./filters";
import type { PageId } from "./navigation";
import type { JournalChange } from "./useJournalStore";

export interface TradeActions {
  onEdit(trade: Trade): void;
  onCloseTrade(trade: Trade): void;
  onHistory(trade: Trade): void;
  onEvaluate(trade: Trade): void;
  onDelete(tradeId: string): void;
}

export interface ShellModel {
  data: JournalDocument;
  updateJournal(change: JournalChange): boolean;
  replaceData(document: JournalDocument): void;
  updateSettings(settings: JournalSettings): void;
  updatePlans(plans: TradingPlan[]): void;
  updateRules(rules: PersonalRule[]): void;
  updateSystemDisciplines(disciplines: SystemDiscipline[]): void;

  navigate(page: PageId): void;
  addTrade(): void;
  tradeActions: TradeActions;
  onOpenPositions(): void;
  onPendingEvaluations(): void;

  journalTrades: Trade[];
  journalSearch: string;
  setJournalSearch(search: string): void;
  journalStatusFilter: JournalStatusFilter;
  /** Choosing a status turns the pending-evaluation switch off. */
  setJournalStatusFilter(status: JournalStatusFilter): void;
  pendingEvaluationOnly: boolean;
  setPendingEvaluationOnly(on: boolean): void;
  positions: PositionSummary[];
  onBuyPosition(summary: PositionSummary): void;
  onSellPosition(summary: PositionSummary): void;

  reportFilter: ReportFilter;
  setReportFilter(filter: ReportFilter): void;
  reportTrades: Trade[];

  onExecutePlan(plan: TradingPlan): void;
  onDeletePlan(planId: string): void;

  helpFocusToken: number;
  accountFocusToken: number;

  modals: {
    formTrade: Trade | null;
    sellTrade: Trade | null;
    editingExecution: SellExecution | null;
    positionToSell: PositionSummary | null;
    historyTrade: Trade | null;
    evaluationTrade: Trade | null;
    saveTrade(trade: Trade): void;
    closeTradeForm(): void;
    closeSellForm(): void;
    closePositionSell(): void;
    sellPosition(summary: PositionSummary, sale: PositionSale): void;
    closeHistory(): void;
    editExecution(trade: Trade, execution: SellExecution): void;
    deleteExecution(executionId: string): void;
    evaluateFromHistory(trade: Trade): void;
    closeEvaluation(): void;
  };
}
