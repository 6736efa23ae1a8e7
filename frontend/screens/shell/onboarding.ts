// When the first-run dialog opens and how its answers are stored in the settings.
import type { JournalDocument, JournalSettings } from "../../logic/types";

export const ONBOARDING_SNOOZE_MS = 86_400_000;
/** Delay between completing the dialog and signalling the target page. */
export const ONBOARDING_FOCUS_DELAY_MS = 120;

/** An empty journal whose onboarding was never completed and whose snooze (if readable) has run out. */
export function shouldOpenOnboarding(journal: JournalDocument, nowMs: number): boolean {
  const { onboardingCompletedAt, onboardingSnoozedUntil } = journal.settings;
  if (journal.trades.length > 0 || journal.tradingPlans.length > 0) return false;
  if (onboardingCompletedAt) return false;
  if (!onboardingSnoozedUntil) return true;
  const until = Date.parse(onboardingSnoozedUntil);
  return Number.isNaN(until) || until <= nowMs;
}

/** "Buka Bantuan", "Langsung ke Pengaturan", and "Nanti" with "Jangan tampilkan lagi". */
export function completeOnboardingSettings(settings: JournalSettings, nowMs: number): JournalSettings {
  return { ...settings, onboardingCompletedAt: new Date(nowMs).toISOString(), onboardingSnoozedUntil: null };
}

/** "Nanti" without the box: closed for 24 hours. */
export function snoozeOnboardingSettings(settings: JournalSettings, nowMs: number): JournalSettings {
  return { ...settings, onboardingCompletedAt: null, onboardingSnoozedUntil: new Date(nowMs + ONBOARDING_SNOOZE_MS).toISOString() };
}
