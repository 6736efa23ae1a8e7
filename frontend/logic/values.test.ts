import fc from "fast-check";
import { describe, expect, it } from "vitest";
import {
  compareText,
  isFalsy,
  isMissing,
  orElse,
  orFalsy,
  sameTicker,
  sortedByText,
  textForm,
  toNumber,
  trimText,
  upperCase,
} from "./values";

describe("missing and falsy", () => {
  it.each([
    [undefined, true, true],
    [null, true, true],
    [false, false, true],
    [0, false, true],
    [-0, false, true],
    [NaN, false, true],
    ["", false, true],
    ["0", false, false],
    [[], false, false],
    [{}, false, false],
  ])("%j: missing %s, falsy %s", (value, missing, falsy) => {
    expect(isMissing(value)).toBe(missing);
    expect(isFalsy(value)).toBe(falsy);
  });

  it("'else' falls back only for missing values, 'or' for falsy ones", () => {
    expect(orElse(0, 5)).toBe(0);
    expect(orElse(null, 5)).toBe(5);
    expect(orFalsy(0, 5)).toBe(5);
    expect(orFalsy("0", 5)).toBe("0");
  });
});

describe("toNumber", () => {
  it.each<[unknown, number]>([
    [null, 0],
    [false, 0],
    [true, 1],
    [12.5, 12.5],
    ["", 0],
    ["  \t\n", 0],
    [" 42 ", 42],
    ["\u00a0\ufeff\u2028 7\u3000", 7],
    ["-1.5e3", -1500],
    [".5", 0.5],
    ["5.", 5],
    ["+3", 3],
    ["1E-2", 0.01],
    ["Infinity", Infinity],
    ["-Infinity", -Infinity],
    ["0x1F", 31],
    ["0O17", 15],
    ["0b101", 5],
    [[], 0],
    [["7"], 7],
    [[null], 0],
    [[[3]], 3],
  ])("%j gives %d", (value, expected) => {
    expect(toNumber(value)).toBe(expected);
  });

  it.each<unknown>([undefined, ".", "1.2.3", "abc", "1e", "-0x10", "infinity", "1_000", [1, 2], [true], {}, { valueOf: 5, toString: 1 }])(
    "%j gives NaN",
    (value) => {
      expect(toNumber(value)).toBeNaN();
    },
  );
});

describe("text form, trimming, upper case", () => {
  it.each<[unknown, string | undefined]>([
    ["a b", "a b"],
    [0.1, "0.1"],
    [1e21, "1e+21"],
    [7, "7"],
    [true, "true"],
    [false, "false"],
    [null, undefined],
    [[1], undefined],
    [{}, undefined],
  ])("text form of %j", (value, expected) => {
    expect(textForm(value)).toBe(expected);
  });

  it("trims every Unicode space, the byte-order mark and line ends", () => {
    expect(trimText("\u2029\u000b\u000c\u00a0\u2003\ufeff bbca \r\n\u2028")).toBe("bbca");
  });

  it("upper-cases with the full mapping, whatever the locale", () => {
    expect(upperCase("straße i")).toBe("STRASSE I");
  });

  it("compares tickers as the host does", () => {
    expect(sameTicker(" bbca\u00a0", "BBCA")).toBe(true);
    expect(sameTicker("BBCA", "BBRI")).toBe(false);
    expect(sameTicker(undefined, null)).toBe(true);
    expect(sameTicker("5", 5)).toBe(false);
  });
});

describe("collation and stable sort", () => {
  it("orders case-insensitively first, punctuation before digits before letters", () => {
    const sorted = sortedByText(["b", "A", "a", "1", "-", "B"], (text) => text);
    expect(sorted).toEqual(["-", "1", "a", "A", "b", "B"]);
  });

  it("orders fixed-width dates chronologically", () => {
    expect(compareText("2024-01-31", "2024-02-01")).toBeLessThan(0);
    expect(compareText("2024-02-01T00:00:00.000Z", "2024-02-01T00:00:00.001Z")).toBeLessThan(0);
  });

  it("orders dates and timestamps exactly as the collator does", () => {
    const collator = new Intl.Collator();
    const stamp = fc
      .date({ min: new Date("1990-01-01"), max: new Date("2100-01-01"), noInvalidDate: true })
      .map((date) => date.toISOString());
    const text = fc.oneof(stamp, stamp.map((value) => value.slice(0, 10)), fc.string({ unit: fc.constantFrom("0", "9", "-", ":", "T", "a", "A", " ") }));
    fc.assert(
      fc.property(text, text, (a, b) => {
        expect(Math.sign(compareText(a, b))).toBe(Math.sign(collator.compare(a, b)));
      }),
    );
  });

  it("keeps equal entries in their order and leaves the input alone", () => {
    const input = Object.freeze([
      { key: "b", n: 1 },
      { key: "a", n: 2 },
      { key: "b", n: 3 },
      { key: "a", n: 4 },
    ]);
    expect(sortedByText(input, (item) => item.key).map((item) => item.n)).toEqual([2, 4, 1, 3]);
  });
});
