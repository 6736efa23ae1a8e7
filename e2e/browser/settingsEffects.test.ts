// What the Discipline and Settings pages set, as the BUY form then shows it:
// personal rules for one stock, system disciplines switched and re-parametered,
// the sharia switches and the emotion requirement.
import { expect, test } from "vitest";
import type { Page } from "playwright-core";
import { DisciplinePage } from "../support/disciplinePage";
import { knownJournal, knownTrade } from "../support/previewProfile";
import { previewSession } from "../support/previewSession";
import { SettingsPage } from "../support/settingsPage";
import { BuyForm } from "../support/tradeFormsPage";
import type { StockMasterEntry } from "../../frontend/logic/types";

const session = previewSession();

const stock = (code: string, company: string, desStatus: StockMasterEntry["desStatus"]): StockMasterEntry => ({
  code, company, desStatus, desPeriod: desStatus === "SYARIAH" ? "DES-2026-I" : "", sector: "Financials", jii: desStatus === "SYARIAH", jii70: false, issi: false,
});
const STOCKS = [stock("BBCA", "Bank Central Asia Tbk", "NON_SYARIAH"), stock("BRIS", "Bank Syariah Indonesia Tbk", "SYARIAH")];

async function open(trades = [] as ReturnType<typeof knownTrade>[]) {
  const tab = await session.preview(knownJournal({ stockMaster: STOCKS, trades }));
  return { ...tab, discipline: new DisciplinePage(tab.page), settings: new SettingsPage(tab.page) };
}

/** A new BUY of the given stock, opened from the journal page the way a person does. */
async function buyFormFor(page: Page, code: string): Promise<BuyForm> {
  await page.locator("aside").getByRole("button", { name: "Jurnal Trade", exact: true }).click();
  await page.getByRole("button", { name: "Trade Baru" }).click();
  await page.getByRole("dialog", { name: "Trade Tanpa Trading Plan" }).getByRole("button", { name: "Lanjut Trade" }).click();
  const form = new BuyForm(page, "Catat Trade Baru");
  await form.root.waitFor();
  await form.stockField().fill(code.toLowerCase());
  await form.pick(code);
  return form;
}

async function closeForm(form: BuyForm): Promise<void> {
  await form.close().click();
  await form.root.waitFor({ state: "detached" });
}

test("a rule scoped to a stock is shown in the BUY form for that stock only, and no longer once switched off", async () => {
  const { page, discipline } = await open();
  await discipline.open();
  await discipline.addRule();
  await discipline.writeRule("06", "BBCA: tunggu pullback", "Jangan kejar harga setelah gap up.");
  await discipline.scope("06", "Per Saham");
  await discipline.stockField("06").pressSequentially("bbca");

  let form = await buyFormFor(page, "BBCA");
  expect((await form.rules()).some((text) => text.includes("BBCA: tunggu pullback"))).toBe(true);
  await closeForm(form);
  form = await buyFormFor(page, "BRIS");
  const forBris = await form.rules();
  expect(forBris.some((text) => text.includes("BBCA: tunggu pullback"))).toBe(false);
  expect(forBris.some((text) => text.includes("Cek FOMO"))).toBe(true);
  await closeForm(form);

  await discipline.open();
  await discipline.ruleSwitch("06").press("Space");
  form = await buyFormFor(page, "BBCA");
  expect((await form.rules()).some((text) => text.includes("BBCA: tunggu pullback"))).toBe(false);
});

test("the BUY form's warnings follow the disciplines' switches and parameters", async () => {
  const { page, discipline } = await open([knownTrade({ code: "TLKM", status: "OPEN", lots: 1, buyPrice: 3000 })]);
  let form = await buyFormFor(page, "BBCA");
  // No stop loss yet: the stop-loss discipline warns; one open position is within five.
  const titles = async () => (await form.root.locator(".discipline-warning-panel strong").allTextContents());
  await expect.poll(titles).toContain("Wajib punya stop loss");
  expect(await titles()).not.toContain("Maksimal posisi aktif");
  await closeForm(form);

  await discipline.open();
  await discipline.tab("Disiplin Sistem").click();
  await discipline.toggle(discipline.disciplineSwitch("Wajib punya stop loss"));
  await discipline.parameter("Maksimal posisi aktif").fill("1");

  form = await buyFormFor(page, "BBCA");
  await expect.poll(titles).toContain("Maksimal posisi aktif");
  expect(await titles()).not.toContain("Wajib punya stop loss");
});

test("the sharia switches and the emotion requirement change what the BUY form asks and warns", async () => {
  const { page, settings } = await open();
  let form = await buyFormFor(page, "BBCA");
  expect(await form.shariaWarning().textContent()).toContain("Trade tetap dapat disimpan.");
  expect(await form.root.getByText("Emosi saat membeli *").count()).toBe(1);
  await closeForm(form);
  form = await buyFormFor(page, "BRIS");
  expect(await form.shariaWarning().count()).toBe(0);
  await closeForm(form);

  await settings.open();
  await settings.toggleSetting("Peringatan Non-Syariah");
  await settings.toggleSetting("Emosi wajib diisi");
  form = await buyFormFor(page, "BBCA");
  expect(await form.shariaWarning().count()).toBe(0);
  expect(await form.root.getByText("Emosi saat membeli (opsional)").count()).toBe(1);
  await closeForm(form);

  // Mode Syariah off silences the warning even with the warning switch back on.
  await settings.open();
  await settings.toggleSetting("Peringatan Non-Syariah");
  await settings.toggleSetting("Aktifkan mode Syariah");
  form = await buyFormFor(page, "BBCA");
  expect(await form.shariaWarning().count()).toBe(0);
});
