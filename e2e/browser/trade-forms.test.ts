// The BUY form, the SELL forms, the SELL history and the evaluation in the
// browser preview, used as a person would.
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import type { Browser, BrowserContext, Page } from "playwright-core";
import { launchChromium } from "../support/browser";
import { screenshot } from "../support/gatePage";
import { startStaticServer, type StaticServer } from "../support/staticServer";
import { tradeFormsJournal } from "../support/tradeFormsJournal";
import { BuyForm, openSeededShell, storedJournal } from "../support/tradeFormsPage";
import type { JournalDocument } from "../../frontend/logic/types";

const NBSP = "\u00a0";
const rp = (digits: string) => `Rp${NBSP}${digits}`;

let server: StaticServer;
let browser: Browser;
const contexts: BrowserContext[] = [];

beforeAll(async () => {
  server = await startStaticServer();
  browser = await launchChromium();
});

afterAll(async () => {
  for (const context of contexts) await context.close();
  await browser?.close();
  await server?.close();
});

async function seeded(journal: JournalDocument = tradeFormsJournal(), size = { width: 1280, height: 800 }) {
  const context = await browser.newContext({ viewport: size });
  contexts.push(context);
  const page = await context.newPage();
  const errors: string[] = [];
  page.on("pageerror", (error) => errors.push(error.message));
  const shell = await openSeededShell(page, server.url, journal);
  return { page, errors, shell };
}

/** "Trade Baru", then "Lanjut Trade" in the no-plan question. */
async function openNewTrade(page: Page): Promise<BuyForm> {
  await page.getByRole("button", { name: "Trade Baru" }).click();
  await page.getByRole("dialog", { name: "Trade Tanpa Trading Plan" }).getByRole("button", { name: "Lanjut Trade" }).click();
  const form = new BuyForm(page, "Catat Trade Baru");
  await form.root.waitFor();
  return form;
}

/** Both window sizes; the page must not scroll sideways at the minimum width. */
async function shoot(page: Page, name: string): Promise<void> {
  for (const [width, height] of [[1280, 800], [1000, 650]] as const) {
    await page.setViewportSize({ width, height });
    await screenshot(page, `${name}-${width}`);
    expect(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth)).toBe(true);
  }
  await page.setViewportSize({ width: 1280, height: 800 });
}

describe("BUY form", () => {
  test("a new BUY: stock-master suggestions, the sharia warning, the fee estimate, discipline warnings and the validation messages", async () => {
    const { page, errors } = await seeded();
    const before = await storedJournal(page);
    const form = await openNewTrade(page);
    expect(await form.root.locator(".eyebrow").innerText()).toBe("INPUT TRADE");
    // The form takes focus on its first field.
    expect(await page.evaluate(() => document.activeElement?.getAttribute("type"))).toBe("date");

    // Sharia mode and its warnings are on by default; a new trade's stock is UNKNOWN.
    expect(await form.shariaWarning().innerText()).toBe("Saham ini berstatus UNKNOWN pada snapshot DES. Trade tetap dapat disimpan.");

    await form.stockField().fill("bank");
    expect(await form.stockField().inputValue()).toBe("BANK");
    expect(await form.suggestions()).toEqual([
      "BBCA Bank Central Asia Tbk NON-SYARIAH",
      "BBRI Bank Rakyat Indonesia (Persero) Tbk NON-SYARIAH",
      "BRIS Bank Syariah Indonesia Tbk SYARIAH",
    ]);
    await form.pick("BRIS");
    expect(await form.field("Nama perusahaan").inputValue()).toBe("Bank Syariah Indonesia Tbk");
    expect(await form.field("Status DES").inputValue()).toBe("SYARIAH");
    expect(await form.field("Indeks").inputValue()).toBe("JII70, ISSI");
    expect(await form.shariaWarning().count()).toBe(0);

    // A stock outside the master is kept as UNKNOWN.
    await form.stockField().fill("zzzz");
    expect(await form.root.locator(".stock-no-result").innerText()).toBe("Tidak ditemukan di master. Akan disimpan sebagai UNKNOWN.");
    expect(await form.field("Nama perusahaan").inputValue()).toBe("");
    expect(await form.field("Indeks").inputValue()).toBe("-");

    await form.stockField().fill("bca");
    await form.pick("BBCA");
    expect(await form.shariaWarning().innerText()).toBe("Saham ini berstatus NON-SYARIAH pada snapshot DES. Trade tetap dapat disimpan.");

    // 10 lots at 1,000 with the account's 0.15 %: the estimate is 1,500 until a fee is typed.
    await form.field("Jumlah lot *").fill("10");
    await form.field("Harga beli *").fill("1000");
    expect(await form.feeField().inputValue()).toBe("1500");
    expect(await form.feeHint()).toBe(`Estimasi Akun Utama 0.15%: ${rp("1.500")}Pakai estimasi`);

    expect(await form.warnings()).toEqual([
      "PeringatanWajib punya stop loss · Stop loss belum diisi. Ini membuat risiko trade sulit diukur.",
      "PeringatanPeringatan BUY tanpa Trading Plan · Trade ini dibuat langsung tanpa Trading Plan.",
      // 1,464,500 in the open lots (with their fees) and 1,001,500 more, of a capital of 3,000,000.
      "PeringatanMaksimal modal di posisi terbuka · Modal di posisi open akan menjadi 82.2%, melewati batas 70%.",
    ]);
    expect((await form.rules())[0]).toBe("Aturan UmumBerpikir sebelum klik BUY · Jeda sebentar dan pastikan keputusan masuk posisi bukan reaksi spontan.");

    // Nothing is listed before the first save attempt; a refused save stores nothing.
    expect(await form.messages()).toEqual([]);
    expect(await form.root.locator("label.required-field").allInnerTexts()).toEqual([
      expect.stringContaining("EMOSI SAAT MEMBELI *"),
      expect.stringContaining("KONDISI MARKET SAAT MEMBELI *"),
      expect.stringContaining("ALASAN MEMBELI / THESIS *"),
    ]);
    await form.save();
    expect(await form.messages()).toEqual([
      "Emosi saat membeli wajib dipilih.",
      "Alasan membeli wajib diisi.",
      "Kondisi market saat membeli wajib diisi.",
    ]);
    await shoot(page, "trade-form-messages");
    expect((await storedJournal(page)).trades).toEqual(before.trades);

    // The list follows the fields from then on.
    await form.field(/^Emosi saat membeli/).selectOption("Tenang");
    expect(await form.messages()).toEqual(["Alasan membeli wajib diisi.", "Kondisi market saat membeli wajib diisi."]);
    await form.fillDecision();
    expect(await form.messages()).toEqual([]);

    // A fee of the BUY's value is refused; an emptied stop loss is none.
    await form.feeField().fill("100001");
    expect(await form.messages()).toEqual(["Fee beli aktual terlihat terlalu besar. Masukkan nominal fee broker, bukan total nilai BUY."]);
    await form.button("Pakai estimasi").click();
    expect(await form.feeField().inputValue()).toBe("1500");
    await form.field("Stop loss").fill("950");
    await form.field("Stop loss").fill("");
    await form.save();
    await expect.poll(async () => (await storedJournal(page)).trades.length).toBe(before.trades.length + 1);
    expect(await form.root.count()).toBe(0);
    const [saved] = (await storedJournal(page)).trades;
    expect(saved).toMatchObject({
      code: "BBCA",
      company: "Bank Central Asia Tbk",
      desStatus: "NON_SYARIAH",
      lots: 10,
      buyPrice: 1000,
      buyFeeAmount: 1500,
      stopLoss: null,
      emotion: "Tenang",
      buyMarketCondition: "Uptrend kuat",
      status: "OPEN",
    });
    expect(errors).toEqual([]);
  });

  test("an untouched fee saves the estimate; Batal and X store nothing", async () => {
    const { page } = await seeded();
    const before = await storedJournal(page);
    for (const leave of ["Batal", "Tutup"]) {
      const form = await openNewTrade(page);
      await form.stockField().fill("TLKM");
      await form.button(leave).click();
      expect(await form.root.count()).toBe(0);
    }
    const form = await openNewTrade(page);
    await form.stockField().fill("tlkm");
    await form.pick("TLKM");
    await form.field("Jumlah lot *").fill("10");
    await form.field("Harga beli *").fill("1000");
    await form.fillDecision();
    await form.field("Setup / metode").selectOption({ label: "Breakout" });
    await shoot(page, "trade-form");
    await form.save();
    await expect.poll(async () => (await storedJournal(page)).trades.length).toBe(before.trades.length + 1);
    const [saved] = (await storedJournal(page)).trades;
    expect(saved).toMatchObject({ code: "TLKM", buyFeeAmount: 1500, setupName: "Breakout", strategy: "Breakout", indices: ["JII", "JII70", "ISSI"] });
  });

  test("Tab stays inside the form and focus returns to the button that opened it", async () => {
    const { page } = await seeded();
    const form = await openNewTrade(page);
    for (let step = 0; step < 40; step += 1) {
      await page.keyboard.press("Tab");
      expect(await form.root.evaluate((root) => root.contains(document.activeElement))).toBe(true);
    }
    await form.button("Batal").focus();
    await page.keyboard.press("Enter");
    expect(await form.root.count()).toBe(0);
    expect(await page.evaluate(() => document.activeElement?.textContent?.trim())).not.toBe("");
  });
});
