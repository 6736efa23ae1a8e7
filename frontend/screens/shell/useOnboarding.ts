// The first-run dialog: when it opens, what its answers store, and the focus
// tokens that make Help or Settings show their target section afterwards.
import { useEffect, useRef, useState } from "react";
import type { JournalDocument, JournalSettings } from "../../logic/types";
import type { PageId } from "./navigation";
import { completeOnboardingSettings, ONBOARDING_FOCUS_DELAY_MS, shouldOpenOnboarding, snoozeOnboardingSettings } from "./onboarding";
import type { JournalStore } from "./useJournalStore";

export interface Onboarding {
  open: boolean;
  /** "Buka Bantuan" and "Langsung ke Pengaturan". */
  complete(page: "help" | "settings"): void;
  /** "Nanti", with the state of "Jangan tampilkan lagi". */
  later(dontShowAgain: boolean): void;
  helpFocusToken: number;
  accountFocusToken: number;
}

type StoreAccess = Pick<JournalStore, "journal" | "loaded" | "updateJournal">;

export function useOnboarding({ journal, loaded, updateJournal }: StoreAccess, navigate: (page: PageId) => void): Onboarding {
  const [open, setOpen] = useState(false);
  const [helpFocusToken, setHelpFocusToken] = useState(0);
  const [accountFocusToken, setAccountFocusToken] = useState(0);
  const focusTimer = useRef<ReturnType<typeof setTimeout>>(undefined);
  useEffect(() => () => clearTimeout(focusTimer.current), []);

  const { trades, tradingPlans, settings } = journal;
  const { onboardingCompletedAt, onboardingSnoozedUntil } = settings;
  const document = useRef<JournalDocument>(journal);
  document.current = journal;
  useEffect(() => {
    if (loaded && !open && shouldOpenOnboarding(document.current, Date.now())) setOpen(true);
    // Watched values only: a snooze that runs out while the shell is open counts at the next unlock.
  }, [trades.length, tradingPlans.length, onboardingCompletedAt, onboardingSnoozedUntil, loaded, open]);

  const storeAnswer = (answer: (settings: JournalSettings, nowMs: number) => JournalSettings) => {
    const now = Date.now();
    updateJournal((current) => ({ ...current, settings: answer(current.settings, now) }));
  };

  return {
    open,
    complete: (page) => {
      setOpen(false);
      navigate(page);
      storeAnswer(completeOnboardingSettings);
      clearTimeout(focusTimer.current);
      focusTimer.current = setTimeout(
        () => (page === "help" ? setHelpFocusToken((token) => token + 1) : setAccountFocusToken((token) => token + 1)),
        ONBOARDING_FOCUS_DELAY_MS,
      );
    },
    later: (dontShowAgain) => {
      setOpen(false);
      storeAnswer(dontShowAgain ? completeOnboardingSettings : snoozeOnboardingSettings);
    },
    helpFocusToken,
    accountFocusToken,
  };
}
