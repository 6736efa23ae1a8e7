// Reader of the CSV files that the user imports (the stock master).
// Our own on purpose: a double quote toggles quoting wherever it stands in a
// cell and is never part of it, which common CSV libraries do not do.

const QUOTE = 0x22;
const COMMA = 0x2c;
const LF = 0x0a;
const CR = 0x0d;
const BOM = "\uFEFF";

/**
 * Splits CSV text into rows of trimmed cells. Rows whose cells are all empty
 * are dropped; an unclosed quote runs to the end of the text. Never throws.
 */
export function parseCsv(text: string): string[][] {
  const source = text.startsWith(BOM) ? text.slice(1) : text;
  const rows: string[][] = [];
  let row: string[] = [];
  let cell = "";
  // Start of the pending run of ordinary characters, copied in one slice.
  let runStart = 0;
  let quoting = false;
  const length = source.length;

  const endCell = (end: number): void => {
    row.push((cell + source.slice(runStart, end)).trim());
    cell = "";
  };
  const endRow = (): void => {
    for (const value of row) {
      if (value !== "") {
        rows.push(row);
        break;
      }
    }
    row = [];
  };

  for (let i = 0; i < length; i++) {
    const code = source.charCodeAt(i);
    if (code === QUOTE) {
      cell += source.slice(runStart, i);
      if (quoting && source.charCodeAt(i + 1) === QUOTE) {
        cell += '"';
        i++;
      } else {
        quoting = !quoting;
      }
      runStart = i + 1;
    } else if (quoting) {
      continue;
    } else if (code === COMMA) {
      endCell(i);
      runStart = i + 1;
    } else if (code === LF || code === CR) {
      endCell(i);
      endRow();
      if (code === CR && source.charCodeAt(i + 1) === LF) i++;
      runStart = i + 1;
    }
  }
  endCell(length);
  endRow();
  return rows;
}
