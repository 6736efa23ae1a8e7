// A new user's whole path through the real desktop window, with mouse clicks
// and key presses: the PIN and its recovery key, the first-run dialog, an
// account, the stock-master template saved and imported, a plan sized and
// made READY, its BUY, a partial and a full SELL, the evaluation, Statistics,
// both report exports, a backup and its restore with the recovery key. Every
// step is pictured at 1280 x 800 and at the 1000 x 650 minimum, where the
// page never scrolls sideways.
import { afterAll, afterEach, beforeAll, describe, expect, test } from "vitest";
import { execFile } from "node:child_process";
import { mkdir, mkdtemp, readdir, readFile, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { promisify } from "node:util";
import { fileURLToPath } from "node:url";
import { invoke } from "../support/bridge";
import { DesktopGate } from "../support/desktopGate";
import { DesktopJournal } from "../support/desktopJournal";
import { DesktopShell } from "../support/desktopShell";
import { answerFileDialog, APP, Driver, newWindow, saveInFolder, Session, visibleWindows, waitFor, x11 } from "../support/webdriver";

const run = promisify(execFile);
const ARTIFACTS = fileURLToPath(new URL("../artifacts/", import.meta.url));
const PIN = "86420135";
const ELEMENT = "element-6066-11e4-a52e-4f735466cecf";

let driver: Driver;
let session: Session;
let gate: DesktopGate;
let shell: DesktopShell;
let journal: DesktopJournal;
let window = "";
let folder = "";
let recoveryKey = "";

const today = () => new Date().toISOString().slice(0, 10);

interface StoredTrade {
  code: string;
  lots: number;
  status: string;
  linkedPlanId: string | null;
  sellExecutions: unknown[];
  evaluation?: { lessons?: string } | null;
}

interface Stored {
  accounts: { name: string }[];
  stockMaster: unknown[];
  tradingPlans: { id: string; status: string; code: string }[];
  trades: StoredTrade[];
}

async function stored(): Promise<Stored> {
  const answer = await invoke(session, "load_app_data");
  if (!answer.ok) throw new Error(String(answer.error));
  return answer.value as Stored;
}

async function resize(width: number, height: number): Promise<void> {
  await x11("xdotool", "windowsize", "--sync", window, String(width), String(height));
  await waitFor(`a ${width} px wide page`, async () => ((await session.execute<number>("return window.innerWidth;")) === width ? true : undefined));
}

/** The step at both sizes; at neither does the page scroll sideways. */
async function shoot(name: string): Promise<void> {
  for (const [width, height] of [[1280, 800], [1000, 650]] as const) {
    await resize(width, height);
    await writeFile(`${ARTIFACTS}whole-flow-${name}-${width}.png`, await session.screenshot());
    expect(await session.execute<boolean>("return document.documentElement.scrollWidth <= window.innerWidth;"), `${name} at ${width}`).toBe(true);
  }
  await resize(1280, 800);
}

/** A real click on the first `selector` element whose text has `text`. */
async function clickText(selector: string, text: string): Promise<void> {
  const ref = await waitFor(`${selector} with ${text}`, async () =>
    (await session.execute<Record<string, string> | null>(
      "return [...document.querySelectorAll(arguments[0])].find((node) => node.textContent.includes(arguments[1])) ?? null;",
      selector,
      text,
    )) ?? undefined,
  );
  await session.command("POST", `/element/${ref[ELEMENT]}/click`, {});
}

/** The row's "Jual" and the SELL form filled in, pictured before it is saved. */
async function sell(lots: number, price: string, reason: string, picture: string): Promise<void> {
  await journal.clickIn("main tbody tr", "BRIS", "Jual");
  await shell.waitForText(".modal h2", "Jual BRIS");
  await shell.type("Jumlah lot jual *", String(lots), ".modal");
  await shell.type("Harga jual *", price, ".modal");
  await shell.choose("Emosi saat menjual *", "Tenang", ".modal");
  await shell.choose("Kondisi pasar saat menjual *", "Uptrend kuat", ".modal");
  await shell.type("Alasan menjual *", reason, ".modal");
  await shoot(picture);
}

/** Types over what the field holds, key by key (see Session.typeOver). */
async function typeInto(selector: string, text: string): Promise<void> {
  const ref = (await session.command("POST", "/element", { using: "css selector", value: selector })) as Record<string, string>;
  await session.typeOver(ref[ELEMENT], text);
}

/** Clicks a button that opens a native file dialog and answers it; the click's reply may wait for the dialog. */
async function throughDialog(click: () => Promise<void>, answer: (dialog: string) => Promise<void>): Promise<void> {
  const before = await visibleWindows();
  const clicked = click();
  await answer(await newWindow(before, 30_000));
  await clicked;
}

async function savedFile(dir: string, name: RegExp): Promise<string> {
  return waitFor(
    `a file ${name} in ${dir}`,
    async () => {
      const file = (await readdir(dir)).find((entry) => name.test(entry));
      if (file === undefined) return undefined;
      const path = join(dir, file);
      return (await readFile(path)).length > 0 ? path : undefined;
    },
    30_000,
  );
}

beforeAll(async () => {
  if (!APP) throw new Error("CORVINALIS_APP must name the test build of the desktop executable");
  await mkdir(ARTIFACTS, { recursive: true });
  folder = await mkdtemp(join(tmpdir(), "corvinalis-whole-flow-"));
  driver = await Driver.start();
  session = await driver.newSession();
  gate = new DesktopGate(session);
  shell = new DesktopShell(session);
  journal = new DesktopJournal(session);
  window = await session.window();
});

// What the window showed when a step failed.
afterEach(async (context) => {
  if (context.task.result?.state === "fail" && session) {
    await writeFile(`${ARTIFACTS}whole-flow-failed-${context.task.name.slice(0, 40).replace(/\W+/g, "-")}.png`, await session.screenshot()).catch(() => undefined);
  }
});

afterAll(async () => {
  await session?.close().catch(() => undefined);
  await driver?.stop();
});

describe("a new user's whole path in the desktop window", () => {
  test("the PIN, the recovery key and the first-run dialog lead to the account in Settings", async () => {
    await gate.heading("Buat PIN Corvinalis");
    await gate.type("PIN 8-12 digit", PIN);
    await gate.type("Konfirmasi PIN", PIN);
    await shoot("01-create-pin");
    await gate.click("Buat PIN & Enkripsi");
    recoveryKey = await gate.waitForText(".recovery-code", /\S{16,}/, 60_000);
    await gate.tick("Saya sudah menyimpan recovery key di tempat yang aman.");
    await shoot("02-recovery-key");
    await gate.click("Masuk ke Corvinalis");
    await gate.waitForText("#onboarding-title", "Selamat datang di Corvinalis");
    await shoot("03-onboarding");
    await gate.tick("Jangan tampilkan lagi");
    await gate.click("Langsung ke Pengaturan");
    await shell.waitForText("main h1", "Pengaturan");

    await shell.click("Tambah Akun");
    await waitFor("the second account", async () => ((await session.execute<number>("return document.querySelectorAll('.account-card').length;")) === 2 ? true : undefined));
    await typeInto(".account-card:last-of-type input[placeholder='Contoh: Akun utama']", "Akun Swing");
    await typeInto(".account-card:last-of-type input[type=number]", "100000000");
    await waitFor("the account stored", async () => ((await stored()).accounts.some((account) => account.name === "Akun Swing") ? true : undefined));
    await shoot("04-settings-account");
  });

  test("the stock-master template is saved through the Save dialog and imported back", async () => {
    const templates = await mkdtemp(join(folder, "template-"));
    await throughDialog(() => shell.click("Unduh Template CSV"), (dialog) => saveInFolder(dialog, templates));
    const template = await savedFile(templates, /^corvinalis-stock-master-template\.csv$/);
    const input = (await session.command("POST", "/element", { using: "css selector", value: ".stock-master-card input[type=file]" })) as Record<string, string>;
    await session.command("POST", `/element/${input[ELEMENT]}/value`, { text: template });
    await shell.waitForText(".import-preview .card-title h3", "Preview Impor");
    await shoot("05-stock-preview");
    await shell.click("Ganti Snapshot Aktif");
    await waitFor("the snapshot stored", async () => ((await stored()).stockMaster.length === 2 ? true : undefined));
    await shoot("06-stock-active");
  });

  test("a plan is written, sized and made READY", async () => {
    await shell.navigate("Trading Plan");
    await shell.click("Plan Baru");
    await shell.waitForText("#plan-editor-title", "Trading Plan Baru");
    await shell.type("Kode / nama saham *", "bris", ".plan-modal");
    await clickText(".stock-results button", "Bank Syariah Indonesia Tbk");
    await waitFor("the suggestions closed", async () => ((await shell.text(".stock-results")) === null ? true : undefined));
    await shell.choose("Setup / metode *", "Breakout", ".plan-modal");
    await shell.choose("Kondisi market *", "Uptrend kuat", ".plan-modal");
    await shell.type("Thesis *", "Breakout volume di atas resistance 2000", ".plan-modal");
    await shell.type("Entry bawah *", "2000", ".plan-modal");
    await shell.type("Entry atas *", "2050", ".plan-modal");
    await shell.type("Stop loss / invalidasi *", "1900", ".plan-modal");
    await typeInto('.plan-modal input[aria-label="Take Profit 1"]', "2400");
    await shell.waitForText(".plan-modal .sizing-grid", /Rekomendasi lot/);
    await session.execute("document.querySelector('.plan-modal .sizing-grid').scrollIntoView({ block: 'center' }); return null;");
    await shoot("07-plan-sizing");
    await shell.click("Tandai Ready", ".plan-modal");
    await shell.waitForText(".plan-status", "READY");
    await shoot("08-plan-ready");
  });

  test("the plan's BUY, a partial SELL, a full SELL and the evaluation", async () => {
    await shell.click("Eksekusi BUY");
    await shell.waitForText(".locked-plan-stock b", "BRIS");
    await shell.choose("Emosi saat membeli *", "Tenang", ".modal");
    await shoot("09-plan-buy");
    await shell.click("Simpan Trade", ".modal");
    await shell.waitForText(".plan-status", "EXECUTED");
    const bought = await waitFor("the BUY stored", async () => (await stored()).trades[0]);
    expect(bought.linkedPlanId).toBe((await stored()).tradingPlans[0]?.id);
    const lots = bought.lots;
    expect(lots).toBeGreaterThan(1);

    await shell.navigate("Jurnal Trade");
    await shoot("10-journal-open");
    await sell(1, "2300", "Ambil sebagian profit di dekat target", "11-partial-sell");
    await shell.click("Simpan Partial Sell", ".modal footer");
    await journal.waitForModalClosed();
    await waitFor("the partial SELL stored", async () => ((await stored()).trades[0]?.sellExecutions.length === 1 ? true : undefined));

    await sell(lots - 1, "2400", "Target 1 tercapai", "12-full-sell");
    await shell.click("Jual Semua", ".modal footer");
    await journal.waitForModalClosed();
    await waitFor("the trade closed", async () => ((await stored()).trades[0]?.status === "CLOSED" ? true : undefined));

    await journal.clickIn("main tbody tr", "BRIS", "Evaluasi");
    await shell.waitForText(".modal h2", "Evaluasi BRIS");
    await shell.choose("Apakah setup valid? *", "Ya", ".modal");
    await shell.choose("Apakah trading plan diikuti? *", "Ya", ".modal");
    await journal.clickIn(".mistake-options", "FOMO", "FOMO");
    await shell.type("Pelajaran *", "Sabar menunggu target memberi hasil", ".modal");
    await shoot("13-evaluation");
    await shell.click("Simpan Evaluasi", ".modal");
    await journal.waitForModalClosed();
    // The evaluation focuses its own first field as it opens; closing it gives focus back to its opener.
    expect(await session.execute<string>("return document.activeElement.textContent.trim();")).toBe("Evaluasi");
    // The window's buttons take no focus from a click, so a closed modal has nothing to give it back to:
    // no field the user never chose (the search) takes their next keys.
    expect(await session.execute<string>("return document.activeElement.matches('input, textarea') ? document.activeElement.outerHTML : '';")).toBe("");
    await shoot("14-journal-closed");
  });

  test("Statistics and Reports with both exports saved through the Save dialog", async () => {
    await shell.navigate("Statistik");
    await shoot("15-statistics");
    await shell.navigate("Laporan");
    await shoot("16-reports");

    const exports = await mkdtemp(join(folder, "exports-"));
    await throughDialog(() => shell.click("CSV", ".page-header"), (dialog) => saveInFolder(dialog, exports));
    const csv = (await readFile(await savedFile(exports, new RegExp(`^corvinalis-trades-${today()}\\.csv$`)), "utf8")).slice(1).split("\r\n");
    // One row per SELL execution of the one trade.
    expect(csv.slice(1).filter(Boolean).length).toBe(2);
    await throughDialog(() => shell.click("PDF", ".page-header"), (dialog) => saveInFolder(dialog, exports));
    const pdf = await savedFile(exports, new RegExp(`^corvinalis-report-${today()}\\.pdf$`));
    await run("pdftoppm", ["-r", "60", "-png", "-f", "1", "-l", "1", pdf, `${ARTIFACTS}whole-flow-17-report-pdf`]);
    const { stdout } = await run("pdftotext", ["-layout", pdf, "-"]);
    expect(stdout).toContain("Corvinalis - Laporan Trading");
    expect(stdout).toContain("BRIS");
  });

  test("a backup, then a restore with the recovery key after the safety backup", async () => {
    await shell.navigate("Pengaturan");
    const saved = await stored();
    const backups = await mkdtemp(join(folder, "backup-"));
    await throughDialog(() => shell.click("Buat Backup"), (dialog) => saveInFolder(dialog, backups));
    const backup = await savedFile(backups, /^corvinalis-backup-\d{4}-\d{2}-\d{2}\.cvbackup$/);

    // A change after the backup, which the restore takes back.
    await typeInto(".account-card:last-of-type input[placeholder='Contoh: Akun utama']", "Akun Setelah Backup");
    await waitFor("the change stored", async () => ((await stored()).accounts.some((account) => account.name === "Akun Setelah Backup") ? true : undefined));

    await shell.click("Restore Backup");
    await shell.type("Recovery key", recoveryKey);
    await shoot("18-restore-key");
    await throughDialog(() => shell.click("Pilih Backup"), (dialog) => answerFileDialog(dialog, backup));
    await shell.waitForText("#app-dialog-title", "Konfirmasi Restore", 60_000);
    await shoot("19-restore-confirm");
    const safety = await mkdtemp(join(folder, "safety-"));
    await throughDialog(() => shell.click("Pulihkan"), (dialog) => saveInFolder(dialog, safety));
    await savedFile(safety, /\.cvbackup$/);
    await waitFor("the restored journal stored", async () => (JSON.stringify(await stored()) === JSON.stringify(saved) ? true : undefined), 30_000);
    await shell.waitForText(".account-card:last-of-type .account-card-head b", "Akun Swing", 30_000);
    await shoot("20-restored");
  });
});
