import { describe, expect, it } from "vitest";
import fc from "fast-check";
import { parseCsv } from "./csv";

describe("parseCsv", () => {
  it.each<[string, string, string[][]]>([
    ["empty text", "", []],
    ["blank lines only", "\n\r\n ,  , \r", []],
    ["plain cells are trimmed", " a , b ,c\n", [["a", "b", "c"]]],
    ["LF, CR and CRLF all end rows; CRLF counts once", "a\nb\rc\r\nd", [["a"], ["b"], ["c"], ["d"]]],
    ["leading byte-order mark is dropped", "\uFEFFcode,x", [["code", "x"]]],
    ["only one byte-order mark is dropped", "\uFEFF\uFEFFa", [["a"]]],
    ["quoted comma stays in the cell", 'a,"Bank, Tbk",b', [["a", "Bank, Tbk", "b"]]],
    ["doubled quote inside quoting gives one quote", '"say ""hi"""', [['say "hi"']]],
    ["quoted line ends stay in the cell", '"x\r\ny\rz\nw",2', [["x\r\ny\rz\nw", "2"]]],
    ["a quote mid-cell toggles quoting and is dropped", 'ab"c,d"e,f', [["abc,de", "f"]]],
    ["two quotes outside quoting toggle twice", 'a""b,c', [["ab", "c"]]],
    ["quoted blanks are trimmed too", '" x ",""', [["x", ""]]],
    ["unclosed quote runs to the end", 'a,"b,c\nd', [["a", "b,c\nd"]]],
    ["a row with one non-empty cell is kept with its empties", ",,x,\n", [["", "", "x", ""]]],
    ["quoted empty cells make a blank row", '"",""\na', [["a"]]],
  ])("%s", (_name, text, rows) => {
    expect(parseCsv(text)).toEqual(rows);
  });

  const cell = fc.string({ unit: fc.constantFrom("a", " ", ",", '"', "\n", "\r", "é", "\uFEFF") });

  it("reads back any grid written with quoted cells and CR LF", () => {
    fc.assert(
      fc.property(fc.array(fc.array(cell, { minLength: 1, maxLength: 5 }), { maxLength: 6 }), (grid) => {
        const text = grid.map((row) => row.map((c) => `"${c.replace(/"/g, '""')}"`).join(",")).join("\r\n");
        const expected = grid.map((row) => row.map((c) => c.trim())).filter((row) => row.some((c) => c !== ""));
        expect(parseCsv(text)).toEqual(expected);
      }),
    );
  });

  it("never throws on arbitrary text and keeps no blank row", () => {
    fc.assert(
      fc.property(fc.string({ unit: fc.constantFrom("a", ",", '"', "\n", "\r", "\uFEFF", " ") }), (text) => {
        expect(parseCsv(text).every((row) => row.some((c) => c !== ""))).toBe(true);
      }),
    );
  });
});
