import { describe, expect, it } from "vitest";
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

  // fast-check 5 needs Node 22; a seeded generator gives the same coverage here.
  const random = seededRandom(20261219);
  const pick = (units: string): string => units[Math.floor(random() * units.length)];
  const randomText = (units: string, max: number): string =>
    Array.from({ length: Math.floor(random() * (max + 1)) }, () => pick(units)).join("");

  it("reads back any grid written with quoted cells and CRLF", () => {
    for (let round = 0; round < 500; round++) {
      const grid = Array.from({ length: Math.floor(random() * 6) }, () =>
        Array.from({ length: 1 + Math.floor(random() * 5) }, () => randomText('a ,"\n\ré', 6)),
      );
      const text = grid.map((row) => row.map((c) => `"${c.replace(/"/g, '""')}"`).join(",")).join("\r\n");
      const expected = grid.map((row) => row.map((c) => c.trim())).filter((row) => row.some((c) => c !== ""));
      expect(parseCsv(text)).toEqual(expected);
    }
  });

  it("never throws on arbitrary text and keeps no blank row", () => {
    for (let round = 0; round < 500; round++) {
      const rows = parseCsv(randomText('a,"\n\r\uFEFF ', 20));
      expect(rows.every((row) => row.some((c) => c !== ""))).toBe(true);
    }
  });
});

function seededRandom(seed: number): () => number {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
