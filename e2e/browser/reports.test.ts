// The Reports page in the browser preview: every filter field on a known
// journal, the three cards, the filter kept across pages and reset by a lock,
// and the CSV and PDF of the filtered trades opened and read back.
import { describe, expect, test } from "vitest";
import { execFile } from "node:child_process";
import { readFile, writeFile } from "node:fs/promises";
import { promisify } from "node:util";
import { fileURLToPath } from "node:url";
import { GatePage, screenshot } from "../support/gatePage";
import { knownJournal, knownTrade, PREVIEW_PIN } from "../support/previewProfile";
import { previewSession } from "../support/previewSession";
import { ReportsPage } from "../support/reportsPage";

const run = promisify(execFile);
const ARTIFACTS = fileURLToPath(new URL("../artifacts/", import.meta.url));

const session = previewSession();

/**
 * In stored order: BBCA bought 2024-05-31 and closed +100.000; BRIS bought
 * 2024-06-01, still open after two partial sells of -20.000 and -10.000;
 * TLKM bought 2024-04-15 and closed -100.000; BBRI bought 2024-03-01 and sold
 * inside May for +50.000. No fees.
 */
const KNOWN = knownJournal(
  {
    trades: [
      knownTrade(
        { id: "r1", code: "BBCA", buyDate: "2024-05-31", lots: 10, buyPrice: 1000, styleId: "swing", styleName: "Swing Trading", setupId: "breakout", setupName: "Breakout", strategy: "Breakout Volume", emotion: "Tenang", desStatus: "SYARIAH", indices: ["ISSI"] },
        [{ sellDate: "2024-06-10", lots: 10, sellPrice: 1100, emotion: "Tenang", reason: "Target, tercapai \"TP1\"" }],
      ),
      knownTrade(
        { id: "r2", code: "BRIS", buyDate: "2024-06-01", lots: 10, buyPrice: 2000, styleId: "scalping", styleName: "Scalping", setupId: "pullback", setupName: "Pullback", strategy: "pullback lama", emotion: "Takut", desStatus: "SYARIAH" },
        [
          { sellDate: "2024-06-03", lots: 2, sellPrice: 1900, emotion: "Takut" },
          { sellDate: "2024-06-05", lots: 2, sellPrice: 1950, emotion: "Ragu" },
        ],
      ),
      knownTrade(
        { id: "r3", code: "TLKM", buyDate: "2024-04-15", lots: 5, buyPrice: 3000, styleId: "swing", styleName: "Swing Trading", setupId: "reversal", setupName: "Reversal", emotion: "FOMO", desStatus: "NON_SYARIAH" },
        [{ sellDate: "2024-04-30", lots: 5, sellPrice: 2800, emotion: "Frustasi" }],
      ),
      knownTrade(
        { id: "r4", code: "BBRI", buyDate: "2024-03-01", lots: 5, buyPrice: 4000, emotion: "Optimis", desStatus: "UNKNOWN" },
        [{ sellDate: "2024-05-10", lots: 5, sellPrice: 4100, emotion: "Tenang" }],
      ),
    ],
  },
  10_000_000,
);

async function reportsOn(viewport?: { width: number; height: number }) {
  const tab = await session.preview(KNOWN, viewport);
  const reports = new ReportsPage(tab.page);
  await reports.open();
  return { ...tab, reports };
}

const today = () => new Date().toISOString().slice(0, 10);

describe("the filter", () => {
  test("each of the nine fields selects its trades; the cards follow", async () => {
    const { page, reports, errors } = await reportsOn();
    expect(await reports.labels()).toEqual(["Dari", "Sampai", "Kode", "Status", "Gaya", "Setup", "Strategi lama", "Emosi", "Status DES"]);
    expect(await reports.field("Kode").getAttribute("placeholder")).toBe("Cari...");
    expect(await reports.codes()).toEqual(["BBCA", "BRIS", "TLKM", "BBRI"]);
    expect(await reports.card("Hasil Filter")).toMatchObject({ value: "4 trade", classes: "stat-card" });
    expect(await reports.card("Net P&L")).toMatchObject({ value: "Rp 20.000", classes: "stat-card green" });
    expect(await reports.card("Win Rate")).toMatchObject({ value: "66,7%", classes: "stat-card amber" });
    await screenshot(page, "reports-1280");

    // Bought before "Dari" and sold inside the range: BBRI does not pass.
    await reports.type("Dari", "2024-05-01");
    expect(await reports.codes()).toEqual(["BBCA", "BRIS"]);
    // A closed and an open, partly sold trade: both counted, only the closed one in the win rate.
    expect(await reports.card("Hasil Filter")).toMatchObject({ value: "2 trade" });
    expect(await reports.card("Net P&L")).toMatchObject({ value: "Rp 70.000", classes: "stat-card green" });
    expect(await reports.card("Win Rate")).toMatchObject({ value: "100,0%", classes: "stat-card green" });
    await reports.type("Dari", "");

    await reports.type("Sampai", "2024-05-31");
    expect(await reports.codes()).toEqual(["BBCA", "TLKM", "BBRI"]);
    await reports.type("Dari", "2024-06-02");
    expect(await reports.codes()).toEqual([]);
    expect(await reports.card("Hasil Filter")).toMatchObject({ value: "0 trade" });
    expect(await reports.card("Net P&L")).toMatchObject({ value: "Rp 0", classes: "stat-card green" });
    expect(await reports.card("Win Rate")).toMatchObject({ value: "0,0%", classes: "stat-card neutral" });
    await reports.type("Dari", "");
    await reports.type("Sampai", "");

    const cases: [() => Promise<void>, () => Promise<void>, string[]][] = [
      [() => reports.type("Kode", "b"), () => reports.type("Kode", ""), ["BBCA", "BRIS", "BBRI"]],
      [() => reports.choose("Status", "OPEN"), () => reports.choose("Status", "ALL"), ["BRIS"]],
      [() => reports.choose("Status", "CLOSED"), () => reports.choose("Status", "ALL"), ["BBCA", "TLKM", "BBRI"]],
      [() => reports.choose("Gaya", "Swing Trading"), () => reports.choose("Gaya", "Semua"), ["BBCA", "TLKM"]],
      [() => reports.choose("Setup", "Reversal"), () => reports.choose("Setup", "Semua"), ["TLKM"]],
      [() => reports.type("Strategi lama", "BREAKOUT"), () => reports.type("Strategi lama", ""), ["BBCA"]],
      [() => reports.choose("Emosi", "FOMO"), () => reports.choose("Emosi", "Semua"), ["TLKM"]],
      [() => reports.choose("Status DES", "NON_SYARIAH"), () => reports.choose("Status DES", "ALL"), ["TLKM"]],
      [() => reports.choose("Status DES", "SYARIAH"), () => reports.choose("Status DES", "ALL"), ["BBCA", "BRIS"]],
    ];
    for (const [set, reset, codes] of cases) {
      await set();
      expect(await reports.codes()).toEqual(codes);
      await reset();
      expect(await reports.codes()).toEqual(["BBCA", "BRIS", "TLKM", "BBRI"]);
    }
    expect(errors).toEqual([]);
  });

  test("stays as set across pages and returns to the default after a lock", async () => {
    const { page, reports, errors } = await reportsOn({ width: 1000, height: 650 });
    await reports.type("Kode", "bb");
    await reports.choose("Status", "CLOSED");
    expect(await reports.codes()).toEqual(["BBCA", "BBRI"]);
    await screenshot(page, "reports-filtered-1000");
    await page.locator("aside").getByRole("button", { name: "Statistik", exact: true }).click();
    await reports.open();
    expect(await reports.field("Kode").inputValue()).toBe("bb");
    expect(await reports.field("Status").inputValue()).toBe("CLOSED");
    expect(await reports.codes()).toEqual(["BBCA", "BBRI"]);

    await page.getByRole("button", { name: "Kunci jurnal" }).click();
    await new GatePage(page).unlock(PREVIEW_PIN);
    await page.locator(".app-shell").waitFor();
    await reports.open();
    expect(await reports.field("Kode").inputValue()).toBe("");
    expect(await reports.field("Status").inputValue()).toBe("ALL");
    expect(await reports.codes()).toEqual(["BBCA", "BRIS", "TLKM", "BBRI"]);
    expect(errors).toEqual([]);
  });
});

describe("the exports of the filtered trades", () => {
  test("the CSV: byte-order mark, header, CR LF, one row per execution", async () => {
    const { reports, errors } = await reportsOn();
    await reports.type("Kode", "b");
    const download = await reports.downloadCsv();
    expect(download.suggestedFilename()).toBe(`corvinalis-trades-${today()}.csv`);
    const bytes = await readFile(await download.path());
    expect([...bytes.subarray(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
    const text = bytes.toString("utf8").slice(1);
    expect(text.endsWith("\r\n")).toBe(false);
    const lines = text.split("\r\n");
    expect(lines[0]).toBe(
      '"Trade ID","Sell ID","Tanggal Beli","Tanggal Jual","Kode","Perusahaan","Akun","Broker","Status Posisi","Lot Awal","Lot Jual","Sisa Lot","Harga Beli","Harga Jual","Fee BUY Posisi Rp","Fee SELL Aktual Rp","P&L SELL","Return SELL %","Net P&L Posisi","Gaya Trading","Setup","Strategi Lama","Emosi Beli","Alasan Beli","Kondisi Pasar Saat Beli","Emosi Jual","Alasan Jual","Kondisi Pasar Saat Jual","Setup Valid","Ikuti Trading Plan","Kesalahan","Kesalahan Lain","Pelajaran","Status DES","Indeks"',
    );
    const cells = (line: string) => line.slice(1, -1).split('","');
    const rows = lines.slice(1).map(cells);
    // BBCA, BRIS twice (two sells), BBRI.
    expect(rows.map((row) => [row[0], row[1], row[4], row[10], row[11], row[16], row[18]])).toEqual([
      ["r1", "r1-sell-1", "BBCA", "10", "0", "100000", "100000"],
      ["r2", "r2-sell-1", "BRIS", "2", "8", "-20000", "-30000"],
      ["r2", "r2-sell-2", "BRIS", "2", "6", "-10000", "-30000"],
      ["r4", "r4-sell-1", "BBRI", "5", "0", "50000", "50000"],
    ]);
    // The reason with a comma and quotes stays one cell, its quotes doubled.
    expect(lines[1]).toContain('"Target, tercapai ""TP1"""');
    expect(rows[0]?.[34]).toBe("ISSI");

    // A selection of no trade still exports: the mark and the header only.
    await reports.type("Dari", "2030-01-01");
    expect(await reports.codes()).toEqual([]);
    const empty = await readFile(await (await reports.downloadCsv()).path());
    expect(empty.toString("utf8")).toBe("\ufeff" + lines[0]);
    expect(errors).toEqual([]);
  });

  test("the PDF: its summary, table, partial sells and emotion page; the button is busy while it is made", async () => {
    const { page, reports, errors } = await reportsOn();
    await reports.type("Kode", "b");
    // Record what the PDF button shows while the report is made.
    await page.evaluate(() => {
      const button = document.querySelectorAll(".page-header .button-row button")[1] as HTMLButtonElement;
      const seen: string[] = [];
      (window as unknown as { pdfButtonStates: string[] }).pdfButtonStates = seen;
      new MutationObserver(() => seen.push(`${button.disabled}:${button.textContent?.trim()}`)).observe(button, {
        attributes: true,
        childList: true,
        subtree: true,
        characterData: true,
      });
    });
    const downloads: string[] = [];
    page.on("download", (download) => downloads.push(download.suggestedFilename()));
    const download = page.waitForEvent("download");
    // Two presses in a row make one report.
    await page.evaluate(() => {
      const button = document.querySelectorAll(".page-header .button-row button")[1] as HTMLButtonElement;
      button.click();
      button.click();
    });
    const file = await download;
    await expect.poll(() => reports.pdfButton().textContent()).toBe(" PDF");
    expect(await reports.pdfButton().isEnabled()).toBe(true);
    const states = await page.evaluate(() => (window as unknown as { pdfButtonStates: string[] }).pdfButtonStates);
    expect(states).toContain("true:Membuat PDF...");
    expect(downloads).toEqual([`corvinalis-report-${today()}.pdf`]);

    const pdf = `${ARTIFACTS}reports-export.pdf`;
    await writeFile(pdf, await readFile(await file.path()));
    const { stdout } = await run("pdftotext", ["-layout", pdf, "-"]);
    const text = stdout.replace(/\s+/g, " ");
    for (const expected of [
      "Corvinalis - Laporan Trading",
      "TOTAL P&L WIN RATE TRADE SELESAI",
      "Rp 120.000 100.0% 2",
      "Tanggal Kode Status Net P&L Return",
      "BBCA CLOSED Rp 100.000 +10,00%",
      "BRIS OPEN -Rp 30.000 -3,75%",
      "BBRI CLOSED Rp 50.000 +2,50%",
      "Riwayat Partial Sell",
      "BRIS · 10 lot awal · 6 lot tersisa",
      "SELL #1 · 3 Jun 2024 · 2 lot @ Rp 1.900 -Rp 20.000",
      "SELL #2 · 5 Jun 2024 · 2 lot @ Rp 1.950 -Rp 10.000",
      "Analisis Kesadaran Emosi",
      "Performa Emosi BUY",
      "Performa Emosi SELL",
      "Corvinalis · Halaman 1 dari 3",
      "Corvinalis · Halaman 3 dari 3",
    ]) {
      expect(text).toContain(expected);
    }
    await run("pdftoppm", ["-png", "-r", "60", pdf, `${ARTIFACTS}reports-export`]);
    expect(errors).toEqual([]);
  });
});
