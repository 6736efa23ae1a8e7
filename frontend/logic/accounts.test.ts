import { afterEach, describe, expect, it, vi } from "vitest";
import {
  DEFAULT_ACCOUNT_ID,
  DEFAULT_SETTINGS,
  accountFromSettings,
  applyAccount,
  defaultAccounts,
  normalizeAccount,
  resolveAccount,
  totalInitialCapital,
} from "./accounts";
import { newId, todayIsoDate } from "./ids";
import { createTrade } from "./trade";
import type { JournalSettings, TradingAccount } from "./types";
import { deepFreeze } from "./values";

const NOW = "2025-03-01T08:00:00.000Z";

function settingsWith(broker: Partial<JournalSettings["defaultBroker"]>, extra: Partial<JournalSettings> = {}): JournalSettings {
  return deepFreeze({ ...DEFAULT_SETTINGS, ...extra, defaultBroker: { ...DEFAULT_SETTINGS.defaultBroker, ...broker } });
}

function account(overrides: Partial<TradingAccount>): TradingAccount {
  return { ...defaultAccounts(NOW)[0]!, ...overrides };
}

afterEach(() => {
  vi.useRealTimers();
});

describe("accountFromSettings", () => {
  it.each([
    ["", "Akun Utama", "Broker Utama"],
    ["Mandiri Sekuritas", "Mandiri Sekuritas", "Mandiri Sekuritas"],
  ])("broker name %j gives name %j and broker %j", (brokerName, name, broker) => {
    const made = accountFromSettings(settingsWith({ name: brokerName }), NOW);
    expect(made).toMatchObject({ id: DEFAULT_ACCOUNT_ID, name, brokerName: broker, createdAt: NOW, updatedAt: NOW });
  });

  it("takes fee percentages only when they are finite numbers", () => {
    const made = accountFromSettings(settingsWith({ buyFeePct: "0.2" as unknown as number, sellFeePct: 0.3 }), NOW);
    expect(made.buyFeePct).toBe(0.15);
    expect(made.sellFeePct).toBe(0.3);
  });
});

describe("normalizeAccount", () => {
  const fallback = deepFreeze(account({}));

  it.each<[string, Record<string, unknown>, Partial<TradingAccount>]>([
    ["blank id", { id: "  " }, { id: "account-default" }],
    ["numeric id", { id: 7 }, { id: "7" }],
    ["trimmed name", { name: "  Akun Dua " }, { name: "Akun Dua" }],
    ["null capital", { initialCapital: null }, { initialCapital: 0 }],
    ["absent capital", {}, { initialCapital: 3000000 }],
    ["text fee", { buyFeePct: "0.2" }, { buyFeePct: 0.2 }],
    ["bad fee", { sellFeePct: "abc" }, { sellFeePct: 0.25 }],
    ["lower-case type", { accountType: "syariah" }, { accountType: "REGULER" }],
    ["sharia type", { accountType: "SYARIAH" }, { accountType: "SYARIAH" }],
    ["untrimmed label", { rdnLabel: " RDN " }, { rdnLabel: " RDN " }],
    ["archived", { active: false }, { active: false }],
  ])("%s", (_, stored, expected) => {
    expect(normalizeAccount(deepFreeze(stored), fallback)).toMatchObject(expected);
  });

  it("drops keys outside the account record", () => {
    const result = normalizeAccount({ id: "a1", extra: 1 }, fallback);
    expect(Object.keys(result)).toHaveLength(12);
    expect(result).not.toHaveProperty("extra");
  });
});

describe("resolveAccount", () => {
  const accounts = deepFreeze([
    account({ id: "archived", active: false }),
    account({ id: DEFAULT_ACCOUNT_ID }),
    account({ id: "other" }),
  ]);

  it.each([
    ["archived", "archived"],
    ["unknown", DEFAULT_ACCOUNT_ID],
    [null, DEFAULT_ACCOUNT_ID],
  ])("id %j resolves to %j", (id, expected) => {
    expect(resolveAccount(accounts, id, DEFAULT_SETTINGS).id).toBe(expected);
  });

  it("takes the first active account when the default is gone", () => {
    const settings = settingsWith({}, { defaultAccountId: "gone" });
    expect(resolveAccount(accounts, "x", settings).id).toBe(DEFAULT_ACCOUNT_ID);
  });

  it("builds an account from the settings for an empty list", () => {
    expect(resolveAccount([], "x", settingsWith({ name: "BCA Sekuritas" })).name).toBe("BCA Sekuritas");
  });
});

it("applyAccount copies the three account fields and keeps the rest", () => {
  const trade = deepFreeze({ ...createTrade(DEFAULT_SETTINGS), custom: 1 });
  const applied = applyAccount(trade, account({ id: "a2", name: "Akun 2", brokerName: "Mirae" }));
  expect(applied).toMatchObject({ accountId: "a2", accountName: "Akun 2", brokerName: "Mirae", custom: 1, id: trade.id });
});

it("totalInitialCapital counts non-numbers as 0", () => {
  const accounts = [1000000, "5", 2000000].map((capital) => account({ initialCapital: capital as number }));
  expect(totalInitialCapital(accounts)).toBe(3000000);
  expect(totalInitialCapital([])).toBe(0);
});

describe("createTrade", () => {
  it("is an OPEN trade dated today with one timestamp", () => {
    const trade = createTrade(DEFAULT_SETTINGS);
    expect(trade).toMatchObject({ status: "OPEN", lots: 1, buyDate: todayIsoDate(), sellExecutions: [], linkedPlanId: null });
    expect(trade.createdAt).toBe(trade.updatedAt);
    expect(trade.createdAt).toHaveLength(24);
  });

  it("without an account uses the default broker's name twice", () => {
    const trade = createTrade(settingsWith({ name: "Indo Premier" }, { defaultAccountId: "acc-9" }));
    expect(trade).toMatchObject({ accountId: "acc-9", accountName: "Indo Premier", brokerName: "Indo Premier" });
  });

  it("with an account copies each of its fields", () => {
    const trade = createTrade(DEFAULT_SETTINGS, account({ id: "a2", name: "Akun 2", brokerName: "Mirae" }));
    expect(trade).toMatchObject({ accountId: "a2", accountName: "Akun 2", brokerName: "Mirae" });
  });
});

describe("ids and dates", () => {
  it("newId is a lower-case version-4 UUID", () => {
    const ids = new Set(Array.from({ length: 50 }, newId));
    expect(ids.size).toBe(50);
    for (const id of ids) expect(id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
  });

  it("todayIsoDate is the UTC date: 06:30 in Jakarta is still yesterday", () => {
    vi.useFakeTimers();
    vi.setSystemTime(new Date("2025-01-01T06:30:00+07:00"));
    expect(todayIsoDate()).toBe("2024-12-31");
  });
});
