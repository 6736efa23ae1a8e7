// The account list as the Settings page edits it: the settings that follow
// from the accounts, a new account, and what removing an account may do.

import { totalInitialCapital } from "./accounts";
import type { JournalDocument, JournalSettings, TradingAccount } from "./types";

/** The account whose id the settings name, else the first of the list. */
export function defaultAccountOf(accounts: readonly TradingAccount[], settings: JournalSettings): TradingAccount | undefined {
  return accounts.find((account) => account.id === settings.defaultAccountId) ?? accounts[0];
}

/** The settings' default account, capital and fees follow the list; none of them is edited directly. */
export function deriveAccountSettings(accounts: readonly TradingAccount[], settings: JournalSettings): JournalSettings {
  const chosen = defaultAccountOf(accounts, settings);
  if (chosen === undefined) return { ...settings, initialCapital: 0 };
  return {
    ...settings,
    defaultAccountId: chosen.id,
    initialCapital: totalInitialCapital(accounts),
    defaultBroker: { ...settings.defaultBroker, name: chosen.brokerName, buyFeePct: chosen.buyFeePct, sellFeePct: chosen.sellFeePct },
  };
}

/** The document with the new account list and the settings derived from it. */
export function withAccounts(document: JournalDocument, accounts: TradingAccount[], settings = document.settings): JournalDocument {
  return { ...document, accounts, settings: deriveAccountSettings(accounts, settings) };
}

/** "Akun N", with the broker and fees of the settings' default broker. */
export function newTradingAccount(count: number, settings: JournalSettings, id: string, now: string): TradingAccount {
  const broker = settings.defaultBroker;
  return {
    id,
    name: `Akun ${count + 1}`,
    brokerName: broker.name,
    accountType: "REGULER",
    rdnLabel: "",
    initialCapital: 0,
    buyFeePct: broker.buyFeePct,
    sellFeePct: broker.sellFeePct,
    notes: "",
    active: true,
    createdAt: now,
    updatedAt: now,
  };
}

/** A trade or a trading plan carries the account's id. */
export function accountHasHistory(document: JournalDocument, accountId: string): boolean {
  return (
    document.trades.some((trade) => trade.accountId === accountId) ||
    document.tradingPlans.some((plan) => plan.accountId === accountId)
  );
}

/** What the remove button may do, in the order the cases are checked. */
export type AccountRemoval = "LAST_ACCOUNT" | "DEFAULT_ACCOUNT" | "ARCHIVE" | "DELETE";

export function accountRemoval(document: JournalDocument, accountId: string): AccountRemoval {
  if (document.accounts.length <= 1) return "LAST_ACCOUNT";
  if (accountId === defaultAccountOf(document.accounts, document.settings)?.id) return "DEFAULT_ACCOUNT";
  return accountHasHistory(document, accountId) ? "ARCHIVE" : "DELETE";
}

/** Number of a field's text; an emptied field gives 0. */
export function numberOfField(text: string): number {
  const value = Number(text);
  return Number.isFinite(value) ? value : 0;
}
