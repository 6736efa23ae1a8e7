import { describe, expect, it } from "vitest";
import { accountRemoval, deriveAccountSettings, newTradingAccount, withAccounts } from "./accountEditing";
import { DEFAULT_SETTINGS, defaultAccounts } from "./accounts";
import { createTradingPlan } from "./plans";
import { createEmptyJournal } from "./catalogues";
import { FIXED_TIME, trade } from "./testFixtures";
import type { JournalDocument, TradingAccount } from "./types";

function account(id: string, overrides: Partial<TradingAccount> = {}): TradingAccount {
  return { ...newTradingAccount(0, DEFAULT_SETTINGS, id, FIXED_TIME), name: id, ...overrides };
}

describe("deriveAccountSettings", () => {
  const a = account("a", { brokerName: "Mandiri Sekuritas", buyFeePct: 0.18, sellFeePct: 0.28, initialCapital: 5_000_000 });
  const b = account("b", { brokerName: "BCA Sekuritas", buyFeePct: 0.1, sellFeePct: 0.2, initialCapital: 2_000_000, active: false });

  it("takes broker and fees from the default account and sums every account's capital, archived ones too", () => {
    const settings = deriveAccountSettings([a, b], { ...DEFAULT_SETTINGS, defaultAccountId: "b" });
    expect(settings.defaultAccountId).toBe("b");
    expect(settings.initialCapital).toBe(7_000_000);
    expect(settings.defaultBroker).toEqual({ name: "BCA Sekuritas", buyFeePct: 0.1, sellFeePct: 0.2 });
  });

  it("falls back to the first account when the named one is gone, and to capital 0 when every capital is 0", () => {
    const settings = deriveAccountSettings([{ ...a, initialCapital: 0 }, { ...b, initialCapital: 0 }], DEFAULT_SETTINGS);
    expect(settings.defaultAccountId).toBe("a");
    expect(settings.initialCapital).toBe(0);
    expect(settings.defaultBroker.name).toBe("Mandiri Sekuritas");
  });
});

it("a third account is named after the count and copies the default broker's name and fees", () => {
  const document = withAccounts(createEmptyJournal(FIXED_TIME), [...defaultAccounts(FIXED_TIME), account("x")]);
  const added = newTradingAccount(document.accounts.length, document.settings, "new", FIXED_TIME);
  expect(added).toMatchObject({ name: "Akun 3", brokerName: "Broker Utama", buyFeePct: 0.15, sellFeePct: 0.25, initialCapital: 0, active: true });
});

describe("accountRemoval", () => {
  const base = withAccounts(createEmptyJournal(FIXED_TIME), [...defaultAccounts(FIXED_TIME), account("spare")]);
  const cases: [string, JournalDocument, string, string][] = [
    ["the last account", { ...base, accounts: base.accounts.slice(1) }, "spare", "LAST_ACCOUNT"],
    ["the default account", base, "account-default", "DEFAULT_ACCOUNT"],
    ["an account with a trade", { ...base, trades: [trade({ accountId: "spare" })] }, "spare", "ARCHIVE"],
    ["an account with a plan", { ...base, tradingPlans: [{ ...createTradingPlan(), accountId: "spare" }] }, "spare", "ARCHIVE"],
    ["an account without history", base, "spare", "DELETE"],
  ];
  it.each(cases)("%s", (_, document, id, expected) => {
    expect(accountRemoval(document, id)).toBe(expected);
  });
});
