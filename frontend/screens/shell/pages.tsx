// The main area's page for each sidebar entry.
//
// How a screen plugs in: replace its entry below. The entry receives the
// shell's `ShellContext` and passes the screen only the props it uses, as the
// screen's own typed props, e.g.
//   plans: (c) => <TradingPlanPage plans={c.data.tradingPlans} onChange={c.edits.updatePlans}
//                                  onExecute={c.trades.executePlan} onDelete={c.trades.deletePlan} ... />
// Screens never receive the context itself. State that several screens share
// gets a hook of its own in AppShell and a member of `ShellContext`.
import { memo, type ReactNode } from "react";
import { exportTradeReportPdf, exportTradesCsv } from "../../bridge/download";
import { DashboardPage as DashboardPageScreen } from "../dashboard/DashboardPage";
import { DisciplinePage as DisciplinePageScreen } from "../discipline/DisciplinePage";
import { HelpPage as HelpPageScreen } from "../help/HelpPage";
import { JournalPage as JournalPageScreen } from "../journal/JournalPage";
import { TradingPlanPage as TradingPlanPageScreen } from "../plans/TradingPlanPage";
import { ReportsPage as ReportsPageScreen } from "../reports/ReportsPage";
import { SettingsPage as SettingsPageScreen } from "../settings/SettingsPage";
import { StatisticsPage as StatisticsPageScreen } from "../statistics/StatisticsPage";
import type { PageId } from "./navigation";
import type { ShellContext } from "./shellContext";

// Memoised: the shell draws again whenever a modal opens or closes, and a page whose props are the same (the
// journal and stable callbacks) is not drawn again behind it.
const DashboardPage = memo(DashboardPageScreen);
const DisciplinePage = memo(DisciplinePageScreen);
const HelpPage = memo(HelpPageScreen);
const JournalPage = memo(JournalPageScreen);
const TradingPlanPage = memo(TradingPlanPageScreen);
const ReportsPage = memo(ReportsPageScreen);
const SettingsPage = memo(SettingsPageScreen);
const StatisticsPage = memo(StatisticsPageScreen);

export const PAGES: Record<PageId, (context: ShellContext) => ReactNode> = {
  dashboard: (c) => (
    <DashboardPage
      data={c.data}
      addTrade={c.trades.startNewTrade}
      onOpenPositions={c.journalFilters.showOpenPositions}
      onPendingEvaluations={c.journalFilters.showPendingEvaluations}
      {...c.trades.tradeActions}
    />
  ),
  journal: (c) => (
    <JournalPage
      trades={c.journalFilters.journalTrades}
      positions={c.positions}
      journalSearch={c.journalFilters.journalSearch}
      onSearchChange={c.journalFilters.setJournalSearch}
      journalStatusFilter={c.journalFilters.journalStatusFilter}
      onStatusFilterChange={c.journalFilters.setJournalStatusFilter}
      pendingEvaluationOnly={c.journalFilters.pendingEvaluationOnly}
      onShowAllClosed={c.journalFilters.showAllClosed}
      onNewTrade={c.trades.startNewTrade}
      onBuyPosition={c.trades.buyMorePosition}
      onSellPosition={c.trades.openPositionSell}
      {...c.trades.tradeActions}
    />
  ),
  plans: (c) => (
    <TradingPlanPage
      plans={c.data.tradingPlans}
      stocks={c.data.stockMaster}
      settings={c.data.settings}
      accounts={c.data.accounts}
      styles={c.data.tradingStyles}
      setups={c.data.tradeSetups}
      trades={c.data.trades}
      systemDisciplines={c.data.systemDisciplines}
      onChange={c.edits.updatePlans}
      onExecute={c.trades.executePlan}
      onDelete={c.trades.deletePlan}
    />
  ),
  statistics: (c) => <StatisticsPage data={c.data} />,
  reports: (c) => (
    <ReportsPage
      filter={c.reports.reportFilter}
      onFilterChange={c.reports.setReportFilter}
      trades={c.reports.reportTrades}
      styles={c.data.tradingStyles}
      setups={c.data.tradeSetups}
      initialCapital={c.data.settings.initialCapital}
      exportCsv={exportTradesCsv}
      exportPdf={exportTradeReportPdf}
      {...c.trades.tradeActions}
    />
  ),
  rules: (c) => (
    <DisciplinePage
      rules={c.data.rules}
      systemDisciplines={c.data.systemDisciplines}
      styles={c.data.tradingStyles}
      updateRules={c.edits.updateRules}
      updateSystemDisciplines={c.edits.updateSystemDisciplines}
    />
  ),
  settings: (c) => (
    <SettingsPage
      data={c.data}
      updateSettings={c.edits.updateSettings}
      replaceData={c.edits.replaceData}
      focusAccountToken={c.onboarding.accountFocusToken}
    />
  ),
  help: (c) => <HelpPage focusStartToken={c.onboarding.helpFocusToken} onNavigate={c.navigate} />,
};
