// The BUY form, the SELL forms, the SELL history and the evaluation in the
// browser preview, used as a person would.
import { describe, expect, test } from "vitest";
import type { Page } from "playwright-core";
import { screenshot } from "../support/gatePage";
import { previewSession } from "../support/previewSession";
import { tradeFormsJournal } from "../support/tradeFormsJournal";
import { BuyForm, SellModal, TradeModal, openSeededShell, positionCard, rowButton, storedJournal, tradeRow } from "../support/tradeFormsPage";
import type { JournalDocument, Trade } from "../../frontend/logic/types";

const NBSP = "\u00a0";
const rp = (digits: string) => `Rp${NBSP}${digits}`;

const session = previewSession();

async function seeded(journal: JournalDocument = tradeFormsJournal(), size = { width: 1280, height: 800 }) {
  const { page, errors } = await session.tab(size);
  const shell = await openSeededShell(page, session.url, journal);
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
    for (const leave of ["Batal", "Tutup dialog"]) {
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
    await expect.poll(() => page.evaluate(() => document.activeElement?.textContent?.trim())).toBe("Trade Baru");
  });
});

/** The seeded journal's trade as the browser preview stored it last. */
async function stored(page: Page, id: string): Promise<Trade> {
  const trade = (await storedJournal(page)).trades.find((candidate) => candidate.id === id);
  if (!trade) throw new Error(`no stored trade ${id}`);
  return trade;
}

async function journalPage(page: Page): Promise<void> {
  await page.locator("aside").getByRole("button", { name: "Jurnal Trade", exact: true }).click();
  await tradeRow(page, "ASII").waitFor();
}

/** Waits until the autosave has stored what `probe` looks for. */
async function storedWhen(page: Page, id: string, probe: (trade: Trade) => boolean): Promise<Trade> {
  await expect.poll(async () => probe(await stored(page, id))).toBe(true);
  return stored(page, id);
}

describe("SELL of one trade", () => {
  test("a partial SELL: the remaining lots, the fee estimate, the preview figures and the messages; Batal and X keep nothing", async () => {
    const { page, errors } = await seeded();
    await journalPage(page);
    const before = await stored(page, "asii");

    // ASII: 10 lots at 1,000, 4 sold at 1,100.
    await rowButton(page, "ASII", "Jual").click();
    const form = new SellModal(page, "Jual ASII");
    expect(await form.root.locator(".eyebrow").innerText()).toBe("SELL POSITION");
    expect(await form.summary()).toEqual(["Lot awal | 10 lot", "Sudah terjual | 4 lot", "Available lot | 6 lot", `Harga beli | ${rp("1.000")}`]);
    expect(await form.field("Jumlah lot jual *").inputValue()).toBe("6");
    expect(await page.evaluate(() => (document.activeElement as HTMLElement | null)?.closest("label")?.firstChild?.textContent)).toBe("Harga jual *");
    expect(await form.saveButton().innerText()).toBe("Jual Semua");
    expect(await form.saveButton().isDisabled()).toBe(true);
    expect(await form.messages()).toEqual([
      "Tanggal dan harga jual wajib diisi.",
      "Emosi saat menjual wajib dipilih.",
      "Alasan menjual wajib diisi.",
      "Kondisi market saat menjual wajib diisi.",
    ]);
    expect(await form.preview().count()).toBe(0);
    expect(await form.text(".locked-buy-context")).toContain("Breakout dengan volume di atas rata-rata.");

    await form.field("Jumlah lot jual *").fill("2");
    expect(await form.saveButton().innerText()).toBe("Simpan Partial Sell");
    expect(await form.text(".sell-all-field b")).toBe("4 lot");
    await form.field("Harga jual *").fill("1200");
    // 2 lots x 100 x 1,200 x 0.25 %.
    expect(await form.feeField().inputValue()).toBe("600");
    expect(await form.text(".fee-amount-field small")).toBe(`Estimasi Akun Utama 0.25%: ${rp("600")}Pakai estimasi`);
    expect(await form.preview().getAttribute("class")).toBe("pnl-preview detailed gain");
    expect(await form.previewLines()).toEqual([
      `Estimasi P&L SELL ini ${rp("40.000")} +20,00%`,
      `2 lot × 100 × (${rp("1.200")} - ${rp("1.000")})`,
      `Fee SELL aktual -${rp("600")}`,
      `Setelah fee SELL ${rp("39.400")} +19,70%`,
      "Preview hanya menghitung transaksi SELL yang sedang diisi.",
    ]);

    await form.field("Tanggal jual *").fill("2026-01-05");
    await form.feeField().fill("24001"); // a tenth of the 240,000 sale is 24,000
    expect(await form.messages()).toEqual([
      "Tanggal jual tidak boleh sebelum tanggal beli.",
      "Fee jual aktual terlihat terlalu besar. Masukkan nominal fee broker, bukan total nilai SELL.",
      "Emosi saat menjual wajib dipilih.",
      "Alasan menjual wajib diisi.",
      "Kondisi market saat menjual wajib diisi.",
    ]);
    await shoot(page, "sell-form-messages");
    // The fee no longer follows lots or price once typed.
    await form.field("Harga jual *").fill("1300");
    expect(await form.feeField().inputValue()).toBe("24001");
    await form.button("Batal").click();
    expect(await form.root.count()).toBe(0);

    await rowButton(page, "ASII", "Jual").click();
    await form.field("Harga jual *").fill("1200");
    await form.fillDecision();
    await form.close().click();
    expect(await form.root.count()).toBe(0);
    expect(await stored(page, "asii")).toEqual(before);

    await rowButton(page, "ASII", "Jual").click();
    await form.field("Jumlah lot jual *").fill("2");
    await form.field("Harga jual *").fill("1200");
    await form.field("Tanggal jual *").fill("2026-02-02");
    await form.fillDecision();
    expect(await form.messages()).toEqual([]);
    await shoot(page, "sell-form");
    await form.saveButton().click();
    const saved = await storedWhen(page, "asii", (trade) => trade.sellExecutions.length === 2);
    expect(saved.status).toBe("OPEN");
    expect(saved.sellExecutions[1]).toMatchObject({ sellDate: "2026-02-02", lots: 2, sellPrice: 1200, sellFeeAmount: 600, emotion: "Optimis" });
    expect(await rowButton(page, "ASII", "SELL (2)").count()).toBe(1);
    expect(errors).toEqual([]);
  });

  test("the history: figures, edit of an execution, delete after its confirmation", async () => {
    const { page } = await seeded();
    await journalPage(page);
    await rowButton(page, "ASII", "SELL (1)").click();
    const history = new TradeModal(page, "Riwayat Penjualan ASII");
    expect(await history.summary()).toEqual([
      "Lot awal | 10 lot",
      "Terjual | 4 lot",
      "Sisa | 6 lot",
      `Gross P&L | ${rp("40.000")}`,
      `Fee BUY | -${rp("1.500")}`,
      `Total fee SELL | -${rp("1.100")}`,
      `Net P&L posisi | ${rp("37.400")}`,
    ]);
    expect(await history.root.locator(".evaluation-reminder").count()).toBe(0);
    expect(await history.text(".sell-history-list article")).toBe(
      `SELL #1 · 15 Jan 2026\n4 lot @ ${rp("1.100")}\nFee ${rp("1.100")} · Tenang · Sideways\nTarget pertama tercapai.\nP&L SELL\n${rp("38.900")}\n+9,73%\nEdit`,
    );
    await shoot(page, "sell-history");

    // Editing gives the execution's own lots back: 6 remaining + 4.
    await history.button(/Edit/).click();
    const edit = new SellModal(page, "Edit Penjualan ASII");
    expect(await edit.summary()).toEqual(["Lot awal | 10 lot", "Sudah terjual | 4 lot", "Available lot | 10 lot", `Harga beli | ${rp("1.000")}`]);
    expect(await edit.field("Harga jual *").inputValue()).toBe("1100");
    expect(await edit.feeField().inputValue()).toBe("1100");
    expect(await edit.saveButton().innerText()).toBe("Simpan Perubahan");
    await edit.field("Harga jual *").fill("1150");
    await edit.saveButton().click();
    let saved = await storedWhen(page, "asii", (trade) => trade.sellExecutions[0]?.sellPrice === 1150);
    expect(saved.sellExecutions.map((sale) => [sale.id, sale.lots, sale.sellFeeAmount])).toEqual([["asii-1", 4, 1100]]);

    // Delete asks first; Batal keeps the SELL.
    await rowButton(page, "ASII", "SELL (1)").click();
    await history.button("Hapus SELL #1").click();
    const confirm = page.getByRole("dialog", { name: "Hapus Transaksi SELL" });
    expect(await confirm.locator("p").innerText()).toBe("Hapus transaksi SELL ini? Sisa lot dan realized P&L akan dihitung ulang.");
    await shoot(page, "sell-history-delete");
    await confirm.getByRole("button", { name: "Batal" }).click();
    expect(await history.root.count()).toBe(1);
    await history.button("Hapus SELL #1").click();
    await confirm.getByRole("button", { name: "Hapus SELL" }).click();
    saved = await storedWhen(page, "asii", (trade) => trade.sellExecutions.length === 0);
    expect(saved.status).toBe("OPEN");
    expect(await history.root.count()).toBe(0);
  });

  test("a full close, the evaluation reminder and the mistake chips; deleting a SELL reopens the trade without its evaluation", async () => {
    const { page } = await seeded();
    await journalPage(page);
    await rowButton(page, "ASII", "Jual").click();
    const form = new SellModal(page, "Jual ASII");
    await form.field("Harga jual *").fill("1200");
    await form.field("Tanggal jual *").fill("2026-02-02");
    await form.fillDecision();
    expect(await form.saveButton().innerText()).toBe("Jual Semua");
    await form.saveButton().click();
    await storedWhen(page, "asii", (trade) => trade.status === "CLOSED");

    await rowButton(page, "ASII", "SELL (2)").click();
    const history = new TradeModal(page, "Riwayat Penjualan ASII");
    const reminder = history.root.locator(".evaluation-reminder");
    expect(await reminder.getAttribute("class")).toBe("evaluation-reminder pending gain");
    expect(await history.text(".evaluation-reminder")).toBe(
      "WAKTUNYA EVALUASI\nSemua lot sudah terjual. Lengkapi post-exit evaluation sebelum lanjut ke trade berikutnya.\nCatat keputusan yang benar supaya bisa diulang.\nEvaluasi Sekarang",
    );
    await shoot(page, "sell-history-closed");
    await history.button(/Evaluasi Sekarang/).click();

    const evaluation = new TradeModal(page, "Evaluasi ASII");
    // Sold 4 at 1,100 and 6 at 1,200: 160,000 gross less 1,100 + 1,800 SELL fees and the 1,500 BUY fee.
    expect(await evaluation.summary()).toEqual([`Buy | ${rp("1.000")}`, `Sell | ${rp("1.160")}`, `Net P&L | ${rp("155.600")}`]);
    const chip = (name: string) => evaluation.root.locator(".mistake-options").getByRole("button", { name, exact: true });
    const chosen = () => evaluation.root.locator(".mistake-options .selected").allTextContents();
    await chip("FOMO").click();
    await chip("Tidak ada kesalahan").click();
    expect(await chosen()).toEqual(["Tidak ada kesalahan"]);
    await chip("FOMO").click();
    expect(await chosen()).toEqual(["FOMO"]);
    await chip("FOMO").click();
    await chip("Entering too early").click();
    await chip("FOMO").click();
    await chip("Entering too early").click();
    expect(await chosen()).toEqual(["FOMO"]);
    await chip("Entering too early").click();
    // The buttons keep their order; the trade keeps the order of choosing (checked once stored).
    expect(await chosen()).toEqual(["Entering too early", "FOMO"]);

    await evaluation.field("Pelajaran *").fill("   ");
    await evaluation.button(/Simpan Evaluasi/).click();
    expect(await evaluation.messages()).toEqual([
      "Evaluasi validitas setup wajib dijawab.",
      "Evaluasi kepatuhan trading plan wajib dijawab.",
      "Pelajaran wajib diisi.",
    ]);
    expect(await evaluation.root.locator("label.required-field").allTextContents()).toEqual([
      "Apakah setup valid? *Pilih jawaban...YaTidak",
      "Apakah trading plan diikuti? *Pilih jawaban...YaTidak",
      "Pelajaran *   ", // the label holds its text area, filled with spaces only
    ]);
    await shoot(page, "evaluation-messages");
    await evaluation.field("Apakah setup valid? *").selectOption("YES");
    await evaluation.field("Apakah trading plan diikuti? *").selectOption("NO");
    await evaluation.field("Pelajaran *").fill("Tunggu konfirmasi volume.");
    expect(await evaluation.messages()).toEqual([]);
    await evaluation.button(/Simpan Evaluasi/).click();
    await storedWhen(page, "asii", (trade) => trade.lessons === "Tunggu konfirmasi volume.");
    expect(await stored(page, "asii")).toMatchObject({ setupValid: "YES", followedPlan: "NO", mistakes: ["FOMO", "Entering too early"] });

    await rowButton(page, "ASII", "SELL (2)").click();
    expect(await reminder.getAttribute("class")).toBe("evaluation-reminder complete gain");
    expect(await history.text(".evaluation-reminder")).toContain("EVALUASI SELESAI\nTrade ini sudah punya catatan evaluasi.");
    await history.button(/Lihat Evaluasi/).click();
    expect(await chosen()).toEqual(["Entering too early", "FOMO"]);
    expect(await evaluation.field("Pelajaran *").inputValue()).toBe("Tunggu konfirmasi volume.");
    await shoot(page, "evaluation");
    await evaluation.button("Batal").click();

    await rowButton(page, "ASII", "SELL (2)").click();
    await history.button("Hapus SELL #2").click();
    await page.getByRole("dialog", { name: "Hapus Transaksi SELL" }).getByRole("button", { name: "Hapus SELL" }).click();
    const reopened = await storedWhen(page, "asii", (trade) => trade.status === "OPEN");
    expect(reopened).toMatchObject({ setupValid: "", followedPlan: "", mistakes: [], lessons: "" });
  });
});

describe("a position card", () => {
  test("a FIFO sale over two BUYs: the date and fee rules of a single SELL, the preview and the allocation", async () => {
    const { page, errors } = await seeded();
    await journalPage(page);
    await positionCard(page, "ANTM").getByRole("button", { name: "SELL" }).click();
    const form = new SellModal(page, "Jual ANTM");
    expect(await form.root.locator(".eyebrow").innerText()).toBe("SELL AGREGAT · FIFO");
    expect(await form.summary()).toEqual(["Akun | Akun Utama", "Saham | ANTM | Aneka Tambang Tbk", "Sisa lot | 8 lot", `Rata-rata beli sisa | ${rp("1.075")}`]);
    expect(await form.text(".warning")).toBe("SELL dari card akan dialokasikan otomatis ke posisi BUY tertua terlebih dahulu (FIFO).");

    // Bought 5 lots on 5 Jan and 3 lots on 20 Jan.
    await form.field("Harga jual *").fill("1300");
    await form.fillDecision();
    const cases: [string, string, string, string[]][] = [
      ["2026-01-04", "8", "", ["Tanggal jual tidak boleh sebelum tanggal BUY tertua."]],
      // Taking all 8 lots would date the newer BUY's part before that BUY.
      ["2026-01-10", "8", "", ["Tanggal jual tidak boleh sebelum tanggal beli."]],
      ["2026-01-10", "5", "", []],
      ["2026-02-01", "9", "", ["Jumlah lot jual melebihi sisa 8 lot."]],
      // A tenth of 6 x 100 x 1,300 is 78,000: a larger fee is the sale's value, as in a single SELL.
      ["2026-02-01", "6", "78001", ["Fee jual aktual terlihat terlalu besar. Masukkan nominal fee broker, bukan total nilai SELL."]],
    ];
    for (const [date, lots, fee, expected] of cases) {
      await form.field("Tanggal jual *").fill(date);
      await form.field("Jumlah lot jual *").fill(lots);
      if (fee) await form.feeField().fill(fee);
      expect(await form.messages()).toEqual(expected);
      expect(await form.saveButton().isDisabled()).toBe(expected.length > 0);
    }
    await shoot(page, "position-sell-messages");
    await form.button("Pakai estimasi").click();
    expect(await form.feeField().inputValue()).toBe("1950");
    // 5 x 100 x 300 + 1 x 100 x 100 less the 1,950 fee, against 6 lots at the remaining average of 1,075.
    expect(await form.previewLines()).toEqual([
      `Estimasi P&L SELL FIFO ${rp("158.050")} +24,50%`,
      "Preview memakai alokasi lot FIFO dan fee SELL aktual. Fee BUY tetap dihitung satu kali pada ringkasan posisi masing-masing trade.",
    ]);
    await shoot(page, "position-sell");
    await form.saveButton().click();
    const older = await storedWhen(page, "antm-old", (trade) => trade.status === "CLOSED");
    const newer = await stored(page, "antm-new");
    expect(older.sellExecutions.map((sale) => [sale.sellDate, sale.lots, sale.sellFeeAmount])).toEqual([["2026-02-01", 5, 1625]]);
    expect(newer.sellExecutions.map((sale) => [sale.sellDate, sale.lots, sale.sellFeeAmount])).toEqual([["2026-02-01", 1, 325]]);
    expect(newer.status).toBe("OPEN");
    expect(await form.root.count()).toBe(0);
    expect(await positionCard(page, "ANTM").locator(".remaining b").innerText()).toBe("2");
    expect(errors).toEqual([]);
  });

  test("an additional BUY follows the fee estimate until a fee is typed", async () => {
    const { page } = await seeded();
    await journalPage(page);
    const before = (await storedJournal(page)).trades.length;
    await positionCard(page, "ANTM").getByRole("button", { name: "BUY" }).click();
    const form = new BuyForm(page, "Edit ANTM");
    expect(await form.field("Nama perusahaan").inputValue()).toBe("Aneka Tambang Tbk");
    await form.field("Jumlah lot *").fill("10");
    await form.field("Harga beli *").fill("1000");
    expect(await form.feeField().inputValue()).toBe("1500");
    await form.fillDecision();
    await form.save();
    await expect.poll(async () => (await storedJournal(page)).trades.length).toBe(before + 1);
    expect((await storedJournal(page)).trades[0]).toMatchObject({ code: "ANTM", lots: 10, buyFeeAmount: 1500 });
  });
});
