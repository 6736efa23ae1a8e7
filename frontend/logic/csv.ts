// Reader of the CSV files that the user imports (the stock master).
// Our own on purpose: a double quote toggles quoting wherever it stands in a
// cell and is never part of it, which common CSV libraries do not do.

import { trimText } from "./values";

const QUOTE = 0x22;
const COMMA = 0x2c;
const LF = 0x0a;
const CR = 0x0d;
const BOM = 0xfeff;

/**
 * Splits CSV text into rows of trimmed cells. Rows whose cells are all empty
 * are dropped; an unclosed quote runs to the end of the text. Never throws.
 */
export function parseCsv(text: string): string[][] {
  const source = text.charCodeAt(0) === BOM ? text.slice(1) : text;
  const length = source.length;
  const rows: string[][] = [];
  let row: string[] = [];
  let filled = false;
  // The cell so far: `cell` holds the parts already copied, then the run from `runStart`.
  let cell = "";
  let runStart = 0;

  // One step past the end stands for a final line end.
  for (let i = 0; i <= length; i++) {
    const code = i < length ? source.charCodeAt(i) : LF;
    if (code === QUOTE) {
      // Quoting is on until the next lone quote; a doubled quote adds one quote
      // and keeps it on; an unclosed quote runs to the end of the text.
      cell += source.slice(runStart, i);
      let next = i + 1;
      for (;;) {
        const close = source.indexOf('"', next);
        if (close < 0) {
          cell += source.slice(next);
          next = length;
          break;
        }
        cell += source.slice(next, close);
        next = close + 1;
        if (source.charCodeAt(next) !== QUOTE) break;
        cell += '"';
        next++;
      }
      runStart = next;
      i = next - 1;
      continue;
    }
    if (code !== COMMA && code !== LF && code !== CR) continue;

    const run = source.slice(runStart, i);
    const value = trimText(cell === "" ? run : cell + run);
    cell = "";
    if (value !== "") filled = true;
    row.push(value);
    if (code !== COMMA) {
      // A row whose cells are all empty is dropped.
      if (filled) rows.push(row);
      row = [];
      filled = false;
      if (code === CR && source.charCodeAt(i + 1) === LF) i++;
    }
    runStart = i + 1;
  }
  return rows;
}
