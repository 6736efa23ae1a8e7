import { describe, expect, it } from "vitest";
import { syntheticJournal } from "../bench/syntheticJournal";
import { DEFAULT_SETTINGS } from "./accounts";
import { createEmptyJournal } from "./catalogues";
import { desStatusFromSyariahClass, normalizeJournal } from "./normalize";
import { repairPlanTradeLinks } from "./plans";
import { createTrade } from "./trade";
import type { JournalDocument, Trade } from "./types";
import { deepFreeze } from "./values";
import { hostSaveCheck } from "./test-support/hostChecks";
import v1 from "./testdata/journal-v1.json";
import v2 from "./testdata/journal-v2.json";
import v3 from "./testdata/journal-v3.json";
import v4 from "./testdata/journal-v4.json";
import v5 from "./testdata/journal-v5.json";
import v6 from "./testdata/journal-v6.json";
import v7 from "./testdata/journal-v7.json";
import v8 from "./testdata/journal-v8.json";

const FIXTURES: [number, unknown][] = [v1, v2, v3, v4, v5, v6, v7, v8].map((doc, index) => [index + 1, doc]);

/** What storage gives back: the document through JSON, as the host keeps it. */
function stored<T>(value: T): T {
  return JSON.parse(JSON.stringify(value)) as T;
}

function load(document: unknown): JournalDocument {
  return normalizeJournal(deepFreeze(stored(document)));
}

describe.each(FIXTURES)("a version-%i document", (_, fixture) => {
  it("becomes a version-9 document that the host will store", () => {
    const journal = load(fixture);
    expect(journal.version).toBe(9);
    expect(hostSaveCheck(journal)).toBeNull();
  });

  it("normalises to itself once normalised, also through JSON", () => {
    const once = load(fixture);
    expect(normalizeJournal(once)).toEqual(once);
    expect(load(once)).toEqual(stored(once));
  });
});

describe("what normalisation makes of each older version", () => {
  it("version 1: one account named after the broker, legacy fees and a legacy execution", () => {
    const journal = load(v1);
    expect(journal.accounts).toHaveLength(1);
    expect(journal.accounts[0]).toMatchObject({
      id: "account-default",
      name: "Broker Utama",
      brokerName: "Broker Utama",
      initialCapital: 5000000,
      buyFeePct: 0.1,
      sellFeePct: 0.2,
    });
    expect(journal.settings).toMatchObject({
      initialCapital: 5000000,
      defaultBuyFeePct: 0.1,
      defaultSellFeePct: 0.2,
      defaultBroker: { name: "Broker Utama", buyFeePct: 0.1, sellFeePct: 0.2 },
      requireEmotion: true,
      onboardingCompletedAt: null,
    });
    expect([journal.tradingStyles.length, journal.tradeSetups.length, journal.systemDisciplines.length]).toEqual([4, 10, 6]);
    expect([journal.stockMaster, journal.tradingPlans, journal.stockImportMetadata]).toEqual([[], [], null]);

    const [closed, open] = journal.trades as [Trade, Trade];
    expect(closed.buyFeeAmount).toBe(1500);
    expect(closed.sellExecutions).toEqual([
      {
        id: "sell-t1-legacy",
        sellDate: "2023-02-10",
        lots: 10,
        sellPrice: 1100,
        sellFeeAmount: 2750,
        emotion: "Serakah",
        reason: "Target",
        marketCondition: "Sideways",
        createdAt: "2023-02-10T02:00:00.000Z",
        updatedAt: "2023-02-10T02:00:00.000Z",
      },
    ]);
    expect(closed).toMatchObject({
      status: "CLOSED",
      setupName: "Breakout",
      strategy: "Breakout",
      setupValid: "YES",
      lessons: "Sabar",
      accountId: "account-default",
      accountName: "Broker Utama",
      buyFeePct: 0.15,
      sellFeePct: 0.25,
    });
    expect(open).toMatchObject({ status: "OPEN", buyFeeAmount: 2625, setupValid: "", sellPrice: null, sellDate: null, linkedPlanId: null });
    expect(journal.rules[0]).toMatchObject({ sortOrder: 0, scope: "GLOBAL", scopeId: null, scopeLabel: "Aturan Umum" });
  });

  it("version 2: sharia classes become status and indices; stored settings win over defaults", () => {
    const journal = load(v2);
    expect(journal.trades.map((t) => [t.desStatus, t.indices])).toEqual([
      ["SYARIAH", ["JII70"]],
      ["NON_SYARIAH", []],
      ["UNKNOWN", []],
    ]);
    expect(journal.trades.map((t) => t.buyFeeAmount)).toEqual([810, 1350, 0]);
    expect(journal.settings).toMatchObject({ syariahMode: false, warnNonSyariah: true, requireEmotion: false });
    expect(journal.settings.defaultBroker).toEqual({ name: "Broker Utama", buyFeePct: 0.18, sellFeePct: 0.25 });
    expect(journal.rules).toEqual([]);
  });

  it("version 3: accounts cleaned, default account and capital brought into line, record accounts resolved", () => {
    const journal = load(v3);
    expect(journal.accounts.map((a) => [a.id, a.name, a.brokerName, a.accountType, a.initialCapital, a.active])).toEqual([
      ["acc-a", "Akun Harian", "Mandiri Sekuritas", "REGULER", 2000000, true],
      ["7", "Mandiri Sekuritas", "Mandiri Sekuritas", "REGULER", 3000000, false],
    ]);
    expect(journal.accounts[0]).not.toHaveProperty("nickname");
    expect(journal.settings).toMatchObject({
      defaultAccountId: "acc-a",
      initialCapital: 5000000,
      defaultBroker: { name: "Mandiri Sekuritas", buyFeePct: 0.18, sellFeePct: 0.28, extra: 1 },
    });
    expect(journal.trades.map((t) => [t.accountId, t.accountName, t.brokerName, t.buyFeeAmount])).toEqual([
      ["acc-a", "Akun Harian", "Mandiri Sekuritas", 4800],
      ["acc-closed", "Akun Harian", "Mandiri Sekuritas", 600],
      ["acc-a", "Akun Harian", "Mirae", 0],
    ]);
    expect(journal.rules[0]).toMatchObject({ sortOrder: 4, scope: "STOCK", scopeId: "BBCA", enabled: false });
  });

  it("version 4: executions rebuilt from percentages, named by position, sorted and derived", () => {
    const [partial, legacy] = load(v4).trades as [Trade, Trade];
    expect(partial.sellExecutions).toEqual([
      {
        id: "sell-t1-2",
        sellDate: "2024-01-10",
        lots: 2,
        sellPrice: 2600,
        sellFeeAmount: 520,
        emotion: "Ragu",
        reason: "Kurangi",
        marketCondition: "",
        createdAt: "2024-01-10T03:00:00.000Z",
        updatedAt: "2024-01-25T02:00:00.000Z",
      },
      expect.objectContaining({ id: "sell-t1-1", sellFeeAmount: 2700, createdAt: "2024-01-25T02:00:00.000Z" }),
    ]);
    expect(partial).toMatchObject({
      status: "OPEN",
      buyFeeAmount: 3750,
      sellDate: "2024-01-20",
      sellPrice: (2600 * 2 + 2700 * 4) / 6,
      sellEmotion: "Optimis",
      sellReason: "TP1",
    });
    expect(legacy.sellExecutions.map((e) => [e.id, e.lots, e.sellPrice, e.sellFeeAmount])).toEqual([["sell-t2-legacy", 3, 3100, 0]]);
    expect(legacy.status).toBe("CLOSED");
  });

  it("version 5: actual fees kept, null fees count 0, stale derived fields recomputed", () => {
    const journal = load(v5);
    const [open, closed] = journal.trades as [Trade, Trade];
    expect(open).toMatchObject({ status: "OPEN", buyFeeAmount: 1800, sellDate: "2024-03-08", sellPrice: 2200, sellEmotion: "Tenang", lessons: "" });
    expect(closed).toMatchObject({ status: "CLOSED", buyFeeAmount: 0, setupValid: "NO", mistakes: [] });
    expect(closed.sellExecutions[0]!.sellFeeAmount).toBe(0);
    expect(closed.sellExecutions[0]).not.toHaveProperty("sellFeePct");
    // The accounts' capitals sum to 0, so the settings keep theirs.
    expect(journal.settings.initialCapital).toBe(20000000);
  });

  it("version 6: stored sharia data and the stock master are kept as they are", () => {
    const journal = load(v6);
    expect(journal.trades.map((t) => [t.desStatus, t.indices, t.sector])).toEqual([
      ["SYARIAH", ["ISSI", "JII"], "Telekomunikasi"],
      ["SYARIAH", ["JII"], ""],
    ]);
    expect(journal.stockMaster).toEqual(v6.stockMaster);
    expect(journal.stockImportMetadata).toEqual(v6.stockImportMetadata);
  });

  it("version 7: stored disciplines over their templates, catalogues kept or filled", () => {
    const journal = load(v7);
    expect(journal.systemDisciplines).toEqual([
      {
        id: "sys-max-risk",
        type: "MAX_RISK_PER_TRADE",
        title: "Maksimal risiko per trade",
        description: "Estimasi risiko berdasarkan entry, stop loss, lot, dan fee tidak melebihi batas modal.",
        value: null,
        unit: "%",
        enabled: true,
        severity: "WARNING",
        builtIn: true,
        sortOrder: 0,
      },
      expect.objectContaining({ id: "own-stop", title: "Wajib punya stop loss", severity: "WARNING", value: 3, enabled: false, sortOrder: 9, builtIn: false }),
      expect.objectContaining({ id: "cap", title: "Maksimal modal di posisi terbuka", severity: "BLOCK", value: 60, sortOrder: 2 }),
      { id: "future", type: "SOMETHING_NEW", title: "Baru", enabled: true, severity: "WARNING", value: null, builtIn: true, sortOrder: 3 },
    ]);
    expect(journal.tradingStyles).toHaveLength(4);
    expect(journal.tradeSetups).toEqual(v7.tradeSetups);
    expect(journal.trades[0]).toMatchObject({ setupName: "Momentum", strategy: "Momentum", styleId: "swing" });
  });

  it("version 8: plans completed and the plan/trade links repaired", () => {
    const journal = load(v8);
    expect(journal).toHaveProperty("futureKey", { kept: true });
    expect(journal.trades.map((t) => [t.id, t.linkedPlanId])).toEqual([
      ["t-ok", "p-ok"],
      ["t-other", null],
      ["t-gone", null],
      ["t-empty", null],
    ]);
    expect(journal.trades[0]).toHaveProperty("note", "unknown key");
    expect(journal.tradingPlans.map((p) => [p.id, p.status, p.linkedTradeId])).toEqual([
      ["p-ok", "EXECUTED", "t-ok"],
      ["p-ready", "READY", null],
      ["p-stray", "READY", null],
      ["p-blank", "READY", null],
    ]);
    const [ok, ready] = journal.tradingPlans;
    expect(ok).toMatchObject({ setup: "Breakout", setupName: "Breakout", supports: [null, null, null], accountName: "Akun Utama" });
    expect(ready).toMatchObject({ setup: "Pullback", targets: [null, null, null], supports: [1, 2, 3], desStatus: "UNKNOWN", indices: [] });
    expect(ready).toMatchObject({ catalysts: "", cancellationReason: "", maxCutLossPct: null, trailingStopPct: null });
  });
});

it("the host's first journal is completed to the empty journal, apart from rules and account times", () => {
  const hostDefault =
    '{"version":9,"trades":[],"rules":[],"systemDisciplines":[],"accounts":[{"id":"account-default","name":"Akun Utama",' +
    '"brokerName":"Broker Utama","accountType":"REGULER","rdnLabel":"","initialCapital":3000000,"buyFeePct":0.15,' +
    '"sellFeePct":0.25,"notes":"","active":true,"createdAt":"","updatedAt":""}],"stockMaster":[],"stockImportMetadata":null,' +
    '"tradingPlans":[],"tradingStyles":[],"tradeSetups":[],"settings":{"initialCapital":3000000,"syariahMode":true,' +
    '"warnNonSyariah":true,"requireEmotion":true,"defaultBroker":{"name":"Broker Utama","buyFeePct":0.15,"sellFeePct":0.25},' +
    '"defaultAccountId":"account-default","onboardingCompletedAt":null,"onboardingSnoozedUntil":null}}';
  expect(hostDefault).toHaveLength(668);
  const journal = normalizeJournal(JSON.parse(hostDefault));
  expect(journal).toEqual({ ...createEmptyJournal(""), rules: [] });
});

describe("empty-text links", () => {
  // A saved journal whose links were written as "" instead of null.
  const broken = deepFreeze(
    stored({
      ...createEmptyJournal("2025-01-01T00:00:00.000Z"),
      trades: load(v5).trades.map((t, index) => (index === 0 ? { ...t, linkedPlanId: "" } : t)),
      tradingPlans: load(v8).tradingPlans.slice(1, 2).map((p) => ({ ...p, linkedTradeId: "" })),
    }),
  );

  it("the host would refuse every save of them, and link repair alone leaves them", () => {
    expect(hostSaveCheck(broken)).toBe("Trade tertaut ke Trading Plan yang tidak tersedia.");
    expect(hostSaveCheck(repairPlanTradeLinks(broken))).toBe("Trade tertaut ke Trading Plan yang tidak tersedia.");
    const planOnly = { ...broken, trades: broken.trades.map((t) => ({ ...t, linkedPlanId: null })) };
    expect(hostSaveCheck(planOnly)).toBe("Trading Plan tertaut ke Trade yang tidak tersedia.");
  });

  it("normalisation turns them into null, and the host stores the result", () => {
    const journal = normalizeJournal(broken);
    expect(journal.trades[0]!.linkedPlanId).toBeNull();
    expect(journal.tradingPlans[0]!.linkedTradeId).toBeNull();
    expect(hostSaveCheck(journal)).toBeNull();
  });
});

describe("odd stored values", () => {
  it("a journal the page wrote normalises to itself", () => {
    const journal = syntheticJournal({ trades: 300, plans: 60, seed: 7 });
    expect(hostSaveCheck(journal)).toBeNull();
    expect(normalizeJournal(deepFreeze(stored(journal)))).toEqual(stored(journal));
  });

  it("repeated texts and values that are no text stay as stored in every trade", () => {
    const sell = { sellDate: "2026-01-05", lots: 1, sellPrice: 6, sellFeeAmount: 0 };
    const base = { lots: 1, buyPrice: 5, buyFeeAmount: 0, status: "CLOSED", buyDate: "2026-01-02", emotion: "Tenang" };
    const journal = load({
      version: 9,
      rules: [],
      settings: {},
      trades: [
        { ...base, id: "a", code: "BBCA", mistakes: ["X", 5, null, "X"], sellExecutions: [{ ...sell, emotion: "Takut" }] },
        { ...base, id: "b", code: 42, mistakes: [{ note: "X" }], sellExecutions: [{ ...sell, emotion: 7 }] },
      ],
    });
    expect(journal.trades.map((t) => [t.code, t.emotion, t.mistakes, t.sellExecutions[0]!.emotion, t.sellDate])).toEqual([
      ["BBCA", "Tenang", ["X", 5, null, "X"], "Takut", "2026-01-05"],
      [42, "Tenang", [{ note: "X" }], 7, "2026-01-05"],
    ]);
  });

  it("settings, broker and accounts of the wrong kind fall back to the defaults", () => {
    const journal = load({ version: 3, trades: [], rules: [], settings: ["x"], accounts: "none" });
    expect(journal.settings).toMatchObject({ initialCapital: 3000000, defaultAccountId: "account-default" });
    expect(journal.accounts.map((a) => a.name)).toEqual(["Broker Utama"]);
    const odd = load({ version: 3, trades: [], rules: [], settings: { defaultBroker: "Mandiri" } });
    expect(odd.settings.defaultBroker).toEqual({ name: "Broker Utama", buyFeePct: 0.15, sellFeePct: 0.25 });
  });

  it("an account id stored twice resolves to the first account of that id", () => {
    const journal = load({
      version: 9,
      trades: [{ id: "t", lots: 1, buyFeeAmount: 0, sellExecutions: [], status: "OPEN", accountId: "dup" }],
      rules: [],
      settings: { defaultAccountId: "dup" },
      accounts: [
        { id: "dup", name: "Akun Pertama", brokerName: "Mirae" },
        { id: "dup", name: "Akun Kedua", brokerName: "Ajaib" },
      ],
      tradingPlans: [{ id: "p", code: "BBCA", status: "READY" }],
    });
    expect(journal.trades.map((t) => [t.accountName, t.brokerName])).toEqual([["Akun Pertama", "Mirae"]]);
    expect(journal.tradingPlans.map((p) => p.accountName)).toEqual(["Akun Pertama"]);
  });

  it("a stored null setting wins over the default layer, a null capital takes the default", () => {
    const journal = load({ version: 9, trades: [], rules: [], settings: { initialCapital: null, customFlag: null } });
    expect(journal.settings.initialCapital).toBe(3000000);
    expect(journal.settings).toHaveProperty("customFlag", null);
  });

  it("a trade that lacks its texts gets the new-trade defaults", () => {
    const journal = load({ version: 2, trades: [{ id: "t", lots: 1, buyPrice: 5, status: "OPEN" }], rules: [], settings: {} });
    expect(journal.trades[0]).toMatchObject({ code: "", company: "", emotion: "", thesis: "", stopLoss: null, targetPrice: null, syariahClass: "UNKNOWN" });
  });

  it("keeps a stored \"__proto__\" key as a plain key of the trade", () => {
    const document = JSON.parse(
      '{"version":9,"rules":[],"settings":{},"trades":[{"id":"t","lots":1,"buyFeeAmount":0,"sellExecutions":[],"status":"OPEN","__proto__":{"polluted":true}}]}',
    );
    const trade = normalizeJournal(document).trades[0]!;
    expect(Object.getPrototypeOf(trade)).toBe(Object.prototype);
    expect(Object.hasOwn(trade, "__proto__")).toBe(true);
    expect(JSON.parse(JSON.stringify(trade)).__proto__).toEqual({ polluted: true });
  });

  it.each<[string, unknown]>([
    ["a document that is no object", [1]],
    ["trades that are no list", { trades: "x", rules: [], settings: {} }],
    ["rules that are no list", { trades: [], rules: {}, settings: {} }],
    ["a null trade", { trades: [null], rules: [], settings: {} }],
    ["a trade that is a text", { trades: ["t1"], rules: [], settings: {} }],
    ["a null rule", { trades: [], rules: [null], settings: {} }],
    ["a null account", { trades: [], rules: [], settings: {}, accounts: [null] }],
    ["a null discipline", { trades: [], rules: [], settings: {}, systemDisciplines: [null] }],
    ["a null plan", { trades: [], rules: [], settings: {}, tradingPlans: [null] }],
  ])("fails with a message for %s", (_, document) => {
    expect(() => normalizeJournal(document)).toThrow(/^Data jurnal tidak dapat dibaca: /);
  });
});

it.each<[unknown, string]>([
  ["NON_SYARIAH", "NON_SYARIAH"],
  ["UNKNOWN", "UNKNOWN"],
  ["", "UNKNOWN"],
  [null, "UNKNOWN"],
  [undefined, "UNKNOWN"],
  ["JII", "SYARIAH"],
  ["ISSI", "SYARIAH"],
  ["something", "SYARIAH"],
])("desStatusFromSyariahClass(%j) is %s", (value, expected) => {
  expect(desStatusFromSyariahClass(value)).toBe(expected);
});

describe("record types", () => {
  it("are closed: a mistyped key or another version does not compile, unknown stored keys still travel", () => {
    const journal = load({ version: 9, trades: [], rules: [], settings: {}, tradingPlans: [{ id: "p", later: 1 }] });
    // @ts-expect-error `lot` is no key of a trade
    const mistyped: Trade = { ...createTrade(DEFAULT_SETTINGS), lot: 2 };
    // @ts-expect-error the page writes version 9 only
    const older: JournalDocument = { ...journal, version: 8 };
    expect([mistyped, older]).toHaveLength(2);
    expect(journal.tradingPlans[0]).toHaveProperty("later", 1);
  });
});
