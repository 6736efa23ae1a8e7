// Settings in the real desktop window: a stock-master CSV chosen for the page's
// file input, an encrypted backup written through the native Save dialog, and
// that backup restored into a fresh installation with its recovery key through
// the native Open dialog, the safety backup first.
//
// The test build's web view is controlled by automation, and WebKit then
// answers a file input's open panel itself (the release build shows the
// toolkit's file chooser), so the CSV is handed to the input the WebDriver way
// (Element Send Keys with the file's path); the host's own Save and Open
// dialogs are typed into with xdotool.
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { mkdir, mkdtemp, readdir, readFile, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { invoke } from "../support/bridge";
import { DesktopGate } from "../support/desktopGate";
import {
  answerFileDialog,
  APP,
  Driver,
  newWindow,
  saveInFolder,
  Session,
  visibleWindows,
  waitFor,
  x11,
} from "../support/webdriver";

const ARTIFACTS = fileURLToPath(new URL("../artifacts/", import.meta.url));
const FIRST_PIN = "24681357";
const SECOND_PIN = "97531864";
const STOCKS =
  "code,company,syariah_status,des_period,sector,jii,jii70,issi\r\n" +
  'BRIS,"Bank Syariah Indonesia Tbk",SYARIAH,DES-2026-I,Financials,TRUE,TRUE,TRUE\r\n' +
  'TLKM,"Telkom Indonesia, Tbk",SYARIAH,DES-2026-I,Telecommunication,FALSE,TRUE,TRUE\r\n' +
  'BBCA,"Bank Central Asia Tbk",NON_SYARIAH,,Financials,FALSE,FALSE,FALSE\r\n';

const drivers: Driver[] = [];
const sessions: Session[] = [];
let folder = "";
let backupPath = "";
let recoveryKey = "";
let saved: unknown = null;

async function shot(session: Session, name: string): Promise<void> {
  await writeFile(`${ARTIFACTS}${name}.png`, await session.screenshot());
}

/** A fresh installation: its own data directory, a new PIN, the first-run dialog put away. */
async function newInstallation(pin: string): Promise<{ session: Session; gate: DesktopGate; key: string; database: string }> {
  const driver = await Driver.start();
  drivers.push(driver);
  const session = await driver.newSession();
  sessions.push(session);
  const gate = new DesktopGate(session);
  const key = await gate.firstStart(pin);
  await gate.waitForText(".save-toast", /Perubahan tersimpan/);
  return { session, gate, key, database: join(driver.dataHome, "com.corvinalis.desktop", "corvinalis.sqlite3") };
}

/** The journal as the host stores it. */
async function storedJournal(session: Session): Promise<Record<string, unknown>> {
  const answer = await invoke(session, "load_app_data");
  if (!answer.ok) throw new Error(String(answer.error));
  return answer.value as Record<string, unknown>;
}

/**
 * Clicks a page button that opens a native file dialog and answers that
 * dialog. The click's own reply may wait until the dialog is closed.
 */
async function throughDialog(gate: DesktopGate, button: string, answer: (window: string) => Promise<void>): Promise<void> {
  const before = await visibleWindows();
  const clicked = gate.click(button);
  await answer(await newWindow(before));
  await clicked;
}

beforeAll(async () => {
  if (!APP) throw new Error("CORVINALIS_APP must name the test build of the desktop executable");
  await mkdir(ARTIFACTS, { recursive: true });
  folder = await mkdtemp(join(tmpdir(), "corvinalis-settings-"));
});

afterAll(async () => {
  for (const session of sessions) await session.close().catch(() => undefined);
  for (const driver of drivers) await driver.stop();
});

describe("settings in the desktop window", () => {
  let first: Awaited<ReturnType<typeof newInstallation>>;
  let second: Awaited<ReturnType<typeof newInstallation>>;

  test("a stock-master CSV chosen for the file input is previewed and made the active snapshot", async () => {
    first = await newInstallation(FIRST_PIN);
    recoveryKey = first.key;
    const { session, gate } = first;
    const csvPath = join(folder, "master-saham.csv");
    await writeFile(csvPath, "\uFEFF" + STOCKS);
    await gate.click("Pengaturan");
    await gate.heading("Pengaturan");
    await shot(session, "desktop-settings-before-import");

    const input = await session.command("POST", "/element", { using: "css selector", value: ".stock-master-card input[type=file]" });
    await session.command("POST", `/element/${Object.values(input as Record<string, string>)[0]}/value`, { text: csvPath });
    await gate.waitForText(".import-preview .card-title h3", "Preview Impor");
    expect(await gate.text(".import-preview .stock-master-summary")).toBe("Valid3Syariah2Non-Syariah1Unknown0Duplikat0Invalid0");
    expect(((await storedJournal(session)).stockMaster as unknown[]).length).toBe(0);
    await shot(session, "desktop-settings-stock-preview");
    await gate.click("Ganti Snapshot Aktif");
    await gate.waitForText(".stock-master-card > .stock-master-summary", "SnapshotDES-2026-ITotal3Syariah2Non-Syariah1Unknown0Filemaster-saham.csv");
    await waitFor("the snapshot stored", async () => (((await storedJournal(session)).stockMaster as unknown[]).length === 3 ? true : undefined));
  });

  test("a backup is written through the native Save dialog", async () => {
    const { session, gate } = first;
    await gate.type("Nama akun", "Akun Backup");
    await waitFor("the account stored", async () =>
      ((await storedJournal(session)).accounts as { name: string }[])[0]?.name === "Akun Backup" ? true : undefined,
    );
    saved = await storedJournal(session);
    await throughDialog(gate, "Buat Backup", (dialog) => saveInFolder(dialog, folder));
    backupPath = await waitFor("the backup file", async () => {
      const name = (await readdir(folder)).find((file) => /^corvinalis-backup-\d{4}-\d{2}-\d{2}\.cvbackup$/.test(file));
      return name === undefined ? undefined : join(folder, name);
    });
    const text = await readFile(backupPath, "utf8");
    expect(text).not.toContain("Akun Backup");
    expect(text).not.toContain("BRIS");
  });

  test("restored into a fresh installation: a wrong key is refused and changes nothing, the right one restores after the safety backup", async () => {
    second = await newInstallation(SECOND_PIN);
    const { session, gate, database } = second;
    const before = await storedJournal(session);
    await gate.click("Pengaturan");
    await gate.heading("Pengaturan");

    await gate.click("Restore Backup");
    await gate.type("Recovery key", "AAAAAA-BBBBBB-CCCCCC-DDDDDD");
    await throughDialog(gate, "Pilih Backup", (dialog) => answerFileDialog(dialog, backupPath));
    await gate.waitForText(".app-dialog p", "Recovery key untuk backup ini tidak valid.", 60_000);
    await shot(session, "desktop-settings-restore-refused");
    await gate.click("Tutup");
    expect(await storedJournal(session)).toEqual(before);

    await gate.click("Restore Backup");
    await gate.type("Recovery key", recoveryKey);
    await throughDialog(gate, "Pilih Backup", (dialog) => answerFileDialog(dialog, backupPath));
    await gate.waitForText("#app-dialog-title", "Konfirmasi Restore", 60_000);
    // Nothing is replaced before the safety backup of the current journal is
    // written: while its Save dialog is open the database is as it was.
    expect(await storedJournal(session)).toEqual(before);
    const stored = await readFile(database);
    const safetyFolder = await mkdtemp(join(tmpdir(), "corvinalis-safety-"));
    await throughDialog(gate, "Pulihkan", async (dialog) => {
      expect((await readFile(database)).equals(stored)).toBe(true);
      await saveInFolder(dialog, safetyFolder);
    });
    await waitFor("the safety backup", async () => ((await readdir(safetyFolder)).some((file) => file.endsWith(".cvbackup")) ? true : undefined));

    await gate.waitForText(".account-card-head b", "Akun Backup", 30_000);
    await waitFor("the restored journal stored", async () =>
      JSON.stringify(await storedJournal(session)) === JSON.stringify(saved) ? true : undefined,
    30_000);
    await shot(session, "desktop-settings-restored");
  });

  test("a damaged backup ends with the host's message; an older plain backup restores without a key", async () => {
    const { session, gate } = second;
    const before = await storedJournal(session);
    const damaged = join(folder, "rusak.cvbackup");
    await writeFile(damaged, '{"version": 1, "ciphertext": "tidak-base64!"');
    await gate.click("Restore Backup");
    await gate.type("Recovery key", recoveryKey);
    await throughDialog(gate, "Pilih Backup", (dialog) => answerFileDialog(dialog, damaged));
    await gate.waitForText("#app-dialog-title", "Restore Gagal", 60_000);
    expect(await gate.text(".app-dialog p")).toBe("File backup Corvinalis tidak valid.");
    await gate.click("Tutup");
    expect(await storedJournal(session)).toEqual(before);

    const plain = join(folder, "jurnal-lama.json");
    const older = { ...before, accounts: [{ ...(before.accounts as object[])[0], name: "Akun Lama" }], stockMaster: [], stockImportMetadata: null };
    await writeFile(plain, JSON.stringify(older));
    await gate.click("Restore Backup");
    await gate.click("Pilih Backup");
    await gate.waitForText("#app-dialog-title", "Backup JSON Lama");
    await throughDialog(gate, "Konfirmasi", (dialog) => answerFileDialog(dialog, plain));
    await gate.waitForText("#app-dialog-title", "Konfirmasi Restore", 60_000);
    const safetyFolder = await mkdtemp(join(tmpdir(), "corvinalis-safety-"));
    await throughDialog(gate, "Pulihkan", (dialog) => saveInFolder(dialog, safetyFolder));
    await gate.waitForText(".account-card-head b", "Akun Lama", 30_000);
    expect(await gate.text(".stock-master-empty")).toContain("Belum ada master saham.");
  });

  test("the three pages at both window sizes", async () => {
    const { session, gate } = second;
    await first.session.close();
    const window = await session.window();
    for (const [width, height] of [[1280, 800], [1000, 650]] as const) {
      await x11("xdotool", "windowsize", "--sync", window, String(width), String(height));
      await waitFor("the page at its new width", async () =>
        (await session.execute<number>("return window.innerWidth;")) === width ? true : undefined,
      );
      for (const [nav, name] of [["Disiplin", "discipline"], ["Pengaturan", "settings"], ["Bantuan", "help"]] as const) {
        await gate.click(nav);
        await gate.heading(nav === "Disiplin" ? "Disiplin" : nav);
        await shot(session, `desktop-${name}-${width}`);
      }
    }
    await x11("xdotool", "windowsize", "--sync", window, "1280", "800");
  });
});
