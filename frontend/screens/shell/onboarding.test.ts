import { describe, expect, it } from "vitest";
import { createEmptyJournal } from "../../logic/catalogues";
import { trade } from "../../logic/testFixtures";
import type { JournalDocument, JournalSettings } from "../../logic/types";
import { completeOnboardingSettings, ONBOARDING_SNOOZE_MS, shouldOpenOnboarding, snoozeOnboardingSettings } from "./onboarding";

const NOW = Date.parse("2026-03-01T08:00:00.000Z");
const journalWith = (settings: Partial<JournalSettings>, extra: Partial<JournalDocument> = {}): JournalDocument => {
  const empty = createEmptyJournal();
  return { ...empty, ...extra, settings: { ...empty.settings, ...settings } };
};

describe("first-run dialog rule", () => {
  it.each([
    ["a fresh journal", {}, {}, true],
    ["a completed onboarding", { onboardingCompletedAt: "2026-02-01T00:00:00.000Z" }, {}, false],
    ["a snooze still running", { onboardingSnoozedUntil: "2026-03-01T08:00:00.001Z" }, {}, false],
    ["a snooze ending now", { onboardingSnoozedUntil: "2026-03-01T08:00:00.000Z" }, {}, true],
    ["an unreadable snooze", { onboardingSnoozedUntil: "besok" }, {}, true],
    ["a journal with a trade", {}, { trades: [trade()] }, false],
  ])("%s -> %s", (_case, settings, extra, expected) => {
    expect(shouldOpenOnboarding(journalWith(settings, extra), NOW)).toBe(expected);
  });

  it("Nanti snoozes for 24 hours; completing stores now and clears the snooze", () => {
    const settings = createEmptyJournal().settings;
    const snoozed = snoozeOnboardingSettings(settings, NOW);
    expect(snoozed.onboardingSnoozedUntil).toBe(new Date(NOW + ONBOARDING_SNOOZE_MS).toISOString());
    expect(shouldOpenOnboarding(journalWith(snoozed), NOW + ONBOARDING_SNOOZE_MS - 1)).toBe(false);
    const done = completeOnboardingSettings(snoozed, NOW);
    expect(done).toMatchObject({ onboardingCompletedAt: "2026-03-01T08:00:00.000Z", onboardingSnoozedUntil: null });
    expect(shouldOpenOnboarding(journalWith(done), NOW + 10 * ONBOARDING_SNOOZE_MS)).toBe(false);
  });
});
