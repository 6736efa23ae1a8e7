// The main area's page for each sidebar entry.
//
// How a screen plugs in: replace its entry below. The entry receives the
// shell's `ShellContext` and passes the screen only the props it uses, as the
// screen's own typed props, e.g.
//   plans: (c) => <TradingPlanPage plans={c.data.tradingPlans} onChange={c.edits.updatePlans}
//                                  onExecute={c.trades.executePlan} onDelete={c.trades.deletePlan} ... />
// Screens never receive the context itself. State that several screens share
// gets a hook of its own in AppShell and a member of `ShellContext`.
// Pages still to be built show their heading only.
import type { ReactNode } from "react";
import { DashboardPage } from "../dashboard/DashboardPage";
import { DisciplinePage } from "../discipline/DisciplinePage";
import { HelpPage } from "../help/HelpPage";
import { JournalPage } from "../journal/JournalPage";
import { SettingsPage } from "../settings/SettingsPage";
import { PageHeader } from "../widgets/PageHeader";
import type { PageId } from "./navigation";
import type { ShellContext } from "./shellContext";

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
      onShowAllClosed={() => c.journalFilters.setPendingEvaluationOnly(false)}
      onNewTrade={c.trades.startNewTrade}
      onBuyPosition={c.trades.buyMorePosition}
      onSellPosition={c.trades.openPositionSell}
      {...c.trades.tradeActions}
    />
  ),
  plans: () => <PageHeader eyebrow="DISIPLIN SEBELUM TRADE" title="Trading Plan" />,
  statistics: () => <PageHeader eyebrow="PERFORMA" title="Statistik" />,
  reports: () => <PageHeader eyebrow="ANALISIS" title="Laporan" />,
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
