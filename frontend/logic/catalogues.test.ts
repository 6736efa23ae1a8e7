import { describe, expect, it } from "vitest";
import {
  BROKER_FIRMS,
  BUILT_IN_TRADE_SETUPS,
  BUILT_IN_TRADING_STYLES,
  DEFAULT_PERSONAL_RULES,
  DEFAULT_SYSTEM_DISCIPLINES,
  brokerLabel,
  createEmptyJournal,
} from "./catalogues";
import { totalInitialCapital } from "./accounts";
import { compareText } from "./values";

describe("createEmptyJournal", () => {
  it("holds the defaults and catalogues, capital equal to the accounts' total", () => {
    const journal = createEmptyJournal("2025-01-01T00:00:00.000Z");
    expect(journal.version).toBe(9);
    expect(journal.settings.initialCapital).toBe(3000000);
    expect(journal.accounts).toHaveLength(1);
    expect(journal.accounts[0]).toMatchObject({ name: "Akun Utama", initialCapital: 3000000 });
    expect(totalInitialCapital(journal.accounts)).toBe(journal.settings.initialCapital);
    expect([journal.rules.length, journal.systemDisciplines.length, journal.tradingStyles.length, journal.tradeSetups.length]).toEqual([
      5, 6, 4, 10,
    ]);
    expect(journal.trades).toEqual([]);
    expect(journal.stockImportMetadata).toBeNull();
  });

  it("differs between calls only in the account's timestamps", () => {
    const a = createEmptyJournal("2025-01-01T00:00:00.000Z");
    const b = createEmptyJournal("2025-06-01T00:00:00.000Z");
    expect({ ...b, accounts: [{ ...b.accounts[0], createdAt: "", updatedAt: "" }] }).toEqual({
      ...a,
      accounts: [{ ...a.accounts[0], createdAt: "", updatedAt: "" }],
    });
  });
});

describe("catalogues", () => {
  it("number the default disciplines 0 to 5 in template order", () => {
    expect(DEFAULT_SYSTEM_DISCIPLINES.map((d) => d.sortOrder)).toEqual([0, 1, 2, 3, 4, 5]);
    expect(DEFAULT_SYSTEM_DISCIPLINES[5]!.id).toBe("sys-max-capital-usage");
    for (const id of ["sys-require-stop-loss", "sys-require-plan"]) {
      expect(DEFAULT_SYSTEM_DISCIPLINES.find((d) => d.id === id)).toMatchObject({ value: null, unit: "boolean", severity: "WARNING" });
    }
  });

  it("give built-in styles, setups and rules their fixed shape", () => {
    expect(BUILT_IN_TRADING_STYLES.map((s) => s.id)).toEqual(["scalping", "day-trading", "swing", "positional"]);
    expect(BUILT_IN_TRADE_SETUPS[9]).toEqual({ id: "other", name: "Lainnya", description: "Setup yang belum tercakup katalog bawaan.", notes: "", builtIn: true });
    expect(DEFAULT_PERSONAL_RULES.map((r) => [r.sortOrder, r.scope, r.scopeLabel])).toEqual(
      [0, 1, 2, 3, 4].map((n) => [n, "GLOBAL", "Aturan Umum"]),
    );
  });

  it("hold 77 firms in collation order of code, codes unique", () => {
    expect(BROKER_FIRMS).toHaveLength(77);
    const codes = BROKER_FIRMS.map((f) => f.code);
    expect(new Set(codes).size).toBe(77);
    expect(codes.slice().sort(compareText)).toEqual(codes);
  });

  it.each([
    ["CC", "CC - Mandiri Sekuritas"],
    ["YU", "YU - CGS-CIMB Sekuritas Indonesia"],
  ])("labels firm %s as %j", (code, label) => {
    expect(brokerLabel(BROKER_FIRMS.find((f) => f.code === code)!)).toBe(label);
  });

  it("are frozen, so no caller can change the shared entries", () => {
    expect(() => {
      (DEFAULT_PERSONAL_RULES[0] as { title: string }).title = "x";
    }).toThrow(TypeError);
  });
});
