// The Settings page in the browser preview: accounts and their derived
// settings, the switches, the stock-master import, backup and restore.
import { readFile } from "node:fs/promises";
import { describe, expect, test } from "vitest";
import { screenshot } from "../support/gatePage";
import { knownJournal, knownTrade, storedJournal } from "../support/previewProfile";
import { previewSession } from "../support/previewSession";
import { SettingsPage } from "../support/settingsPage";
import type { JournalDocument } from "../../frontend/logic/types";

const session = previewSession();

async function open(journal: JournalDocument = knownJournal(), viewport?: { width: number; height: number }) {
  const tab = await session.preview(journal, viewport);
  const settings = new SettingsPage(tab.page);
  await settings.open();
  return { ...tab, settings };
}

const STAMP = "2026-01-02T03:04:05.000Z";
const base = knownJournal();
const defaultAccount = base.accounts[0]!;
const swing = { ...defaultAccount, id: "acc-swing", name: "Akun Swing", brokerName: "Mandiri Sekuritas", initialCapital: 2_000_000, buyFeePct: 0.18, sellFeePct: 0.28, createdAt: STAMP, updatedAt: STAMP };

describe("trading accounts", () => {
  test("added, named, given a broker or 'Lainnya', a capital, made default; the settings follow every change", async () => {
    const tab = await open();
    const { page, settings } = tab;
    const stored = () => storedJournal(page);
    expect(await settings.accountNames()).toEqual(["Akun Utama"]);
    expect(await settings.accountStatus("Akun Utama")).toBe("Aktif · Default");
    expect(await settings.account("Akun Utama").getByRole("button", { name: "Default" }).isDisabled()).toBe(true);

    await settings.addAccount();
    expect(await settings.accountNames()).toEqual(["Akun Utama", "Akun 2"]);
    await expect.poll(async () => (await stored()).accounts[1]).toMatchObject({
      name: "Akun 2", brokerName: "Broker Utama", buyFeePct: 0.15, sellFeePct: 0.25, initialCapital: 0, active: true, accountType: "REGULER",
    });
    // "Broker Utama" is no listed firm: the select shows "Lainnya" with the name in its own field.
    expect(await settings.field("Akun 2", "Broker/Sekuritas").inputValue()).toBe("Lainnya");
    expect(await settings.field("Akun 2", "Nama sekuritas").inputValue()).toBe("Broker Utama");

    await settings.field("Akun 2", "Nama akun").fill("Akun Syariah");
    const brokers = await settings.field("Akun Syariah", "Broker/Sekuritas").locator("option").allTextContents();
    expect(brokers).toContain("CC - Mandiri Sekuritas");
    expect(brokers.at(-1)).toBe("Lainnya / belum ada di daftar");
    await settings.field("Akun Syariah", "Broker/Sekuritas").selectOption({ label: "SQ - BCA Sekuritas" });
    expect(await settings.field("Akun Syariah", "Nama sekuritas").count()).toBe(0);
    await settings.field("Akun Syariah", "Jenis akun").selectOption({ label: "Syariah" });
    await settings.field("Akun Syariah", "Modal awal").fill("5000000");
    await settings.field("Akun Syariah", "Fee BUY (%)").fill("0.1");
    await settings.field("Akun Syariah", "Fee SELL (%)").fill("0.2");
    await settings.field("Akun Syariah", "Label RDN (opsional)").fill("RDN BCA");
    await expect.poll(async () => (await stored()).settings).toMatchObject({ initialCapital: 8_000_000, defaultAccountId: "account-default" });
    await expect.poll(async () => (await stored()).accounts[1]).toMatchObject({
      name: "Akun Syariah", brokerName: "BCA Sekuritas", accountType: "SYARIAH", initialCapital: 5_000_000, buyFeePct: 0.1, sellFeePct: 0.2, rdnLabel: "RDN BCA",
    });

    await settings.makeDefault("Akun Syariah");
    expect(await settings.accountStatus("Akun Syariah")).toBe("Aktif · Default");
    await expect.poll(async () => (await stored()).settings).toMatchObject({
      defaultAccountId: (await stored()).accounts[1]?.id,
      defaultBroker: { name: "BCA Sekuritas", buyFeePct: 0.1, sellFeePct: 0.2 },
    });

    // "Lainnya" empties the broker name until one is typed.
    await settings.field("Akun Utama", "Broker/Sekuritas").selectOption({ label: "XL - Stockbit Sekuritas Digital" });
    await settings.field("Akun Utama", "Broker/Sekuritas").selectOption({ label: "Lainnya / belum ada di daftar" });
    await expect.poll(async () => (await stored()).accounts[0]?.brokerName).toBe("");
    await settings.field("Akun Utama", "Nama sekuritas").fill("Sekuritas Lokal");
    await expect.poll(async () => (await stored()).accounts[0]?.brokerName).toBe("Sekuritas Lokal");

    // Every capital 0 makes the journal's capital 0.
    await settings.field("Akun Utama", "Modal awal").fill("");
    await settings.field("Akun Syariah", "Modal awal").fill("0");
    await expect.poll(async () => (await stored()).settings.initialCapital).toBe(0);
    await screenshot(page, "settings-accounts-1280");
    expect(tab.errors).toEqual([]);
  });

  test("removal: the last account, the default account, an account with history archived, one without removed", async () => {
    const spare = { ...swing, id: "acc-spare", name: "Akun Cadangan", initialCapital: 1_000_000 };
    const tab = await open(knownJournal({ accounts: [defaultAccount, swing, spare], trades: [knownTrade({ code: "BBRI", accountId: "acc-swing" })] }));
    const { page, settings } = tab;
    const stored = () => storedJournal(page);

    expect(await settings.removeButton("Akun Swing").getAttribute("title")).toBe("Arsipkan akun");
    expect(await settings.removeButton("Akun Cadangan").getAttribute("title")).toBe("Hapus akun");

    await settings.removeButton("Akun Utama").click();
    expect(await settings.dialog("Pilih Default Lain").locator("p").textContent()).toBe(
      "Akun default tidak bisa dihapus atau diarsipkan. Jadikan akun lain sebagai default terlebih dahulu.",
    );
    await settings.answer("Pilih Default Lain", "Tutup");

    await settings.removeButton("Akun Swing").click();
    expect(await settings.dialog("Arsipkan Akun").locator("p").textContent()).toBe(
      "Akun Akun Swing sudah memiliki histori trade atau trading plan. Akun akan dibuat nonaktif agar histori tetap aman.",
    );
    await screenshot(page, "settings-archive-confirm");
    await settings.answer("Arsipkan Akun", "Arsipkan");
    expect(await settings.accountStatus("Akun Swing")).toBe("Nonaktif");
    // An archived account still counts in the capital.
    await expect.poll(async () => (await stored()).settings.initialCapital).toBe(3_000_000 + 2_000_000 + 1_000_000);

    await settings.removeButton("Akun Cadangan").click();
    expect(await settings.dialog("Hapus Akun").locator("p").textContent()).toBe(
      "Hapus akun Akun Cadangan secara permanen? Tindakan ini hanya aman karena akun belum memiliki histori.",
    );
    await settings.answer("Hapus Akun", "Batal");
    expect(await settings.accountNames()).toEqual(["Akun Utama", "Akun Swing", "Akun Cadangan"]);
    await settings.removeButton("Akun Cadangan").click();
    await settings.answer("Hapus Akun", "Hapus");
    expect(await settings.accountNames()).toEqual(["Akun Utama", "Akun Swing"]);
    await expect.poll(async () => (await stored()).settings.initialCapital).toBe(5_000_000);

    // The default account may be switched off; it stays the default.
    await settings.toggleActive("Akun Utama");
    expect(await settings.accountStatus("Akun Utama")).toBe("Nonaktif · Default");
    await expect.poll(async () => (await stored()).accounts[0]?.active).toBe(false);
    expect((await stored()).settings.defaultAccountId).toBe("account-default");
    expect(tab.errors).toEqual([]);
  });

  test("the last account cannot be removed", async () => {
    const { settings, page } = await open();
    await settings.removeButton("Akun Utama").click();
    expect(await settings.dialog("Akun Tidak Dapat Dihapus").locator("p").textContent()).toBe(
      "Minimal harus ada satu Akun Trading agar aplikasi tetap bisa membuat Trade dan Trading Plan.",
    );
    await settings.answer("Akun Tidak Dapat Dihapus", "Tutup");
    expect(await settings.accountNames()).toEqual(["Akun Utama"]);
    expect((await storedJournal(page)).accounts).toHaveLength(1);
  });

  test("'Langsung ke Pengaturan' outlines the accounts card for a while", async () => {
    const tab = await session.preview({ ...base, settings: { ...base.settings, onboardingCompletedAt: null } });
    const { page } = tab;
    await page.getByRole("dialog", { name: "Selamat datang di Corvinalis" }).getByRole("button", { name: "Langsung ke Pengaturan" }).click();
    const card = new SettingsPage(page).accountsCard();
    await expect.poll(() => card.getAttribute("class"), { timeout: 2000 }).toContain("onboarding-highlight");
    await screenshot(page, "settings-accounts-highlight");
    await expect.poll(() => card.getAttribute("class"), { timeout: 6000, interval: 200 }).not.toContain("onboarding-highlight");
  });
});

test("the three switches are stored as they are turned", async () => {
  const { page, settings } = await open();
  for (const label of ["Aktifkan mode Syariah", "Peringatan Non-Syariah", "Emosi wajib diisi"] as const) {
    expect(await settings.settingSwitch(label).isChecked()).toBe(true);
  }
  await settings.toggleSetting("Peringatan Non-Syariah");
  await settings.settingSwitch("Emosi wajib diisi").focus();
  await page.keyboard.press("Space");
  await expect.poll(async () => (await storedJournal(page)).settings).toMatchObject({ syariahMode: true, warnNonSyariah: false, requireEmotion: false });
  await screenshot(page, "settings-switches-focus");
});

describe("stock master", () => {
  const csv = (name: string, text: string | Buffer) => ({ name, mimeType: "text/csv", buffer: Buffer.isBuffer(text) ? text : Buffer.from(text, "utf8") });

  test("the template round trip: downloaded, imported, previewed, made active, then removed", async () => {
    const tab = await open();
    const { page, settings } = tab;
    expect(await settings.stockCard().locator(".stock-master-empty").textContent()).toBe(
      "Belum ada master saham. Mode Syariah akan memperlakukan saham sebagai UNKNOWN sampai CSV diimpor.",
    );
    expect(await page.getByRole("button", { name: "Hapus Master" }).count()).toBe(0);

    const download = await settings.downloadTemplate();
    expect(download.suggestedFilename()).toBe("corvinalis-stock-master-template.csv");
    const template = await readFile((await download.path())!);
    expect(template.toString("utf8")).toBe(
      "\uFEFFcode,company,syariah_status,des_period,sector,jii,jii70,issi\r\n" +
        'BRIS,"Bank Syariah Indonesia Tbk",SYARIAH,DES-2026-I,Financials,TRUE,TRUE,TRUE\r\n' +
        'BBCA,"Bank Central Asia Tbk",NON_SYARIAH,,Financials,FALSE,FALSE,FALSE',
    );

    await settings.importCsv(csv("corvinalis-stock-master-template.csv", template));
    await settings.preview().waitFor();
    expect(await settings.preview().locator(".card-title").textContent()).toBe("Preview ImporData aktif belum berubah");
    expect(await settings.boxes(settings.preview())).toEqual({ Valid: "2", Syariah: "1", "Non-Syariah": "1", Unknown: "0", Duplikat: "0", Invalid: "0" });
    expect((await storedJournal(page)).stockMaster).toEqual([]);
    await screenshot(page, "settings-stock-preview-1280");

    await page.getByRole("button", { name: "Ganti Snapshot Aktif" }).click();
    expect(await settings.preview().count()).toBe(0);
    expect(await settings.boxes(settings.stockCard())).toEqual({
      Snapshot: "DES-2026-I", Total: "2", Syariah: "1", "Non-Syariah": "1", Unknown: "0", File: "corvinalis-stock-master-template.csv",
    });
    await expect.poll(async () => (await storedJournal(page)).stockMaster.map((entry) => entry.code)).toEqual(["BRIS", "BBCA"]);

    await page.getByRole("button", { name: "Hapus Master" }).click();
    expect(await settings.dialog("Hapus Master Saham").locator("p").textContent()).toBe(
      "Hapus seluruh master saham aktif? Trade dan plan lama tidak berubah.",
    );
    await settings.answer("Hapus Master Saham", "Hapus Master");
    await settings.stockCard().locator(".stock-master-empty").waitFor();
    expect(await page.getByRole("button", { name: "Hapus Master" }).count()).toBe(0);
    await expect.poll(async () => (await storedJournal(page)).stockImportMetadata).toBeNull();
    expect(tab.errors).toEqual([]);
  });

  const header = "code,company,syariah_status,des_period\n";
  const sevenInvalid = header + Array.from({ length: 7 }, (_, i) => `X${i},,SYARIAH,DES-2026-I`).join("\n");
  const png = Buffer.from("89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c4890000000a49444154789c6300010000050001", "hex");

  test.each([
    ["an empty file", csv("kosong.csv", ""), "File CSV kosong."],
    ["blank lines only", csv("kosong.csv", "\n\r\n  ,  \n"), "File CSV kosong."],
    ["a file without des_period", csv("tanpa-kolom.csv", "Code, Company ,SYARIAH_STATUS\nBRIS,Bank,SYARIAH"), "Kolom wajib tidak ditemukan: des_period"],
    ["a file that is not text", { name: "gambar.csv", mimeType: "text/csv", buffer: png }, "Kolom wajib tidak ditemukan: code, company, syariah_status, des_period"],
  ])("%s shows its message and changes nothing", async (_, file, message) => {
    const journal = knownJournal({
      stockMaster: [{ code: "TLKM", company: "Telkom Indonesia", desStatus: "SYARIAH", desPeriod: "DES-2025-II", sector: "", jii: true, jii70: true, issi: true }],
      stockImportMetadata: { fileName: "lama.csv", desPeriod: "DES-2025-II", importedAt: STAMP, totalCount: 1, syariahCount: 1, nonSyariahCount: 0, unknownCount: 0 },
    });
    const tab = await open(journal);
    await tab.settings.importCsv(file);
    await expect.poll(() => tab.settings.importError().textContent()).toBe(message);
    expect(await tab.settings.preview().count()).toBe(0);
    expect((await storedJournal(tab.page)).stockMaster.map((entry) => entry.code)).toEqual(["TLKM"]);
    expect(await tab.settings.boxes(tab.settings.stockCard())).toMatchObject({ Snapshot: "DES-2025-II", File: "lama.csv" });
  });

  test("duplicates and invalid rows are previewed with their issues; the snapshot cannot be replaced", async () => {
    const tab = await open(knownJournal(), { width: 1000, height: 650 });
    const { page, settings } = tab;
    await settings.importCsv(csv("duplikat.csv", header + "BRIS,Bank Syariah,SYARIAH,DES-2026-I\nBBCA,BCA,NON_SYARIAH,\nbris,Bank Syariah,syariah,DES-2026-I\n"));
    await settings.preview().waitFor();
    expect(await settings.boxes(settings.preview())).toMatchObject({ Valid: "1", Duplikat: "1", Invalid: "0" });
    expect(await settings.preview().locator(".import-issues p").allTextContents()).toEqual([
      "Perbaiki issue berikut sebelum mengganti snapshot aktif. Corvinalis tidak melakukan import parsial agar master saham tetap lengkap.",
      "Duplikat dibuang: BRIS",
    ]);
    expect(await page.getByRole("button", { name: "Ganti Snapshot Aktif" }).isDisabled()).toBe(true);
    await screenshot(page, "settings-stock-issues-1000");

    await settings.importCsv(csv("invalid.csv", sevenInvalid));
    await expect.poll(() => settings.boxes(settings.preview())).toMatchObject({ Valid: "0", Invalid: "7" });
    expect(await settings.preview().locator(".import-issues p").allTextContents()).toEqual([
      "Perbaiki issue berikut sebelum mengganti snapshot aktif. Corvinalis tidak melakukan import parsial agar master saham tetap lengkap.",
      ...[2, 3, 4, 5, 6].map((row) => `Baris ${row}: code dan company wajib diisi.`),
    ]);
    expect(await page.getByRole("button", { name: "Ganti Snapshot Aktif" }).isDisabled()).toBe(true);
    await page.getByRole("button", { name: "Batal", exact: true }).click();
    expect(await settings.preview().count()).toBe(0);
    expect((await storedJournal(page)).stockMaster).toEqual([]);
    expect(tab.errors).toEqual([]);
  });
});

describe("backup and restore", () => {
  test("a backup is downloaded; restoring it asks for the key, confirms, writes the safety backup, then replaces the journal", async () => {
    const tab = await open();
    const { page, settings } = tab;
    const backup = await settings.backup();
    expect(backup.suggestedFilename()).toMatch(/^corvinalis-backup-\d{4}-\d{2}-\d{2}\.json$/);
    const saved = JSON.parse(await readFile((await backup.path())!, "utf8")) as JournalDocument;

    // A change after the backup, which the restore takes back.
    await settings.addAccount();
    await expect.poll(async () => (await storedJournal(page)).accounts).toHaveLength(2);

    await page.getByRole("button", { name: "Restore Backup" }).click();
    const prompt = settings.dialog("Pulihkan Backup");
    expect(await prompt.locator("p").textContent()).toBe("Masukkan recovery key dari backup. Kosongkan hanya untuk backup JSON versi lama.");
    expect(await prompt.getByLabel("Recovery key").getAttribute("type")).toBe("password");
    await screenshot(page, "settings-restore-prompt");
    await settings.answer("Pulihkan Backup", "Pilih Backup");
    expect(await settings.dialog("Backup JSON Lama").locator("p").textContent()).toBe("Lanjutkan memilih backup JSON lama tanpa recovery key?");
    const chooser = page.waitForEvent("filechooser");
    await settings.answer("Backup JSON Lama", "Konfirmasi");
    await (await chooser).setFiles((await backup.path())!);
    expect(await settings.dialog("Konfirmasi Restore").locator("p").textContent()).toBe(
      "Pulihkan backup ini? Data saat ini akan dibuatkan safety backup terlebih dahulu.",
    );
    const safety = page.waitForEvent("download");
    await settings.answer("Konfirmasi Restore", "Pulihkan");
    const safetyFile = JSON.parse(await readFile((await (await safety).path())!, "utf8")) as JournalDocument;
    expect(safetyFile.accounts).toHaveLength(2);

    await expect.poll(() => settings.accountNames()).toEqual(["Akun Utama"]);
    await expect.poll(async () => (await storedJournal(page)).accounts).toEqual(saved.accounts);
    expect(tab.errors).toEqual([]);
  });

  test.each([
    ["a file that is not a backup", '{"version":"9","trades":[],"rules":[]}', "File backup tidak valid."],
    ["a damaged file", '{"version":9,', null],
  ])("%s is refused with a message and the journal stays", async (_, text, message) => {
    const tab = await open();
    const { page, settings } = tab;
    await settings.addAccount();
    await expect.poll(async () => (await storedJournal(page)).accounts).toHaveLength(2);
    await page.getByRole("button", { name: "Restore Backup" }).click();
    await settings.dialog("Pulihkan Backup").getByRole("button", { name: "Tutup dialog" }).click();
    const chooser = page.waitForEvent("filechooser");
    await settings.answer("Backup JSON Lama", "Konfirmasi");
    await (await chooser).setFiles({ name: "rusak.json", mimeType: "application/json", buffer: Buffer.from(text) });
    const alert = settings.dialog("Restore Gagal");
    await alert.waitFor();
    if (message !== null) expect(await alert.locator("p").textContent()).toBe(message);
    else expect(await alert.locator("p").textContent()).not.toBe("");
    await settings.answer("Restore Gagal", "Tutup");
    expect(await settings.accountNames()).toEqual(["Akun Utama", "Akun 2"]);
    expect((await storedJournal(page)).accounts).toHaveLength(2);
  });
});
