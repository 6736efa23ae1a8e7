import { afterEach, describe, expect, it, vi } from "vitest";
import {
  importStockMaster,
  parseCsvFlag,
  searchStockMaster,
  STOCK_MASTER_TEMPLATE_CSV,
  stockIndices,
  syariahClassOf,
  type StockImportResult,
} from "./stockMaster";

const NOW = "2026-12-19T03:00:00.000Z";
const HEADER = "code,company,syariah_status,des_period";

function imported(text: string, fileName = "saham.csv"): StockImportResult {
  const outcome = importStockMaster(text, fileName, NOW);
  if (!outcome.ok) throw new Error(`import failed: ${outcome.error}`);
  return outcome.result;
}

function entry(code: string, company: string, extra: Partial<StockImportResult["entries"][number]> = {}) {
  return { code, company, desStatus: "UNKNOWN" as const, desPeriod: "", sector: "", jii: false, jii70: false, issi: false, ...extra };
}

describe("importStockMaster: files that cannot be imported", () => {
  it.each<[string, string, string]>([
    ["an empty file", "", "File CSV kosong."],
    ["a byte-order mark only", "\uFEFF", "File CSV kosong."],
    ["blank lines and empty cells only", "\r\n\n , ,\r\n", "File CSV kosong."],
    ["a header without des_period", "code,company,syariah_status\nBRIS,Bank,UNKNOWN", "Kolom wajib tidak ditemukan: des_period"],
    ["a wrong header", "ticker;name;status\nBRIS;x;y", "Kolom wajib tidak ditemukan: code, company, syariah_status, des_period"],
    ["required names out of order, two missing", "des_period,sector,code", "Kolom wajib tidak ditemukan: company, syariah_status"],
    ["a data row taken for the header", "BRIS,Bank Syariah,SYARIAH,DES-2026-I", "Kolom wajib tidak ditemukan: code, company, syariah_status, des_period"],
  ])("%s", (_name, text, error) => {
    expect(importStockMaster(text, "x.csv", NOW)).toEqual({ ok: false, error });
  });
});

describe("importStockMaster: rows", () => {
  it("imports the template as BRIS and BBCA with period DES-2026-I", () => {
    const result = imported("\uFEFF" + STOCK_MASTER_TEMPLATE_CSV, "template.csv");
    expect(result).toEqual({
      entries: [
        entry("BRIS", "Bank Syariah Indonesia Tbk", { desStatus: "SYARIAH", desPeriod: "DES-2026-I", sector: "Financials", jii: true, jii70: true, issi: true }),
        entry("BBCA", "Bank Central Asia Tbk", { desStatus: "NON_SYARIAH", sector: "Financials" }),
      ],
      invalidRows: [],
      duplicateCodes: [],
      metadata: { fileName: "template.csv", desPeriod: "DES-2026-I", importedAt: NOW, totalCount: 2, syariahCount: 1, nonSyariahCount: 1, unknownCount: 0 },
    });
  });

  it("gives an empty result, not an error, for a header without rows", () => {
    expect(imported(HEADER + "\r\n")).toEqual({
      entries: [],
      invalidRows: [],
      duplicateCodes: [],
      metadata: { fileName: "saham.csv", desPeriod: "", importedAt: NOW, totalCount: 0, syariahCount: 0, nonSyariahCount: 0, unknownCount: 0 },
    });
  });

  it.each<[string, string, Pick<StockImportResult, "entries" | "invalidRows" | "duplicateCodes">]>([
    [
      "header in other case with blanks, columns reordered, unknown and repeated columns",
      " DES_PERIOD ,Extra, Code ,COMPANY,code,Syariah_Status\nDES-1,?,bris,Bank S,XXXX,syariah",
      { entries: [entry("BRIS", "Bank S", { desStatus: "SYARIAH", desPeriod: "DES-1" })], invalidRows: [], duplicateCodes: [] },
    ],
    [
      "quoted comma, doubled quote and line end stay in one cell; the next row keeps its number",
      `${HEADER}\n"A1","PT ""Satu"", Tbk",UNKNOWN,\n"B2","Baris\ndua",UNKNOWN,\nC3,Tiga,bogus,\nD4,Empat,,`,
      {
        entries: [entry("A1", 'PT "Satu", Tbk'), entry("B2", "Baris\ndua")],
        invalidRows: [{ row: 4, reason: "syariah_status tidak valid: BOGUS" }, { row: 5, reason: "syariah_status tidak valid: (kosong)" }],
        duplicateCodes: [],
      },
    ],
    [
      "blank lines take no row number; CR, LF and CRLF mixed",
      `${HEADER}\r\n\r\nA,Satu,unknown,\r\n ,,, \rB,,UNKNOWN,\n\nC,Tiga,syariah,`,
      {
        entries: [entry("A", "Satu")],
        invalidRows: [{ row: 3, reason: "code dan company wajib diisi." }, { row: 4, reason: "des_period wajib diisi untuk saham SYARIAH." }],
        duplicateCodes: [],
      },
    ],
    [
      "the first failing rule gives the reason",
      `${HEADER}\n,,BOGUS,\nX,Y,NOPE,`,
      {
        entries: [],
        invalidRows: [{ row: 2, reason: "code dan company wajib diisi." }, { row: 3, reason: "syariah_status tidak valid: NOPE" }],
        duplicateCodes: [],
      },
    ],
    [
      "a short row reads as empty cells",
      `${HEADER},sector,jii\nA,Satu,NON_SYARIAH\nB,Dua`,
      {
        entries: [entry("A", "Satu", { desStatus: "NON_SYARIAH" })],
        invalidRows: [{ row: 3, reason: "syariah_status tidak valid: (kosong)" }],
        duplicateCodes: [],
      },
    ],
    [
      "a ticker accepted three times is dropped entirely and listed once; codes compare upper-cased",
      `${HEADER}\nZZ,a,UNKNOWN,\nBBCA,b,UNKNOWN,\nzz,c,UNKNOWN,\nAA,d,UNKNOWN,\nZZ,e,UNKNOWN,\nAA,f,UNKNOWN,`,
      { entries: [entry("BBCA", "b")], invalidRows: [], duplicateCodes: ["AA", "ZZ"] },
    ],
    [
      "an invalid row is no occurrence: its code is accepted later",
      `${HEADER}\nBRIS,Bank,SYARIAH,\nBRIS,Bank,SYARIAH,DES-1`,
      {
        entries: [entry("BRIS", "Bank", { desStatus: "SYARIAH", desPeriod: "DES-1" })],
        invalidRows: [{ row: 2, reason: "des_period wajib diisi untuk saham SYARIAH." }],
        duplicateCodes: [],
      },
    ],
    [
      "an unclosed quote swallows the rest of the file into one cell",
      `${HEADER}\nA,"Satu,UNKNOWN,\nB,Dua,UNKNOWN,`,
      { entries: [], invalidRows: [{ row: 2, reason: "syariah_status tidak valid: (kosong)" }], duplicateCodes: [] },
    ],
  ])("%s", (_name, text, expected) => {
    const { entries, invalidRows, duplicateCodes } = imported(text);
    expect({ entries, invalidRows, duplicateCodes }).toEqual(expected);
  });

  it("counts statuses of the kept entries and takes the most frequent period, ties to the first met", () => {
    const text = [
      HEADER,
      "A,a,SYARIAH,DES-2",
      "B,b,SYARIAH,DES-1",
      "C,c,NON_SYARIAH,DES-1",
      "D,d,UNKNOWN,DES-2",
      "E,e,UNKNOWN,",
      "F,f,SYARIAH,DES-9",
      "F,f,SYARIAH,DES-9",
      "F,f,SYARIAH,DES-9",
    ].join("\n");
    expect(imported(text).metadata).toEqual({
      fileName: "saham.csv",
      desPeriod: "DES-2",
      importedAt: NOW,
      totalCount: 5,
      syariahCount: 2,
      nonSyariahCount: 1,
      unknownCount: 2,
    });
  });

  it("stamps the current time when none is given", () => {
    vi.useFakeTimers({ now: new Date("2027-01-02T03:04:05.678Z") });
    const outcome = importStockMaster(HEADER, "x.csv");
    expect(outcome.ok && outcome.result.metadata.importedAt).toBe("2027-01-02T03:04:05.678Z");
  });
  afterEach(() => vi.useRealTimers());
});

describe("flags, indices and class", () => {
  it.each([
    ["1", true], ["true", true], [" Yes ", true], ["ya", true], ["y", true], ["TRUE", true],
    ["FALSE", false], ["0", false], ["", false], ["no", false], ["2", false], ["yes please", false],
  ])("flag %j is %s", (cell, flag) => {
    expect(parseCsvFlag(cell)).toBe(flag);
  });

  it.each<[string, Partial<ReturnType<typeof entry>>, string, string[]]>([
    ["sharia in ISSI and JII70", { desStatus: "SYARIAH", jii70: true, issi: true }, "JII70", ["JII70", "ISSI"]],
    ["sharia in all three", { desStatus: "SYARIAH", jii: true, jii70: true, issi: true }, "JII", ["JII", "JII70", "ISSI"]],
    ["sharia in no index", { desStatus: "SYARIAH" }, "UNKNOWN", []],
    ["non-sharia flagged JII", { desStatus: "NON_SYARIAH", jii: true }, "NON_SYARIAH", ["JII"]],
    ["unknown flagged ISSI", { desStatus: "UNKNOWN", issi: true }, "UNKNOWN", ["ISSI"]],
  ])("%s", (_name, fields, syariahClass, indices) => {
    const stock = entry("X", "x", fields);
    expect(syariahClassOf(stock)).toBe(syariahClass);
    expect(stockIndices(stock)).toEqual(indices);
  });
});

describe("searchStockMaster", () => {
  const master = ["ABBA", "BBRI", "BBCA", "TLKM"].map((code) => entry(code, `PT ${code} Tbk`));
  const codes = (found: { code: string }[]) => found.map((s) => s.code);

  it.each<[string, string[]]>([
    ["bb", ["BBCA", "BBRI", "ABBA"]],
    ["bbca", ["BBCA"]],
    [" BBc ", ["BBCA"]],
    ["", []],
    ["   ", []],
    ["tbk", ["ABBA", "BBCA", "BBRI", "TLKM"]],
    ["zzz", []],
  ])("query %j", (query, expected) => {
    expect(codes(searchStockMaster(master, query))).toEqual(expected);
  });

  it("puts an exact code before prefixes and company matches", () => {
    const stocks = [entry("BRISX", "x"), entry("ABRIS", "y"), entry("QQ", "bris group"), entry("BRIS", "z")];
    expect(codes(searchStockMaster(stocks, "bris"))).toEqual(["BRIS", "BRISX", "ABRIS", "QQ"]);
  });

  it("returns at most the limit, eight by default", () => {
    const many = Array.from({ length: 10 }, (_, i) => entry(`AA${i}`, "a"));
    expect(searchStockMaster(many, "aa")).toHaveLength(8);
    expect(searchStockMaster(many, "aa", 3)).toHaveLength(3);
  });
});
