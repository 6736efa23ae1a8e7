// Default settings, the default account and the account operations.

import { nowTimestamp } from "./ids";
import type { JournalSettings, Trade, TradingAccount, TradingPlan } from "./types";
import { deepFreeze, isFiniteNumber, isObject, storedElse, textOr, toNumber } from "./values";

export const DEFAULT_ACCOUNT_ID = "account-default";

export const DEFAULT_SETTINGS: JournalSettings = deepFreeze({
  initialCapital: 3000000,
  syariahMode: true,
  warnNonSyariah: true,
  requireEmotion: true,
  defaultBroker: { name: "Broker Utama", buyFeePct: 0.15, sellFeePct: 0.25 },
  defaultAccountId: DEFAULT_ACCOUNT_ID,
  onboardingCompletedAt: null,
  onboardingSnoozedUntil: null,
});

/** The one default account, both timestamps the given time. */
export function defaultAccounts(now: string = nowTimestamp()): TradingAccount[] {
  return [
    {
      id: DEFAULT_ACCOUNT_ID,
      name: "Akun Utama",
      brokerName: "Broker Utama",
      accountType: "REGULER",
      rdnLabel: "",
      initialCapital: 3000000,
      buyFeePct: 0.15,
      sellFeePct: 0.25,
      notes: "",
      active: true,
      createdAt: now,
      updatedAt: now,
    },
  ];
}

// "x or y" for a text field: y when x is falsy, else x's text form.
function textOrFalsy(value: unknown, fallback: string): string {
  return value ? textOr(value, fallback) : fallback;
}

/** An account made from the settings; an older document's account is named after its broker. */
export function accountFromSettings(settings: JournalSettings, now: string = nowTimestamp()): TradingAccount {
  const broker = isObject(settings.defaultBroker) ? settings.defaultBroker : undefined;
  const brokerName = broker?.name;
  return {
    id: textOrFalsy(settings.defaultAccountId, DEFAULT_ACCOUNT_ID),
    name: textOrFalsy(brokerName, "Akun Utama"),
    brokerName: textOrFalsy(brokerName, "Broker Utama"),
    accountType: "REGULER",
    rdnLabel: "",
    initialCapital: settings.initialCapital,
    buyFeePct: isFiniteNumber(broker?.buyFeePct) ? broker.buyFeePct : 0.15,
    sellFeePct: isFiniteNumber(broker?.sellFeePct) ? broker.sellFeePct : 0.25,
    notes: "",
    active: true,
    createdAt: now,
    updatedAt: now,
  };
}

// Trimmed text form of the stored value, else of the fallback; the fallback when empty.
function accountText(stored: unknown, fallback: string): string {
  return textOr(stored, fallback).trim() || fallback;
}

function finiteOr(stored: unknown, fallback: number): number {
  const number = toNumber(stored);
  return Number.isFinite(number) ? number : fallback;
}

/**
 * A stored account brought to the account record; keys outside the twelve
 * are dropped. A stored value that is not an object counts as an empty one,
 * so it becomes a copy of the fallback.
 */
export function normalizeAccount(stored: unknown, fallback: TradingAccount): TradingAccount {
  const s = isObject(stored) ? stored : {};
  return {
    id: accountText(s.id, fallback.id),
    name: accountText(s.name, fallback.name),
    brokerName: accountText(s.brokerName, fallback.brokerName),
    accountType: s.accountType === "SYARIAH" ? "SYARIAH" : "REGULER",
    rdnLabel: textOr(s.rdnLabel, ""),
    initialCapital: finiteOr(s.initialCapital, fallback.initialCapital),
    buyFeePct: finiteOr(s.buyFeePct, fallback.buyFeePct),
    sellFeePct: finiteOr(s.sellFeePct, fallback.sellFeePct),
    notes: textOr(s.notes, ""),
    active: storedElse(s.active, fallback.active),
    createdAt: textOr(s.createdAt, fallback.createdAt),
    updatedAt: textOr(s.updatedAt, fallback.updatedAt),
  };
}

/**
 * The account a record uses: the one with that id (archived or not), else the
 * settings' default account, else the first active one, else one made from
 * the settings now.
 */
export function resolveAccount(
  accounts: readonly TradingAccount[],
  accountId: string | null | undefined,
  settings: JournalSettings,
): TradingAccount {
  return (
    accounts.find((account) => account.id === accountId) ??
    accounts.find((account) => account.id === settings.defaultAccountId) ??
    accounts.find((account) => !!account.active) ??
    accountFromSettings(settings)
  );
}

/** A copy of the record carrying the account's id, name and broker. */
export function applyAccount<T extends Trade | TradingPlan>(record: T, account: TradingAccount): T {
  return { ...record, accountId: account.id, accountName: account.name, brokerName: account.brokerName };
}

/** Sum of the accounts' capitals; an entry that is not a finite number counts 0. */
export function totalInitialCapital(accounts: readonly TradingAccount[]): number {
  let total = 0;
  for (const account of accounts) {
    if (isFiniteNumber(account.initialCapital)) total += account.initialCapital;
  }
  return total;
}
