import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { syntheticJournal } from "../bench/syntheticJournal";
import { fixtureSell, fixtureTrade, REPORT_TRADES } from "./__fixtures__/reportTrades";
import { EMOTIONS, type Trade } from "./types";
import { formatRupiah } from "./format";
import { computePortfolioSummary } from "./portfolio";
import { buildTradeReportPdf, dotPercent, tradeReportFileName } from "./pdfReport";

/** Fill colour of every rounded box drawn, in order: the summary and insight boxes. */
const boxFills = vi.hoisted(() => [] as number[][]);
vi.mock("jspdf", async (importOriginal) => {
  const original = await importOriginal<typeof import("jspdf")>();
  // jsPDF puts its drawing methods on each instance, so a subclass wraps them after construction.
  class RecordingPdf extends original.jsPDF {
    constructor(...args: ConstructorParameters<typeof original.jsPDF>) {
      super(...args);
      let fill: number[] = [];
      const setFillColor = this.setFillColor.bind(this);
      const roundedRect = this.roundedRect.bind(this);
      this.setFillColor = ((...rgb: number[]) => {
        fill = rgb;
        return (setFillColor as (...values: number[]) => unknown)(...rgb);
      }) as unknown as typeof this.setFillColor;
      this.roundedRect = ((...box: Parameters<typeof roundedRect>) => {
        boxFills.push(fill);
        return roundedRect(...box);
      }) as typeof this.roundedRect;
    }
  }
  return { ...original, jsPDF: RecordingPdf };
});

const workDir = mkdtempSync(join(tmpdir(), "corvinalis-report-"));
afterAll(() => rmSync(workDir, { recursive: true, force: true }));

/** The text of each page as pdftotext lays it out; fails loudly when poppler-utils is missing. */
function pdfPages(trades: readonly Trade[], capital = 3_000_000): string[] {
  const file = join(workDir, `report-${Math.random().toString(36).slice(2)}.pdf`);
  writeFileSync(file, Buffer.from(buildTradeReportPdf(trades, capital).output("arraybuffer")));
  const run = spawnSync("pdftotext", ["-layout", "-enc", "UTF-8", file, "-"], { encoding: "utf8" });
  if (run.error) {
    throw new Error(`pdftotext could not run (${run.error.message}); install poppler-utils, see scripts/deps.sh`);
  }
  if (run.status !== 0) throw new Error(`pdftotext failed: ${run.stderr}`);
  // Pages end with a form feed; the no-break space of Rupiah amounts reads as a space.
  return run.stdout.replace(/\u00A0/g, " ").split("\f").slice(0, -1);
}

const plain = (text: string) => text.replace(/\u00A0/g, " ");
const TABLE_ROW = /^\s*\d{1,2} \S{3} \d{4}\s+(\S+)\s+(OPEN|CLOSED)\b/;
const tableCodes = (page: string) => page.split("\n").flatMap((line) => TABLE_ROW.exec(line)?.[1] ?? []);

describe("PDF trading report", () => {
  const zone = process.env.TZ;
  beforeEach(() => {
    // 00:30 on 19 December in Jakarta, still the 18th in UTC.
    process.env.TZ = "Asia/Jakarta";
    vi.useFakeTimers({ now: new Date("2026-12-18T17:30:00.000Z"), toFake: ["Date"] });
  });
  afterEach(() => {
    vi.useRealTimers();
    if (zone === undefined) delete process.env.TZ;
    else process.env.TZ = zone;
    boxFills.length = 0;
  });

  it("lists every trade in order, 23 on the first page and 27 on each next, with summary and footers", () => {
    const { trades } = syntheticJournal({ trades: 80, seed: 7 });
    const pages = pdfPages(trades);
    const summary = computePortfolioSummary(trades, 3_000_000);

    const [first] = pages;
    expect(first).toContain("Corvinalis - Laporan Trading");
    expect(first).toContain("Dibuat: 19 Desember 2026");
    for (const label of ["TOTAL P&L", "WIN RATE", "TRADE SELESAI"]) expect(first).toContain(label);
    expect(first).toContain(plain(formatRupiah(summary.totalPnl)));
    expect(first).toContain(dotPercent(summary.winRate));
    expect(first).toMatch(new RegExp(`\\b${summary.closed.length}\\b`));

    const perPage = pages.map(tableCodes);
    expect(perPage.slice(0, 4).map((codes) => codes.length)).toEqual([23, 27, 27, 3]);
    expect(perPage.flat()).toEqual(trades.map((trade) => trade.code));
    for (const page of pages.slice(1, 4)) {
      expect(page).toContain("Corvinalis - Laporan Trading");
      expect(page).toMatch(/Tanggal\s+Kode\s+Status\s+Net P&L\s+Return/);
    }

    pages.forEach((page, i) => expect(page).toContain(`Corvinalis · Halaman ${i + 1} dari ${pages.length}`));
    expect(pages.join("")).toContain("Riwayat Partial Sell");
    expect(pages[pages.length - 1]).toContain("Analisis Kesadaran Emosi");
  });

  it("gives one page for no trades: neutral boxes, the no-trade line, page 1 of 1", () => {
    const pages = pdfPages([]);
    expect(pages).toHaveLength(1);
    const [page] = pages;
    expect(page).toContain("Rp 0");
    expect(page).toContain("0.0%");
    expect(page).toContain("Tidak ada trade untuk filter laporan ini.");
    expect(page).toContain("Corvinalis · Halaman 1 dari 1");
    expect(page).not.toContain("Riwayat Partial Sell");
  });

  it.each<[string, number[], string[]]>([
    ["no trades", [], ["neutral", "neutral", "blue"]],
    ["a win", [120], ["green", "green", "blue"]],
    ["two losses and a win", [90, 95, 101], ["red", "red", "blue"]],
    ["two wins and a loss, net negative", [101, 101, 50], ["red", "amber", "blue"]],
  ])("tones the summary boxes for %s", (_name, sellPrices, tones) => {
    const trades = sellPrices.map((price, i) =>
      fixtureTrade({ id: `b${i}`, code: `B${i}`, lots: 1, buyPrice: 100, sellExecutions: [fixtureSell({ id: `s${i}`, sellDate: "2026-03-01", lots: 1, sellPrice: price })] }),
    );
    buildTradeReportPdf(trades, 0);
    const fills: Record<string, number[]> = {
      neutral: [245, 247, 249], red: [255, 239, 240], amber: [255, 248, 225], green: [235, 248, 239], blue: [235, 244, 255],
    };
    expect(boxFills.slice(0, 3)).toEqual(tones.map((tone) => fills[tone]));
  });

  it("shows unsold trades with dashes and no emotion page", () => {
    const open = [fixtureTrade({ id: "a", code: "ANTM", lots: 2, buyPrice: 1500, buyDate: "2026-12-01", emotion: "Tenang" })];
    const pages = pdfPages(open);
    expect(pages).toHaveLength(1);
    expect(pages[0]).toMatch(/1 Des 2026\s+ANTM\s+OPEN\s+-\s+-/);
  });

  it("writes the partial-sell history of trades sold in more than one part", () => {
    const pages = pdfPages(REPORT_TRADES);
    expect(pages).toHaveLength(3);
    const history = pages[1];
    expect(history).toContain("Riwayat Partial Sell");
    expect(history).toContain("BRIS · 10 lot awal · 0 lot tersisa");
    expect(history).toContain("Gross Rp 141.000 · Fee BUY Rp 2.250 · Fee SELL Rp 4.103 · Net posisi Rp 134.648");
    expect(history).toMatch(/SELL #1 · 9 Okt 2026 · 4 lot @ Rp 1\.620\s+Rp 46\.380/);
    expect(history).toMatch(/SELL #2 · 20 Okt 2026 · 6 lot @ Rp 1\.655\s+Rp 90\.518/);
    // Sold in one part only: in the table, not in the history.
    expect(history).not.toContain("TLKM");
    expect(tableCodes(pages[0]!)).toEqual(["BRIS", "BBCA", "TLKM"]);
  });

  it("moves a partial-sell block that would start below 262 mm to a new page without a title", () => {
    const sells = (id: string) => [1, 2, 3].map((n) => fixtureSell({ id: `${id}-${n}`, sellDate: `2026-01-0${n}`, lots: 1, sellPrice: 100 + n }));
    // Each block of three SELL lines takes 6 + 7 + 18 + 4 = 35 mm: blocks start at 31, 66, ..., 241, then 276.
    const trades = Array.from({ length: 8 }, (_, i) => fixtureTrade({ id: `p${i}`, code: `KODE${i}`, lots: 3, buyPrice: 100, sellExecutions: sells(`p${i}`) }));
    const pages = pdfPages(trades);
    const historyPages = pages.filter((page) => /KODE\d · 3 lot awal/.test(page));
    expect(historyPages).toHaveLength(2);
    expect(historyPages[0]!.match(/KODE\d · 3 lot awal/g)).toHaveLength(7);
    expect(historyPages[1]).toContain("KODE7 · 3 lot awal");
    expect(historyPages[1]).not.toContain("Riwayat Partial Sell");
  });

  it("moves a SELL line that would start below 282 mm to a new page", () => {
    // Lines start at 44 and step 6: #40 stands at 278, #41 would stand at 284.
    const sells = Array.from({ length: 45 }, (_, n) =>
      fixtureSell({ id: `m${n}`, sellDate: "2026-05-04", lots: 1, sellPrice: 200, createdAt: `2026-05-04T01:00:${String(n).padStart(2, "0")}.000Z` }),
    );
    const pages = pdfPages([fixtureTrade({ id: "m", code: "MANY", lots: 45, buyPrice: 100, sellExecutions: sells })]);
    const numbers = (page: string) => [...page.matchAll(/SELL #(\d+)/g)].map((m) => Number(m[1]));
    expect(numbers(pages[1]!)).toEqual(Array.from({ length: 40 }, (_, i) => i + 1));
    expect(numbers(pages[2]!)).toEqual([41, 42, 43, 44, 45]);
    expect(pages[2]).not.toContain("MANY ·");
  });

  it("lists all seven emotions per phase and shows not-enough-data insights", () => {
    const pages = pdfPages(REPORT_TRADES);
    const emotions = pages[2]!;
    expect(emotions).toContain("Analisis statistik lokal berdasarkan trade closed pada filter laporan ini.");
    expect(emotions).toContain("EMOSI BUY: BELUM CUKUP DATA");
    expect(emotions).toContain("EMOSI SELL: BELUM CUKUP DATA");
    expect(emotions).toContain("Performa Emosi BUY");
    expect(emotions).toContain("Performa Emosi SELL");
    for (const emotion of EMOTIONS) {
      expect(emotions.match(new RegExp(`^\\s*${emotion}\\s`, "gm"))).toHaveLength(2);
    }
    // BUY phase: only the closed BRIS trade, bought "Tenang", won.
    expect(emotions).toMatch(/Tenang\s+1\s+100\.0%\s+Rp 134\.648\s+\+\d+,\d\d%\s+Belum cukup/);
    expect(emotions).toMatch(/Optimis\s+0\s+-\s+-\s+-\s+Belum cukup/);
  });

  it("names the insight's emotion when three samples agree", () => {
    const wins = [1, 2, 3].map((n) =>
      fixtureTrade({
        id: `w${n}`, code: `W${n}`, lots: 1, buyPrice: 100, emotion: "Optimis",
        sellExecutions: [fixtureSell({ id: `s${n}`, sellDate: "2026-02-01", lots: 1, sellPrice: 120, emotion: "Tenang" })],
      }),
    );
    const emotions = pdfPages(wins)[1];
    expect(emotions).toContain("EMOSI BUY: Optimis");
    expect(emotions).toContain("EMOSI SELL: Tenang");
    expect(emotions).toMatch(/Saat BUY dalam kondisi Optimis: 3 trade, win rate 100,0%/);
  });

  it("never throws on odd codes and is named by the UTC date", () => {
    const odd = fixtureTrade({ id: "o", code: "Ω✓漢字 \u0000\"()\\", lots: 1, buyPrice: 10 });
    expect(() => buildTradeReportPdf([odd], Number.NaN).output("arraybuffer")).not.toThrow();
    expect(tradeReportFileName()).toBe("corvinalis-report-2026-12-18.pdf");
  });
});
