// Stock-master CSV import, lookup and template. The import is a pure function
// of the file's text; the caller decides whether to store its result.

import { parseCsv } from "./csv";
import { nowTimestamp } from "./ids";
import { DES_STATUSES, type DesStatus, type StockImportMetadata, type StockMasterEntry, type SyariahClass } from "./types";
import { compareText, textOr, trimText, upperCase } from "./values";

export interface InvalidStockRow {
  /** Row number among the non-blank rows, the header being row 1. */
  row: number;
  reason: string;
}

export interface StockImportResult {
  entries: StockMasterEntry[];
  invalidRows: InvalidStockRow[];
  duplicateCodes: string[];
  metadata: StockImportMetadata;
}

/** A file that cannot be imported at all carries its message instead of a result. */
export type StockImportOutcome = { ok: true; result: StockImportResult } | { ok: false; error: string };

export const STOCK_MASTER_TEMPLATE_CSV = [
  "code,company,syariah_status,des_period,sector,jii,jii70,issi",
  'BRIS,"Bank Syariah Indonesia Tbk",SYARIAH,DES-2026-I,Financials,TRUE,TRUE,TRUE',
  'BBCA,"Bank Central Asia Tbk",NON_SYARIAH,,Financials,FALSE,FALSE,FALSE',
].join("\r\n");
export const STOCK_MASTER_TEMPLATE_FILE_NAME = "corvinalis-stock-master-template.csv";
export const STOCK_MASTER_TEMPLATE_TYPE = "text/csv;charset=utf-8";

/** The template file's text: a byte-order mark, then the rows without a final line end. */
export function stockMasterTemplateText(): string {
  return "\uFEFF" + STOCK_MASTER_TEMPLATE_CSV;
}

const REQUIRED_COLUMNS = ["code", "company", "syariah_status", "des_period"] as const;
const OPTIONAL_COLUMNS = ["sector", "jii", "jii70", "issi"] as const;
type Column = (typeof REQUIRED_COLUMNS)[number] | (typeof OPTIONAL_COLUMNS)[number];

const KNOWN_STATUSES: ReadonlySet<string> = new Set<string>(DES_STATUSES);
const TRUE_FLAGS: ReadonlySet<string> = new Set(["1", "TRUE", "YES", "YA", "Y"]);

export function parseCsvFlag(cell: string): boolean {
  // Plain spellings skip the case fold, which adds up on large files.
  return TRUE_FLAGS.has(cell) || TRUE_FLAGS.has(upperCase(trimText(cell)));
}

/** A short row or a missing optional column (index -1) reads as empty cells. */
function cellAt(cells: readonly string[], index: number): string {
  return index >= 0 && index < cells.length ? cells[index]! : "";
}

export function importStockMaster(
  text: string,
  fileName: string,
  now: string = nowTimestamp(),
): StockImportOutcome {
  const rows = parseCsv(text);
  if (rows.length === 0) return { ok: false, error: "File CSV kosong." };

  // The first column of a repeated name wins; unknown names are ignored.
  const columnIndex = new Map<string, number>();
  const [header = []] = rows;
  header.forEach((name, index) => {
    const key = name.toLowerCase();
    if (!columnIndex.has(key)) columnIndex.set(key, index);
  });
  const missing = REQUIRED_COLUMNS.filter((name) => !columnIndex.has(name));
  if (missing.length > 0) return { ok: false, error: "Kolom wajib tidak ditemukan: " + missing.join(", ") };

  const indexOf = (column: Column): number => columnIndex.get(column) ?? -1;
  const at = {
    code: indexOf("code"),
    company: indexOf("company"),
    status: indexOf("syariah_status"),
    period: indexOf("des_period"),
    sector: indexOf("sector"),
    jii: indexOf("jii"),
    jii70: indexOf("jii70"),
    issi: indexOf("issi"),
  };

  const accepted: StockMasterEntry[] = [];
  const acceptedCodes = new Set<string>();
  const duplicates = new Set<string>();
  const invalidRows: InvalidStockRow[] = [];

  for (let r = 1; r < rows.length; r++) {
    const cells = rows[r]!;
    const cell = (index: number): string => cellAt(cells, index);
    const rowNumber = r + 1;
    const code = upperCase(cell(at.code));
    const company = cell(at.company);
    const status = upperCase(cell(at.status));
    const desPeriod = cell(at.period);

    if (code === "" || company === "") {
      invalidRows.push({ row: rowNumber, reason: "code dan company wajib diisi." });
    } else if (!KNOWN_STATUSES.has(status)) {
      invalidRows.push({ row: rowNumber, reason: "syariah_status tidak valid: " + (status === "" ? "(kosong)" : status) });
    } else if (status === "SYARIAH" && desPeriod === "") {
      invalidRows.push({ row: rowNumber, reason: "des_period wajib diisi untuk saham SYARIAH." });
    } else if (acceptedCodes.has(code)) {
      duplicates.add(code);
    } else {
      acceptedCodes.add(code);
      accepted.push({
        code,
        company,
        desStatus: status as DesStatus,
        desPeriod,
        sector: cell(at.sector),
        jii: parseCsvFlag(cell(at.jii)),
        jii70: parseCsvFlag(cell(at.jii70)),
        issi: parseCsvFlag(cell(at.issi)),
      });
    }
  }

  // A ticker met twice is dropped entirely, its first occurrence included.
  const entries = duplicates.size === 0 ? accepted : accepted.filter((entry) => !duplicates.has(entry.code));
  const duplicateCodes = [...duplicates].sort((a, b) => (a < b ? -1 : a > b ? 1 : 0));

  let syariahCount = 0;
  let nonSyariahCount = 0;
  let unknownCount = 0;
  for (const entry of entries) {
    if (entry.desStatus === "SYARIAH") syariahCount++;
    else if (entry.desStatus === "NON_SYARIAH") nonSyariahCount++;
    else unknownCount++;
  }

  return {
    ok: true,
    result: {
      entries,
      invalidRows,
      duplicateCodes,
      metadata: {
        fileName,
        desPeriod: mostFrequentPeriod(entries),
        importedAt: now,
        totalCount: entries.length,
        syariahCount,
        nonSyariahCount,
        unknownCount,
      },
    },
  };
}

/** The most frequent non-empty period; among equal counts the one met first. */
function mostFrequentPeriod(entries: readonly StockMasterEntry[]): string {
  const counts = new Map<string, number>();
  for (const { desPeriod } of entries) {
    if (desPeriod !== "") counts.set(desPeriod, (counts.get(desPeriod) ?? 0) + 1);
  }
  let best = "";
  let bestCount = 0;
  for (const [period, count] of counts) {
    if (count > bestCount) {
      best = period;
      bestCount = count;
    }
  }
  return best;
}

export function stockIndices(entry: StockMasterEntry): string[] {
  const indices: string[] = [];
  if (entry.jii) indices.push("JII");
  if (entry.jii70) indices.push("JII70");
  if (entry.issi) indices.push("ISSI");
  return indices;
}

export function syariahClassOf(entry: StockMasterEntry): SyariahClass {
  if (entry.desStatus === "NON_SYARIAH") return "NON_SYARIAH";
  if (entry.desStatus === "UNKNOWN") return "UNKNOWN";
  if (entry.jii) return "JII";
  if (entry.jii70) return "JII70";
  if (entry.issi) return "ISSI";
  return "UNKNOWN";
}

export function searchStockMaster(
  entries: readonly StockMasterEntry[],
  query: string,
  limit = 8,
): StockMasterEntry[] {
  const needle = trimText(query).toLowerCase();
  if (needle === "") return [];
  const hits: { entry: StockMasterEntry; rank: number }[] = [];
  for (const entry of entries) {
    // Stored entries come from outside too; a missing text must not break typing.
    const code = textOr(entry.code, "").toLowerCase();
    if (code.includes(needle)) {
      hits.push({ entry, rank: code === needle ? 0 : code.startsWith(needle) ? 1 : 2 });
    } else if (textOr(entry.company, "").toLowerCase().includes(needle)) {
      hits.push({ entry, rank: 2 });
    }
  }
  hits.sort((a, b) => a.rank - b.rank || compareText(a.entry.code, b.entry.code));
  return hits.slice(0, Math.max(0, limit)).map((hit) => hit.entry);
}

/** A preview replaces the active snapshot only when complete: entries, no invalid row, no duplicate. */
export function canReplaceStockMaster(result: StockImportResult): boolean {
  return result.entries.length > 0 && result.invalidRows.length === 0 && result.duplicateCodes.length === 0;
}
