// The main area's page for each sidebar entry. Pages still to be built show
// their heading only (Settings also its PIN-change box).
import type { ReactNode } from "react";
import { Plus } from "lucide-react";
import { SecuritySettingsCard } from "../gate/SecuritySettingsCard";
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
  rules: () => <PageHeader eyebrow="DISIPLIN" title="Disiplin" />,
  settings: () => (
    <>
      <PageHeader eyebrow="APPLICATION" title="Pengaturan" />
      <SecuritySettingsCard />
    </>
  ),
  help: () => <PageHeader eyebrow="PANDUAN" title="Bantuan" />,
};
