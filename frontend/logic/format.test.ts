import fc from "fast-check";
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import {
  formatDate,
  formatDesStatus,
  formatNumber,
  formatPlainDecimal,
  formatRupiah,
  formatSignedPercent,
  parseLocalDate,
} from "./format";

// "id-ID" puts a no-break space between the currency symbol and the amount.
const NBSP = "\u00a0";

describe("formatRupiah", () => {
  test.each([
    [1234567, `Rp${NBSP}1.234.567`],
    [-185.5, `-Rp${NBSP}186`],
    [0, `Rp${NBSP}0`],
    [-0, `Rp${NBSP}0`],
    [0.4, `Rp${NBSP}0`],
    [-0.4, `-Rp${NBSP}0`],
    [2.5, `Rp${NBSP}3`],
    [999, `Rp${NBSP}999`],
    [1000, `Rp${NBSP}1.000`],
  ])("%s -> %j", (value, expected) => {
    expect(formatRupiah(value)).toBe(expected);
  });

  test("never throws on values the arithmetic does not produce", () => {
    for (const value of [NaN, Infinity, -Infinity, 1e300]) {
      expect(typeof formatRupiah(value)).toBe("string");
    }
  });
});

describe("formatNumber", () => {
  test.each([
    [1234.5, 2, "1.234,50"],
    [1234.5, 0, "1.235"],
    [52.3456, 1, "52,3"],
    [1.005, 2, "1,01"],
    [2.5, 0, "3"],
    [-2.5, 0, "-3"],
    [-0.4, 0, "-0"],
    [-0, 0, "0"],
    [999, 0, "999"],
    [1000, 0, "1.000"],
    [NaN, 2, "NaN"],
    [Infinity, 0, "∞"],
    [-Infinity, 0, "-∞"],
  ])("%s with %s digits -> %j", (value, digits, expected) => {
    expect(formatNumber(value, digits)).toBe(expected);
  });

  test("defaults to no fraction digits", () => {
    expect(formatNumber(1234.5)).toBe("1.235");
  });

  test("an impossible digit count falls back instead of throwing", () => {
    expect(formatNumber(1.5, -3)).toBe("2");
    expect(formatNumber(1.5, NaN)).toBe("2");
    expect(formatNumber(1.5, 1.9)).toBe("1,5");
    expect(() => formatNumber(1.5, 1000)).not.toThrow();
  });
});

describe("formatSignedPercent", () => {
  test.each([
    [12.345, "+12,35%"],
    [-3, "-3,00%"],
    [0, "+0,00%"],
    [-0, "+0,00%"],
    [-0.001, "-0,00%"],
    [1234.5, "+1.234,50%"],
  ])("%s -> %j", (value, expected) => {
    expect(formatSignedPercent(value)).toBe(expected);
  });
});

describe("formatDate", () => {
  // West of Greenwich a UTC-midnight parse would show the previous day.
  let savedTz: string | undefined;
  beforeAll(() => {
    savedTz = process.env.TZ;
    process.env.TZ = "America/Los_Angeles";
  });
  afterAll(() => {
    if (savedTz === undefined) delete process.env.TZ;
    else process.env.TZ = savedTz;
  });

  test("shows the stored day with the Indonesian month abbreviations", () => {
    const months = ["Jan", "Feb", "Mar", "Apr", "Mei", "Jun", "Jul", "Agu", "Sep", "Okt", "Nov", "Des"];
    months.forEach((name, index) => {
      const month = String(index + 1).padStart(2, "0");
      expect(formatDate(`2026-${month}-01`)).toBe(`1 ${name} 2026`);
    });
    expect(formatDate("2026-12-05")).toBe("5 Des 2026");
    expect(formatDate("2024-02-29")).toBe("29 Feb 2024");
  });

  test.each([[""], [null], [undefined], ["2026-02-30"], ["2026-13-01"], ["5 Des 2026"], ["2026-12-05T00:00:00.000Z"], [" 2026-12-05"]])(
    "%j -> '-'",
    (text) => {
      expect(formatDate(text)).toBe("-");
    },
  );

  test("shows the stored day after the time zone changes while the page runs", () => {
    process.env.TZ = "Asia/Jakarta";
    expect(formatDate("2026-12-05")).toBe("5 Des 2026");
    process.env.TZ = "America/Los_Angeles";
    expect(formatDate("2026-12-05")).toBe("5 Des 2026");
    process.env.TZ = "Pacific/Kiritimati";
    expect(formatDate("0050-03-01")).toBe("1 Mar 50");
  });

  test("parseLocalDate keeps years below 100 literal", () => {
    expect(parseLocalDate("0050-03-01")?.getFullYear()).toBe(50);
  });
});

test.each([
  ["NON_SYARIAH", "NON-SYARIAH"],
  ["SYARIAH", "SYARIAH"],
  ["UNKNOWN", "UNKNOWN"],
  [undefined, ""],
])("formatDesStatus(%s) is %s", (status, shown) => {
  expect(formatDesStatus(status)).toBe(shown);
});

describe("formatPlainDecimal", () => {
  test.each([
    [2.5, 2, "2.50"],
    [1.005, 2, "1.01"],
    [9.995, 2, "10.00"],
    [99.96, 1, "100.0"],
    [0.5, 0, "1"],
    [-0.001, 2, "-0.00"],
    [-0, 2, "0.00"],
    [1e21, 1, "1000000000000000000000.0"],
    [1e-7, 2, "0.00"],
  ])("%s with %s decimals -> %s", (value, digits, expected) => {
    expect(formatPlainDecimal(value, digits)).toBe(expected);
  });

  test("agrees with Intl's rounding of the shortest decimal form", () => {
    const formats = [1, 2].map(
      (digits) => new Intl.NumberFormat("en-US", { useGrouping: false, minimumFractionDigits: digits, maximumFractionDigits: digits }),
    );
    const value = fc.oneof(
      fc.double({ min: -1e6, max: 1e6, noNaN: true }).map((v) => v + 0), // zero of either sign shows as 0
      fc.integer({ min: -10_000_000, max: 10_000_000 }).map((n) => n / 1000),
    );
    fc.assert(
      fc.property(value, fc.constantFrom(1, 2), (v, digits) => {
        expect(formatPlainDecimal(v, digits)).toBe(formats[digits - 1]!.format(v));
      }),
      { numRuns: 2000 },
    );
  });
});
