// The Help page in the browser preview: the banner, the eight steps with their
// buttons, the questions, the links and the highlight from the first-run dialog.
import { expect, test } from "vitest";
import { screenshot } from "../support/gatePage";
import { HelpPage } from "../support/helpPage";
import { knownJournal, type PreviewTab } from "../support/previewProfile";
import { previewSession } from "../support/previewSession";

const session = previewSession();

async function open(journal = knownJournal(), viewport?: { width: number; height: number }) {
  const tab = await session.preview(journal, viewport);
  return { ...tab, help: new HelpPage(tab.page) };
}

const activeNav = (tab: PreviewTab) => tab.page.locator("aside nav button.active").textContent();

test("the first visit shows step 01 open, the other steps and all questions closed; the table of contents links each step", async () => {
  const tab = await open();
  const { page, help } = tab;
  await help.open();
  expect(await help.openSections()).toEqual(["01"]);
  expect(await page.locator(".help-section h3").allTextContents()).toEqual([
    "Siapkan aplikasi", "Atur Disiplin", "Buat Trading Plan", "Catat transaksi BUY",
    "Jual sebagian atau seluruh posisi", "Lakukan evaluasi pasca exit", "Baca statistik dan emosi", "Filter dan ekspor laporan",
  ]);
  expect(await help.section("01").locator("li").first().textContent()).toBe(
    "Buka Pengaturan, lalu isi Akun Trading: nama akun, broker/sekuritas, jenis akun, label RDN bila perlu, modal awal, serta estimasi persen fee BUY dan SELL.",
  );
  expect(await help.questions().count()).toBe(6);
  expect(await page.locator(".help-faq details[open]").count()).toBe(0);
  expect(await help.bannerHighlighted()).toBe(false);
  await screenshot(page, "help-1280");

  expect(await help.tocLinks().evaluateAll((links) => links.map((link) => link.getAttribute("href")))).toEqual(
    ["01", "02", "03", "04", "05", "06", "07", "08"].map((n) => `#help-${n}`),
  );
  await help.tocLinks().nth(3).click();
  await expect.poll(() => help.section("04").evaluate((section) => Math.round(section.getBoundingClientRect().top))).toBeLessThan(200);

  // A question opens on click and shows its answer.
  const question = help.question("Apakah aplikasi memerlukan internet?");
  await question.locator("summary").click();
  expect(await question.locator("p").textContent()).toBe("Pencatatan jurnal dapat digunakan offline.");
  await help.toggleSection("08");
  expect(await help.openSections()).toEqual(["01", "08"]);
  expect(await help.section("08").locator("li").allTextContents()).toEqual([
    "Gunakan filter tanggal, saham, status, gaya, setup, emosi, dan status DES pada menu Laporan.",
    "PDF mengikuti data hasil filter.",
    "Periksa filter aktif sebelum mengekspor agar laporan berisi data yang diinginkan.",
  ]);
  expect(await page.locator(".help-note").textContent()).toBe(
    "Catatan pentingCorvinalis adalah alat pencatatan dan evaluasi, bukan pemberi sinyal BUY/SELL atau jaminan keuntungan.",
  );
  expect(tab.errors).toEqual([]);
});

test("another page opens at its top, wherever the last one was scrolled to", async () => {
  const { page, help, errors } = await open();
  await help.open();
  await help.section("08").locator("summary").click();
  await help.section("08").scrollIntoViewIfNeeded();
  await expect.poll(() => page.evaluate(() => window.scrollY)).toBeGreaterThan(300);
  await help.section("08").getByRole("button", { name: "Buka Laporan" }).click();
  await page.getByRole("heading", { name: "Laporan", level: 1 }).waitFor();
  expect(await page.evaluate(() => window.scrollY)).toBe(0);
  expect(errors).toEqual([]);
});

test("every step button and 'Pengaturan Awal' open their page", async () => {
  const tab = await open(knownJournal(), { width: 1000, height: 650 });
  const { page, help } = tab;
  await help.open();
  await screenshot(page, "help-1000");
  expect(await help.tocLinks().first().isVisible()).toBe(false);
  const expected: [string, string, string][] = [
    ["01", "Buka Pengaturan", "Pengaturan"],
    ["02", "Buka Disiplin", "Disiplin"],
    ["03", "Buka Trading Plan", "Trading Plan"],
    ["04", "Buka Jurnal Trade", "Jurnal Trade"],
    ["05", "Lihat Posisi", "Jurnal Trade"],
    ["06", "Buka Jurnal Trade", "Jurnal Trade"],
    ["07", "Buka Statistik", "Statistik"],
    ["08", "Buka Laporan", "Laporan"],
  ];
  for (const [number, action, pageName] of expected) {
    await help.open();
    if (number !== "01") await help.toggleSection(number);
    await help.section(number).getByRole("button", { name: action }).click();
    expect(await activeNav(tab)).toBe(pageName);
  }
  await help.open();
  await page.getByRole("button", { name: "Pengaturan Awal" }).click();
  expect(await activeNav(tab)).toBe("Pengaturan");
  expect(tab.errors).toEqual([]);
});

test("'Buka Bantuan' outlines the banner for a while, and later visits outline it again; before, the sidebar does not", async () => {
  const base = knownJournal();
  const tab = await open({ ...base, settings: { ...base.settings, onboardingCompletedAt: null } });
  const { page, help } = tab;
  const onboarding = page.getByRole("dialog", { name: "Selamat datang di Corvinalis" });
  await onboarding.getByRole("button", { name: "Buka Bantuan" }).click();
  await expect.poll(() => help.bannerHighlighted(), { timeout: 2000 }).toBe(true);
  await screenshot(page, "help-highlight");
  await expect.poll(() => help.bannerHighlighted(), { timeout: 6000, interval: 200 }).toBe(false);

  await page.locator("aside").getByRole("button", { name: "Dashboard", exact: true }).click();
  await help.open();
  expect(await help.bannerHighlighted()).toBe(true);

  const fresh = await open();
  await fresh.help.open();
  expect(await fresh.help.bannerHighlighted()).toBe(false);
});
