// A browser-preview profile that opens straight into the shell on a known
// journal: the PIN record (PIN below) and the journal written to local
// storage as the preview keeps them, then the page reloaded.
import type { Browser, Page } from "playwright-core";
import { openTab, type BrowserTab } from "./browser";
import { BROWSER_PREVIEW_AUTH_KEY, makePreviewAuthRecord } from "../../frontend/bridge/previewAuth";
import { BROWSER_PREVIEW_JOURNAL_KEY } from "../../frontend/bridge/previewJournal";
import { createEmptyJournal } from "../../frontend/logic/catalogues";
import { deriveTradeState, newTradeRecord } from "../../frontend/logic/trade";
import type { JournalDocument, SellExecution, Trade, TradingPlan } from "../../frontend/logic/types";
import { createTradingPlan } from "../../frontend/logic/plans";

export const PREVIEW_PIN = "24681357";
const RECOVERY_KEY = "AAAAAA-BBBBBB-CCCCCC-DDDDDD-EEEEEE-FFFFFF";
const STAMP = "2026-01-02T03:04:05.000Z";

/**
 * The empty journal with the first-run dialog already answered, and the given
 * parts. The capital is the accounts' total at load: the first account holds it all.
 */
export function knownJournal(parts: Partial<JournalDocument> = {}, capital?: number): JournalDocument {
  const empty = createEmptyJournal(STAMP);
  const journal = { ...empty, ...parts, settings: { ...empty.settings, onboardingCompletedAt: STAMP, ...parts.settings } };
  if (capital === undefined) return journal;
  return {
    ...journal,
    settings: { ...journal.settings, initialCapital: capital },
    accounts: journal.accounts.map((account, index) => ({ ...account, initialCapital: index === 0 ? capital : 0 })),
  };
}

/** A stored trade: the fields given, its executions, and the state they derive. */
export function knownTrade(fields: Partial<Trade>, executions: Partial<SellExecution>[] = []): Trade {
  const id = fields.id ?? `trade-${fields.code ?? "X"}`;
  const base = newTradeRecord(id, fields.buyDate ?? "2026-01-05", STAMP, createEmptyJournal(STAMP).settings);
  return deriveTradeState({
    ...base,
    ...fields,
    id,
    sellExecutions: executions.map((execution, index) => ({
      id: `${id}-sell-${index + 1}`,
      sellDate: "2026-02-01",
      lots: 1,
      sellPrice: 0,
      sellFeeAmount: 0,
      emotion: "",
      reason: "",
      marketCondition: "",
      createdAt: STAMP,
      updatedAt: STAMP,
      ...execution,
    })),
  });
}

/** A stored plan of the default account with the fields given. */
export function knownPlan(fields: Partial<TradingPlan>): TradingPlan {
  const [account] = createEmptyJournal(STAMP).accounts;
  return { ...createTradingPlan(account), createdAt: STAMP, updatedAt: STAMP, ...fields };
}

export type PreviewTab = BrowserTab;

export async function openPreview(
  browser: Browser,
  url: string,
  journal: JournalDocument,
  viewport = { width: 1280, height: 800 },
): Promise<PreviewTab> {
  const tab = await openTab(browser, viewport);
  const { page } = tab;
  const auth = await makePreviewAuthRecord(PREVIEW_PIN, RECOVERY_KEY, true);
  await page.goto(url);
  await page.evaluate(
    (entries) => {
      for (const [key, text] of entries) localStorage.setItem(key, text);
    },
    [
      [BROWSER_PREVIEW_AUTH_KEY, JSON.stringify(auth)],
      [BROWSER_PREVIEW_JOURNAL_KEY, JSON.stringify(journal)],
    ] as [string, string][],
  );
  await page.reload();
  await page.locator(".app-shell").waitFor();
  return tab;
}

/** The journal as the preview last saved it. */
export async function storedJournal(page: Page): Promise<JournalDocument> {
  return page.evaluate((key) => JSON.parse(localStorage.getItem(key) ?? "null"), BROWSER_PREVIEW_JOURNAL_KEY);
}
