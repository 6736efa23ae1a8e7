// The trade journal page in the browser preview, used as a person would, over
// a known journal held by the stand-in bridge.
import { describe, expect, test } from "vitest";
import { screenshot } from "../support/gatePage";
import { ShellPage } from "../support/shellPage";
import { JournalScreen } from "../support/journalPage";
import { storedJournal } from "../support/standInBridge";
import { previewSession } from "../support/previewSession";
import { emptyJournal, knownJournal, rp } from "../support/tradeJournals";

const session = previewSession();

async function openJournal(journal: unknown = knownJournal(), viewport?: { width: number; height: number }) {
  const opened = await session.open(journal, viewport);
  const shell = new ShellPage(opened.page);
  await shell.navigate("Jurnal Trade");
  const journalScreen = new JournalScreen(opened.page);
  await opened.page.getByRole("heading", { level: 1, name: "Jurnal Trade" }).waitFor();
  return { ...opened, shell, journal: journalScreen };
}

describe("the journal page", () => {
  test("shows every trade in stored order with its columns, actions and position cards", async () => {
    const { page, errors, journal } = await openJournal();
    expect(await journal.codes()).toEqual(["BBRI", "BBRI", "BBRI", "TLKM", "ASII", "BMRI"]);
    expect(await journal.table().locator("th").allTextContents()).toEqual([
      "Tanggal", "Saham", "Lot", "Entry", "Exit", "Net P&L", "Return", "Klasifikasi", "Status", "",
    ]);
    expect(await journal.cells(0)).toEqual([
      "10 Mar 2026", "BBRIBank Rakyat Indonesia", "4/4sisa/awal", rp("4.600"), "-", "-", "-", "UNKNOWN", "OPEN",
    ]);
    expect(await journal.cells(2)).toEqual([
      "2 Mar 2026", "BBRIBank Rakyat Indonesia", "6/6sisa/awal", rp("4.400"), "-", "-", "-", "SYARIAHJII · ISSI", "OPEN",
    ]);
    expect(await journal.cells(3)).toEqual([
      "10 Feb 2026", "TLKMSwing Trading · Breakout", "3/5sisa/awal", rp("3.000"), rp("3.300"), rp("60.000"), "+10,00%", "UNKNOWN", "OPEN",
    ]);
    expect(await journal.cells(4)).toEqual([
      "15 Jan 2026", "ASIIAstra International", "0/2sisa/awal", rp("5.000"), `${rp("5.500")}2 kali SELL`, rp("100.000"), "+10,00%", "UNKNOWN", "CLOSED",
    ]);
    expect(await journal.cells(5)).toEqual([
      "5 Jan 2026", "BMRIBank Mandiri", "0/1sisa/awal", rp("6.000"), rp("5.700"), `-${rp("30.000")}`, "-5,00%", "UNKNOWN", "CLOSED",
    ]);
    expect(await journal.row(5).locator("td").nth(5).getAttribute("class")).toBe("mono loss");
    expect(await journal.row(3).locator("td").nth(6).getAttribute("class")).toBe("mono gain");

    expect(await journal.actionLabels(0)).toEqual(["Jual", "Edit", "Hapus"]);
    expect(await journal.actionLabels(3)).toEqual(["Jual", "SELL (1)", "Hapus"]);
    expect(await journal.actionLabels(4)).toEqual(["SELL (2)", "Evaluasi", "Hapus"]);
    expect(await journal.row(4).locator(".evaluation-btn").getAttribute("class")).toBe("evaluation-btn complete");
    expect(await journal.row(5).locator(".evaluation-btn").getAttribute("class")).toBe("evaluation-btn pending");
    expect(await journal.row(3).locator(".sell-btn").getAttribute("title")).toBe("Jual sebagian atau seluruh posisi");

    // Two BUYs of BBRI in one account make one card; the same code in another account its own.
    expect(await page.locator(".active-position-title").textContent()).toBe("POSISI AKTIFRingkasan per akun dan saham");
    expect(await journal.positionCards().locator(".active-position-head").allTextContents()).toEqual([
      `Akun KeduaBBRIBank Rakyat Indonesia${rp("0")}+0,00%`,
      `Akun UtamaBBRIBank Rakyat Indonesia${rp("0")}+0,00%`,
      `Akun UtamaTLKMSaham di luar master${rp("60.000")}+10,00%`,
    ]);
    expect(await journal.positionCard("BBRI", "Akun Utama").locator(".active-position-metrics > div").allTextContents()).toEqual([
      "Total lot10", "Terjual0", "Sisa lot10", `Rata-rata beli${rp("4.480")}`, "Rata-rata jual-",
    ]);
    expect(await journal.positionCard("TLKM", "Akun Utama").locator(".active-position-metrics > div").allTextContents()).toEqual([
      "Total lot5", "Terjual2", "Sisa lot3", `Rata-rata beli${rp("3.000")}`, `Rata-rata jual${rp("3.300")}`,
    ]);
    await screenshot(page, "journal-small-1280");
    expect(errors).toEqual([]);
  });

  test.each([
    ["bbri", ["BBRI", "BBRI", "BBRI"]],
    ["BREAKOUT", ["BBRI", "TLKM"]],
    ["pullback ma20", ["BMRI"]],
    ["astra", ["ASII"]],
  ])("searching %s finds %j", async (text, codes) => {
    const { journal } = await openJournal();
    await journal.search().fill(text);
    await expect.poll(() => journal.codes()).toEqual(codes);
  });

  test("a trailing space matches only where a space follows; no match shows the empty table", async () => {
    const { page, journal, shell } = await openJournal();
    await journal.search().pressSequentially("ma20");
    await expect.poll(() => journal.codes()).toEqual(["BMRI"]);
    await journal.search().press("Space");
    await journal.emptyTable().waitFor();
    expect(await journal.emptyTable().textContent()).toBe("Belum ada tradeCatat transaksi pertama untuk mulai membangun jurnal.");
    // The search survives a visit to another page.
    await shell.navigate("Dashboard");
    await shell.navigate("Jurnal Trade");
    expect(await journal.search().inputValue()).toBe("ma20 ");
    await journal.search().fill("");
    await expect.poll(() => journal.codes()).toEqual(["BBRI", "BBRI", "BBRI", "TLKM", "ASII", "BMRI"]);
    expect(await page.locator(".active-position-card").count()).toBe(3);
  });

  test("the status buttons filter, mark the active one and work from the keyboard", async () => {
    const { page, journal } = await openJournal();
    expect(await journal.statusButton("ALL").getAttribute("class")).toBe("active");
    await journal.statusButton("OPEN").click();
    await expect.poll(() => journal.codes()).toEqual(["BBRI", "BBRI", "BBRI", "TLKM"]);
    expect(await journal.statusButton("OPEN").getAttribute("class")).toBe("active");
    expect(await journal.statusButton("ALL").getAttribute("class")).toBeNull();
    await journal.statusButton("OPEN").press("Tab");
    expect(await page.evaluate(() => document.activeElement?.textContent)).toBe("CLOSED");
    await page.keyboard.press("Enter");
    await expect.poll(() => journal.codes()).toEqual(["ASII", "BMRI"]);
    // Position cards show every position whatever the filter.
    expect(await journal.positionCards().count()).toBe(3);
  });

  test("the pending note: OPEN removes it; Tampilkan semua CLOSED shows every CLOSED trade", async () => {
    const { page, journal, shell } = await openJournal();
    await journal.search().fill("bank");
    await shell.navigate("Dashboard");
    await page.getByRole("button", { name: /Perlu Evaluasi/ }).click();
    await journal.note().waitFor();
    expect(await journal.search().inputValue()).toBe("");
    expect(await journal.note().textContent()).toBe("Menampilkan trade CLOSED yang perlu evaluasi pasca exit.Tampilkan semua CLOSED");
    expect(await journal.codes()).toEqual(["BMRI"]);
    expect(await journal.statusButton("CLOSED").getAttribute("class")).toBe("active");
    await screenshot(page, "journal-pending-note-1000");
    await journal.note().getByRole("button", { name: "Tampilkan semua CLOSED" }).click();
    await expect.poll(() => journal.note().count()).toBe(0);
    expect(await journal.codes()).toEqual(["ASII", "BMRI"]);
    expect(await journal.statusButton("CLOSED").getAttribute("class")).toBe("active");

    await shell.navigate("Dashboard");
    await page.getByRole("button", { name: /Perlu Evaluasi/ }).click();
    await journal.note().waitFor();
    await journal.statusButton("OPEN").click();
    await expect.poll(() => journal.note().count()).toBe(0);
    expect(await journal.codes()).toEqual(["BBRI", "BBRI", "BBRI", "TLKM"]);
  });

  test.each([
    ["Jual of an unsold trade", 0, "button:Jual", "Jual BBRI"],
    ["Edit", 0, "button:Edit", "Edit BBRI"],
    ["a double click on an unsold OPEN trade", 0, "dblclick", "Edit BBRI"],
    ["the history button", 3, "button:SELL (1)", "Riwayat Penjualan TLKM"],
    ["Evaluasi", 4, "button:Evaluasi", "Evaluasi ASII"],
  ])("%s opens its form over the page", async (_, rowIndex, action, title) => {
    const { page, errors, journal } = await openJournal();
    const row = journal.row(rowIndex);
    if (action === "dblclick") await row.locator(".ticker").dblclick();
    else await row.getByRole("button", { name: action.slice("button:".length), exact: true }).click();
    const modal = page.locator(".modal[role=dialog]");
    await modal.waitFor();
    expect(await modal.getByRole("heading", { level: 2 }).textContent()).toBe(title);
    await modal.locator("header").getByRole("button", { name: "Tutup" }).click();
    await expect.poll(() => modal.count()).toBe(0);
    expect(errors).toEqual([]);
  });

  test("a double click on a sold or CLOSED trade opens nothing", async () => {
    const { page, journal } = await openJournal();
    await journal.row(3).locator(".ticker").dblclick();
    await journal.row(5).locator("td").first().dblclick();
    // The double click would have opened the BUY form at once; Jual shows that a form does open.
    await journal.row(3).getByRole("button", { name: "Jual", exact: true }).click();
    await page.locator(".modal[role=dialog]").waitFor();
    expect(await page.locator(".modal[role=dialog] h2").allTextContents()).toEqual(["Jual TLKM"]);
  });

  test("a position card's BUY opens a new BUY of that stock, its SELL the FIFO sale of the position", async () => {
    const { page, journal } = await openJournal();
    const modal = page.locator(".modal[role=dialog]");
    await journal.positionCard("BBRI", "Akun Utama").getByRole("button", { name: "SELL" }).click();
    await modal.waitFor();
    expect(await modal.getByRole("heading", { level: 2 }).textContent()).toBe("Jual BBRI");
    await modal.locator("header").getByRole("button", { name: "Tutup" }).click();
    await expect.poll(() => modal.count()).toBe(0);
    await journal.positionCard("TLKM", "Akun Utama").getByRole("button", { name: "BUY" }).click();
    await modal.waitFor();
    expect(await modal.getByLabel("Kode / nama saham").inputValue()).toBe("TLKM");
  });

  test("delete asks first: Batal keeps the trade, Hapus removes it from the stored journal", async () => {
    const { page, journal, shell } = await openJournal();
    await journal.row(5).getByRole("button", { name: "Hapus" }).click();
    const dialog = shell.dialog();
    await dialog.waitFor();
    expect(await dialog.getByRole("heading").textContent()).toBe("Hapus Trade");
    expect(await dialog.locator("p").textContent()).toBe("Hapus trade ini secara permanen? Trading Plan yang tertaut akan kembali berstatus READY.");
    await dialog.getByRole("button", { name: "Batal" }).click();
    await expect.poll(() => dialog.count()).toBe(0);
    expect(await journal.codes()).toEqual(["BBRI", "BBRI", "BBRI", "TLKM", "ASII", "BMRI"]);

    await journal.row(5).getByRole("button", { name: "Hapus" }).click();
    await dialog.getByRole("button", { name: "Hapus", exact: true }).click();
    await expect.poll(() => journal.codes()).toEqual(["BBRI", "BBRI", "BBRI", "TLKM", "ASII"]);
    await expect
      .poll(async () => (await storedJournal(page))?.trades.map((trade) => trade.id))
      .toEqual(["bbri-2", "bbri-other", "bbri-1", "tlkm", "asii"]);
  });

  test("an empty journal: no positions and no trades", async () => {
    const { page, errors, journal } = await openJournal(emptyJournal(), { width: 1000, height: 650 });
    expect(await page.locator(".active-position-section .empty").textContent()).toBe(
      "Tidak ada posisi aktifPosisi aktif akan muncul setelah ada BUY yang belum seluruhnya dijual.",
    );
    expect(await journal.emptyTable().textContent()).toBe("Belum ada tradeCatat transaksi pertama untuk mulai membangun jurnal.");
    await screenshot(page, "journal-empty-1000");
    expect(errors).toEqual([]);
  });

  test("at the 1000 x 650 minimum nothing scrolls sideways", async () => {
    const { page } = await openJournal(knownJournal(), { width: 1000, height: 650 });
    await screenshot(page, "journal-small-1000");
    expect(await page.evaluate(() => document.documentElement.scrollWidth)).toBeLessThanOrEqual(1000);
    const wrap = page.locator("main .table-wrap");
    expect(await wrap.evaluate((element) => element.scrollWidth - element.clientWidth)).toBe(0);
  });
});
