// The Statistics page in the browser preview on known journals: the cards,
// the summaries, the insights and both emotion tables with their exact texts.
import { describe, expect, test } from "vitest";
import { screenshot } from "../support/gatePage";
import { knownJournal, knownTrade } from "../support/previewProfile";
import { previewSession } from "../support/previewSession";
import { StatisticsPage } from "../support/statisticsPage";

const session = previewSession();

async function statisticsOn(journal: ReturnType<typeof knownJournal>, viewport?: { width: number; height: number }) {
  const tab = await session.preview(journal, viewport);
  const statistics = new StatisticsPage(tab.page);
  await statistics.open();
  return { ...tab, statistics };
}

const evaluated = (followedPlan: "YES" | "NO", mistakes: string[]) => ({ setupValid: "YES" as const, followedPlan, mistakes, lessons: "Sabar" });

/**
 * Three wins of Rp 100.000 (+10 % each, BUY and SELL "Tenang"; one did not
 * follow its plan and names "FOMO"), an open BMRI sold 4 of 10 lots at a loss
 * of Rp 200.000 with "Takut", and an open ANTM of Rp 20.000.000 that ties up
 * more than capital plus P&L. No fees.
 */
const KNOWN = knownJournal(
  {
    trades: [
      knownTrade({ id: "w1", code: "BBCA", lots: 10, buyPrice: 1000, emotion: "Tenang", ...evaluated("YES", ["Tidak ada kesalahan"]) }, [
        { lots: 10, sellPrice: 1100, emotion: "Tenang" },
      ]),
      knownTrade({ id: "w2", code: "TLKM", lots: 5, buyPrice: 2000, emotion: "Tenang", ...evaluated("NO", ["FOMO"]) }, [
        { lots: 5, sellPrice: 2200, emotion: "Tenang" },
      ]),
      knownTrade({ id: "w3", code: "ASII", lots: 2, buyPrice: 5000, emotion: "Tenang", ...evaluated("YES", ["Tidak ada kesalahan"]) }, [
        { lots: 2, sellPrice: 5500, emotion: "Tenang" },
      ]),
      knownTrade({ id: "p1", code: "BMRI", lots: 10, buyPrice: 5000, emotion: "Takut" }, [{ lots: 4, sellPrice: 4500, emotion: "Takut" }]),
      knownTrade({ id: "o1", code: "ANTM", lots: 200, buyPrice: 1000, emotion: "Optimis" }),
    ],
  },
  10_000_000,
);

const EMPTY_ROW = (emotion: string) => [
  `${emotion} ~ emotion-name neutral`,
  "0 ~ mono",
  "- ~ mono emotion-value neutral",
  "- ~ mono gain",
  "- ~ mono gain",
  "- ~ mono",
  "Belum cukup ~ sample-badge insufficient",
];
const TENANG_ROW = [
  "TenangKesalahan: FOMO ~ emotion-name green",
  "3 ~ mono",
  "100,0% ~ mono emotion-value green",
  "Rp 100.000 ~ mono gain",
  "+10,00% ~ mono gain",
  "66,7% ~ mono",
  "Sampel terbatas ~ sample-badge limited",
];
const EMOTIONS = ["Tenang", "Optimis", "Ragu", "Takut", "Serakah", "FOMO", "Frustasi"];

describe("Statistics", () => {
  test("a known journal: profit factor ∞, cash never below 0, and both emotion tables", async () => {
    const { page, statistics, errors } = await statisticsOn(KNOWN);
    expect(await statistics.statCard("Trade Selesai")).toEqual({
      value: "3",
      classes: "stat-card",
      help: "Jumlah posisi yang sudah CLOSED. Statistik win/loss dihitung dari trade closed.",
    });
    expect(await statistics.statCard("Faktor Profit")).toEqual({
      value: "∞",
      classes: "stat-card blue",
      help: "Total profit trade menang dibagi total kerugian trade kalah. Di atas 1 berarti profit lebih besar dari loss.",
    });
    expect(await statistics.statCard("Rata-rata Menang")).toMatchObject({ value: "Rp 100.000", classes: "stat-card green" });
    expect(await statistics.statCard("Rata-rata Rugi")).toMatchObject({
      value: "Rp 0",
      classes: "stat-card red",
      help: "Rata-rata net P&L dari trade yang berakhir rugi, ditampilkan sebagai nilai negatif.",
    });
    expect(await statistics.card("Equity Curve").locator(".card-title span").textContent()).toBe("3 transaksi selesai");
    expect(await statistics.metrics()).toEqual([
      ["Trade menang", "3"],
      ["Trade kalah", "0"],
      ["Trade terbaik", "Rp 100.000"],
      ["Trade terburuk", "Rp 100.000"],
      ["Kas tersedia (estimasi)", "Rp 0"],
      ["Return total", "+1,00%"],
    ]);
    expect(await statistics.insights()).toEqual([
      {
        tone: "green",
        heading: "EMOSI BUY | Sampel terbatas",
        emotion: "Tenang",
        message: "Saat BUY dalam kondisi Tenang: 3 trade, win rate 100,0%, average P&L positif (Rp 100.000).",
      },
      {
        tone: "green",
        heading: "EMOSI SELL | Sampel terbatas",
        emotion: "Tenang",
        message: "Saat SELL dalam kondisi Tenang: 3 exit, win rate 100,0%, average P&L positif (Rp 100.000).",
      },
    ]);

    // BUY counts closed trades only: the open BMRI gives no "Takut" row there.
    expect(await statistics.emotionRows("BUY")).toEqual([TENANG_ROW, ...EMOTIONS.slice(1).map(EMPTY_ROW)]);
    const sellHead = await statistics.card("Performa Emosi SELL").locator("th").allTextContents();
    expect(sellHead).toEqual(["Emosi", "Exit", "Win Rate", "Rata-rata P&L", "Rata-rata Return", "Ikuti Plan", "Sampel"]);
    expect(await statistics.card("Performa Emosi SELL").locator(".card-title span").textContent()).toBe("Outcome setiap transaksi exit");
    expect(await statistics.card("Performa Emosi BUY").locator(".card-title span").textContent()).toBe("Outcome posisi closed");
    expect(await statistics.emotionRows("SELL")).toEqual([
      TENANG_ROW,
      EMPTY_ROW("Optimis"),
      EMPTY_ROW("Ragu"),
      [
        "Takut ~ emotion-name red",
        "1 ~ mono",
        "0,0% ~ mono emotion-value red",
        "-Rp 200.000 ~ mono loss",
        "-10,00% ~ mono loss",
        "- ~ mono",
        "Belum cukup ~ sample-badge insufficient",
      ],
      ...EMOTIONS.slice(4).map(EMPTY_ROW),
    ]);

    const overview = statistics.card("Ringkasan Modal");
    const capital = [];
    for (const label of ["Modal Awal", "Modal di Posisi Terbuka", "Kas Tersedia (estimasi)", "Total Net P&L Terealisasi", "Modal + P&L", "Return Total"]) {
      const { value, classes, help } = await statistics.statCard(label, overview);
      capital.push([label, value, classes, help]);
    }
    expect(capital).toEqual([
      ["Modal Awal", "Rp 10.000.000", "stat-card", null],
      ["Modal di Posisi Terbuka", "Rp 23.000.000", "stat-card amber", null],
      ["Kas Tersedia (estimasi)", "Rp 0", "stat-card blue", null],
      ["Total Net P&L Terealisasi", "Rp 100.000", "stat-card green", null],
      ["Modal + P&L", "Rp 10.100.000", "stat-card green", null],
      ["Return Total", "+1,00%", "stat-card green", null],
    ]);
    await screenshot(page, "statistics-1280");
    await page.locator(".emotion-statistics-grid").scrollIntoViewIfNeeded();
    await screenshot(page, "statistics-emotions-1280");
    expect(errors).toEqual([]);
  });

  test("an empty journal with no capital: zeros, not enough data, seven empty rows per table", async () => {
    const { page, statistics, errors } = await statisticsOn(knownJournal({}, 0), { width: 1000, height: 650 });
    expect((await statistics.statCard("Trade Selesai")).value).toBe("0");
    expect((await statistics.statCard("Faktor Profit")).value).toBe("0,00");
    const notEnough = (phase: string) => ({
      tone: "neutral",
      heading: `EMOSI ${phase}`,
      emotion: "Belum cukup data",
      message: `Belum cukup data emosi ${phase} untuk membaca pola. Dibutuhkan minimal 3 trade closed dengan emosi yang sama.`,
    });
    expect(await statistics.insights()).toEqual([notEnough("BUY"), notEnough("SELL")]);
    expect(await statistics.emotionRows("BUY")).toEqual(EMOTIONS.map(EMPTY_ROW));
    expect(await statistics.emotionRows("SELL")).toEqual(EMOTIONS.map(EMPTY_ROW));
    expect((await statistics.metrics()).slice(4)).toEqual([
      ["Kas tersedia (estimasi)", "Rp 0"],
      ["Return total", "+0,00%"],
    ]);
    const overview = statistics.card("Ringkasan Modal");
    expect(await statistics.statCard("Return Total", overview)).toMatchObject({ value: "+0,00%", classes: "stat-card green" });
    expect(await statistics.statCard("Modal + P&L", overview)).toMatchObject({ value: "Rp 0", classes: "stat-card green" });
    await screenshot(page, "statistics-empty-1000");
    // The help hints are reached by keyboard.
    await page.locator(".stat-help").first().focus();
    expect(await page.evaluate(() => document.activeElement?.getAttribute("aria-label"))).toBe(
      "Jumlah posisi yang sudah CLOSED. Statistik win/loss dihitung dari trade closed.",
    );
    expect(errors).toEqual([]);
  });
});
