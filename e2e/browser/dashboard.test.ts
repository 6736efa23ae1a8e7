// The Dashboard in the browser preview, read and used as a person would, over
// known journals held by the stand-in bridge.
import { describe, expect, test } from "vitest";
import { DashboardScreen } from "../support/dashboardPage";
import { screenshot } from "../support/gatePage";
import { JournalScreen } from "../support/journalPage";
import { previewSession } from "../support/previewSession";
import { emptyJournal, knownJournal, rp } from "../support/tradeJournals";

const session = previewSession();

async function openDashboard(journal: unknown, viewport?: { width: number; height: number }) {
  const opened = await session.open(journal, viewport);
  const dashboard = new DashboardScreen(opened.page);
  await dashboard.axisTick().waitFor();
  return { ...opened, dashboard };
}

describe("the Dashboard", () => {
  test("shows the six figures, the curve, today's rules and the five most recent trades", async () => {
    const { page, errors, dashboard } = await openDashboard(knownJournal());
    expect(await page.locator(".page-header").textContent()).toBe("RINGKASANDashboard Trade Baru");
    expect(await dashboard.figures()).toEqual([
      ["Modal + Realized P&L", rp("6.130.000"), "stat-card blue"],
      ["Total Net P&L", rp("130.000"), "stat-card green"],
      ["Modal di Posisi Terbuka", rp("6.260.000"), "stat-card amber"],
      ["Win Rate", "50,0%", "stat-card amber"],
      ["Posisi Terbuka", "4", "stat-card clickable amber"],
      ["Perlu Evaluasi", "1", "stat-card clickable red"],
    ]);
    expect(await dashboard.card("Equity Curve").locator(".card-title span").textContent()).toBe("2 transaksi selesai");
    expect(await dashboard.capsules()).toEqual([
      `equity-capsule initial: Modal Awal${rp("6.000.000")}`,
      `equity-capsule gain: Sekarang${rp("6.130.000")}`,
      "equity-capsule gain: Return+2,17%",
    ]);
    // Seven rules, one disabled: the first five enabled ones, numbered without a gap.
    expect(await dashboard.card("My Rules Hari Ini").locator(".card-title span").textContent()).toBe("Pengingat pribadi aktif");
    expect(await dashboard.rules()).toEqual([
      "01|Tunggu konfirmasi|Catatan tunggu konfirmasi.",
      "02|Pasang stop loss|Catatan pasang stop loss.",
      "03|Maksimal tiga posisi|Catatan maksimal tiga posisi.",
      "04|Catat alasan SELL|Catatan catat alasan sell.",
      "05|Evaluasi tiap akhir pekan|Catatan evaluasi tiap akhir pekan.",
    ]);
    expect(await dashboard.card("Kesadaran Emosi").locator(".card-title span").textContent()).toBe("Berdasarkan trade closed");
    // Two closed BUYs are too few; three SELLs in Tenang (one of an open trade) make a limited sample.
    expect(await dashboard.insights().evaluateAll((cards) => cards.map((card) => [card.className, card.textContent]))).toEqual([
      [
        "emotion-insight neutral",
        "EMOSI BUYBelum cukup dataBelum cukup data emosi BUY untuk membaca pola. Dibutuhkan minimal 3 trade closed dengan emosi yang sama.",
      ],
      [
        "emotion-insight green",
        `EMOSI SELLSampel terbatasTenangSaat SELL dalam kondisi Tenang: 3 exit, win rate 100,0%, average P&L positif (${rp("53.333")}).`,
      ],
    ]);
    expect(await dashboard.card("Trade Terbaru").locator(".card-title span").textContent()).toBe("Kelola posisi langsung dari tabel");
    expect(await dashboard.recentCodes()).toEqual(["BBRI", "BBRI", "BBRI", "TLKM", "ASII"]);
    expect(await dashboard.card("Trade Terbaru").locator(".row-actions").count()).toBe(5);
    await screenshot(page, "dashboard-small-1280");
    expect(errors).toEqual([]);
  });

  test("the curve's tooltip shows the equity of the point under the pointer in Rupiah", async () => {
    const { page, dashboard } = await openDashboard(knownJournal());
    // Near the right end of the plotted area, where the last point lies.
    const box = await page.locator(".chart .recharts-cartesian-grid").boundingBox();
    if (box === null) throw new Error("chart not drawn");
    await page.mouse.move(box.x + box.width - 4, box.y + box.height / 2);
    const tooltip = page.locator(".recharts-tooltip-wrapper .recharts-default-tooltip");
    await tooltip.waitFor();
    expect(await tooltip.locator(".recharts-tooltip-label").textContent()).toBe("2026-02-20");
    expect(await tooltip.locator(".recharts-tooltip-item-value").textContent()).toBe(rp("6.130.000"));
    expect(await dashboard.page.locator(".chart .recharts-xAxis-tick-labels .recharts-cartesian-axis-tick-value").first().textContent()).toBe("Modal Awal");
  });

  test("every date under the curve is drawn whole inside the chart, at both window widths", async () => {
    for (const viewport of [{ width: 1280, height: 800 }, { width: 1000, height: 650 }]) {
      const { page } = await openDashboard(knownJournal(), viewport);
      const outside = await page.locator(".chart .recharts-surface").evaluate((surface) => {
        const chart = surface.getBoundingClientRect();
        return [...surface.querySelectorAll(".recharts-cartesian-axis-tick-value")]
          .filter((label) => {
            const box = label.getBoundingClientRect();
            return box.left < chart.left || box.right > chart.right;
          })
          .map((label) => label.textContent);
      });
      expect(outside, `at ${viewport.width} px`).toEqual([]);
    }
  });

  test("an empty journal: the capital, zeros in their tones, one point and no trade", async () => {
    const { page, errors, dashboard } = await openDashboard(emptyJournal(), { width: 1000, height: 650 });
    expect(await dashboard.figures()).toEqual([
      ["Modal + Realized P&L", rp("3.000.000"), "stat-card blue"],
      ["Total Net P&L", rp("0"), "stat-card green"],
      ["Modal di Posisi Terbuka", rp("0"), "stat-card amber"],
      ["Win Rate", "0,0%", "stat-card neutral"],
      ["Posisi Terbuka", "0", "stat-card clickable amber"],
      ["Perlu Evaluasi", "0", "stat-card clickable green"],
    ]);
    expect(await dashboard.card("Equity Curve").locator(".card-title span").textContent()).toBe("0 transaksi selesai");
    expect(await page.locator(".chart .recharts-xAxis-tick-labels .recharts-cartesian-axis-tick-value").allTextContents()).toEqual(["Modal Awal"]);
    expect(await dashboard.axisTicks()).toContain("3,0jt");
    expect(await dashboard.capsules()).toContain("equity-capsule gain: Return+0,00%");
    expect(await dashboard.insights().locator("strong").allTextContents()).toEqual(["Belum cukup data", "Belum cukup data"]);
    expect(await dashboard.insights().locator("p").allTextContents()).toEqual([
      "Belum cukup data emosi BUY untuk membaca pola. Dibutuhkan minimal 3 trade closed dengan emosi yang sama.",
      "Belum cukup data emosi SELL untuk membaca pola. Dibutuhkan minimal 3 trade closed dengan emosi yang sama.",
    ]);
    expect(await dashboard.insights().evaluateAll((cards) => cards.map((card) => card.className))).toEqual([
      "emotion-insight neutral",
      "emotion-insight neutral",
    ]);
    expect(await dashboard.card("Trade Terbaru").locator(".empty h3").textContent()).toBe("Belum ada trade");
    await screenshot(page, "dashboard-empty-1000");
    expect(await page.evaluate(() => document.documentElement.scrollWidth)).toBeLessThanOrEqual(1000);
    expect(errors).toEqual([]);
  });

  test("Posisi Terbuka opens the journal on OPEN with the search cleared", async () => {
    const { page, dashboard } = await openDashboard(knownJournal());
    const journal = new JournalScreen(page);
    await page.getByRole("button", { name: "Jurnal Trade", exact: true }).click();
    await journal.search().fill("astra");
    await page.getByRole("button", { name: "Dashboard", exact: true }).click();
    await dashboard.stat("Posisi Terbuka").click();
    await expect.poll(() => journal.codes()).toEqual(["BBRI", "BBRI", "BBRI", "TLKM"]);
    expect(await journal.search().inputValue()).toBe("");
    expect(await journal.statusButton("OPEN").getAttribute("class")).toBe("active");
    expect(await journal.note().count()).toBe(0);
  });

  test("Perlu Evaluasi is reached with Tab and opened with Enter: the one trade without lessons, with the note", async () => {
    const { page, dashboard } = await openDashboard(knownJournal(), { width: 1000, height: 650 });
    await screenshot(page, "dashboard-small-1000");
    expect(await page.evaluate(() => document.documentElement.scrollWidth)).toBeLessThanOrEqual(1000);
    // Six figures in three columns at every width up to 1320 px.
    expect(await page.locator(".dashboard-stats").evaluate((grid) => getComputedStyle(grid).gridTemplateColumns.split(" ").length)).toBe(3);
    await dashboard.stat("Posisi Terbuka").focus();
    await page.keyboard.press("Tab");
    expect(await page.evaluate(() => document.activeElement?.querySelector(".stat-label-row span")?.textContent)).toBe("Perlu Evaluasi");
    await page.keyboard.press("Enter");
    const journal = new JournalScreen(page);
    await journal.note().waitFor();
    expect(await journal.codes()).toEqual(["BMRI"]);
  });
});
