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
import { Plus } from "lucide-react";
import { DisciplinePage } from "../discipline/DisciplinePage";
import { HelpPage } from "../help/HelpPage";
import { SettingsPage } from "../settings/SettingsPage";
import { PageHeader } from "../widgets/PageHeader";
import type { PageId } from "./navigation";
import type { ShellContext } from "./shellContext";

function NewTradeButton({ onClick }: { onClick(): void }) {
  return (
    <button type="button" onClick={onClick}>
      <Plus size={15} /> Trade Baru
    </button>
  );
}

export const PAGES: Record<PageId, (context: ShellContext) => ReactNode> = {
  dashboard: (c) => (
    <PageHeader eyebrow="RINGKASAN" title="Dashboard" action={<NewTradeButton onClick={c.trades.startNewTrade} />} />
  ),
  journal: (c) => (
    <PageHeader eyebrow="JURNAL TRADE" title="Jurnal Trade" action={<NewTradeButton onClick={c.trades.startNewTrade} />} />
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
