// The main area's page for each sidebar entry. Pages still to be built show
// their heading only.
import type { ReactNode } from "react";
import { Plus } from "lucide-react";
import { DisciplinePage } from "../discipline/DisciplinePage";
import { HelpPage } from "../help/HelpPage";
import { SettingsPage } from "../settings/SettingsPage";
import { PageHeader } from "../widgets/PageHeader";
import type { PageId } from "./navigation";
import type { ShellModel } from "./shellModel";

function newTradeButton(shell: ShellModel) {
  return (
    <button type="button" onClick={shell.addTrade}>
      <Plus size={15} /> Trade Baru
    </button>
  );
}

export const PAGES: Record<PageId, (shell: ShellModel) => ReactNode> = {
  dashboard: (shell) => <PageHeader eyebrow="RINGKASAN" title="Dashboard" action={newTradeButton(shell)} />,
  journal: (shell) => <PageHeader eyebrow="JURNAL TRADE" title="Jurnal Trade" action={newTradeButton(shell)} />,
  plans: () => <PageHeader eyebrow="DISIPLIN SEBELUM TRADE" title="Trading Plan" />,
  statistics: () => <PageHeader eyebrow="PERFORMA" title="Statistik" />,
  reports: () => <PageHeader eyebrow="ANALISIS" title="Laporan" />,
  rules: (shell) => (
    <DisciplinePage
      rules={shell.data.rules}
      systemDisciplines={shell.data.systemDisciplines}
      styles={shell.data.tradingStyles}
      updateRules={shell.updateRules}
      updateSystemDisciplines={shell.updateSystemDisciplines}
    />
  ),
  settings: (shell) => (
    <SettingsPage
      data={shell.data}
      updateSettings={shell.updateSettings}
      replaceData={shell.replaceData}
      focusAccountToken={shell.accountFocusToken}
    />
  ),
  help: (shell) => <HelpPage focusStartToken={shell.helpFocusToken} onNavigate={shell.navigate} />,
};
