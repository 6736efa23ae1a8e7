// The sidebar's pages, in order, and the version shown under them.
import { BookOpen, ChartColumn, CircleHelp, FileText, LayoutDashboard, ListChecks, Scale, Settings, type LucideIcon } from "lucide-react";

declare const __APP_VERSION__: string;

/** The application's configured version (the host's CMake project version, given by the build). */
export const APP_VERSION = __APP_VERSION__;

export type PageId = "dashboard" | "journal" | "plans" | "statistics" | "reports" | "rules" | "settings" | "help";

export interface NavItem {
  id: PageId;
  label: string;
  icon: LucideIcon;
}

export const NAV_ITEMS: readonly NavItem[] = [
  { id: "dashboard", label: "Dashboard", icon: LayoutDashboard },
  { id: "journal", label: "Jurnal Trade", icon: BookOpen },
  { id: "plans", label: "Trading Plan", icon: ListChecks },
  { id: "statistics", label: "Statistik", icon: ChartColumn },
  { id: "reports", label: "Laporan", icon: FileText },
  { id: "rules", label: "Disiplin", icon: Scale },
  { id: "settings", label: "Pengaturan", icon: Settings },
  { id: "help", label: "Bantuan", icon: CircleHelp },
];
