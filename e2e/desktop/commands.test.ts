// The ten commands called from the page of the real desktop app, on a fresh data
// directory, with the native Save and Open dialogs answered by typing into them.
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { mkdtemp, readdir, readFile, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { APP, Driver, Session, answerFileDialog, cancelFileDialog, newWindow, saveInFolder, visibleWindows, waitFor } from "../support/webdriver";
import { invoke, type BridgeAnswer } from "../support/bridge";
import { journalWithTrades } from "../support/journal";

const ARTIFACTS = fileURLToPath(new URL("../artifacts/", import.meta.url));
const PIN = "12345678";
const NEW_PIN = "246813579";
const RECOVERED_PIN = "1122334455";

let driver: Driver;
let session: Session;
let recoveryKey = "";
let folder = "";

const resolved = (value: unknown): BridgeAnswer => ({ ok: true, value });
const rejected = (error: string): BridgeAnswer => ({ ok: false, error, type: "string" });
const state = async () => ((await invoke(session, "get_boot_state")) as { value: { state: string } }).value.state;

// Starts a command that opens a native dialog, answers the dialog, then waits.
async function withDialog(command: string, args: object, answer: (dialog: string) => Promise<void>): Promise<BridgeAnswer> {
  const before = await visibleWindows();
  const call = invoke(session, command, args);
  await answer(await newWindow(before));
  return call;
}

beforeAll(async () => {
  if (!APP) throw new Error("CORVINALIS_APP must name the test build of the desktop executable");
  folder = await mkdtemp(join(tmpdir(), "corvinalis-backups-"));
  driver = await Driver.start();
  session = await driver.newSession();
});

afterAll(async () => {
  await session?.close().catch(() => undefined);
  await driver?.stop();
});

describe("the lock", () => {
  test("a fresh data directory needs a PIN", async () => {
    expect(await invoke(session, "get_boot_state")).toEqual(resolved({ state: "NEEDS_PIN_SETUP", retryAfterSeconds: 0 }));
    expect(await invoke(session, "load_app_data")).toEqual(rejected("Aplikasi terkunci."));
  });

  test("setting up the PIN answers the recovery key once and unlocks", async () => {
    expect(await invoke(session, "setup_local_pin", { pin: "1234" })).toEqual(rejected("PIN harus terdiri dari 8 sampai 12 digit."));
    const setup = await invoke(session, "setup_local_pin", { pin: PIN });
    expect(setup.ok).toBe(true);
    recoveryKey = (setup as { value: { recoveryKey: string } }).value.recoveryKey;
    expect(recoveryKey).toMatch(/\S{16,}/);
    expect(await state()).toBe("UNLOCKED");
    expect(await invoke(session, "setup_local_pin", { pin: PIN })).toEqual(rejected("PIN lokal sudah dibuat."));
  });

  test("lock, then unlock with a wrong and the right PIN", async () => {
    expect(await invoke(session, "lock_app")).toEqual(resolved(null));
    expect(await state()).toBe("LOCKED");
    expect(await invoke(session, "unlock_app", { pin: "87654321" })).toEqual(rejected("PIN salah."));
    expect(await state()).toBe("LOCKED");
    expect(await invoke(session, "unlock_app", {})).toMatchObject({ ok: false, type: "string", error: expect.stringContaining("pin") });
    expect(await invoke(session, "unlock_app", { pin: PIN })).toEqual(resolved({ state: "UNLOCKED" }));
  });
});

describe("the journal", () => {
  const journal = journalWithTrades(25);

  test("is saved and loaded back unchanged", async () => {
    expect(await invoke(session, "save_app_data", { data: journal })).toEqual(resolved(null));
    expect(await invoke(session, "load_app_data")).toEqual(resolved(journal));
  });

  test("a document that fails the checks is refused and the stored one stays", async () => {
    expect(await invoke(session, "save_app_data", { data: null })).toEqual(rejected("Data Corvinalis tidak valid atau tidak didukung."));
    const broken = { ...journal, trades: [{ ...journal.trades[1], lots: 0 }] };
    expect(await invoke(session, "save_app_data", { data: broken })).toEqual(rejected("Jumlah lot BUY tidak valid."));
    expect(await invoke(session, "load_app_data")).toEqual(resolved(journal));
  });
});

describe("journal-sized texts", () => {
  // The bridge carries long texts in pieces: each cut falls inside a run of
  // emoji (two UTF-16 units, four UTF-8 bytes), at an odd place in one of the two.
  test.each(["", "x"])("cross the bridge whole both ways (notes starting %j)", async (prefix) => {
    const journal = journalWithTrades(20);
    journal.trades[3]!.notes = `${prefix}Catatan 😀 é ${"😀".repeat(1_400_000)} selesai`;
    expect(await invoke(session, "save_app_data", { data: journal })).toEqual(resolved(null));
    expect(await invoke(session, "load_app_data")).toEqual(resolved(journal));
  });
});

describe("calls sent at once", () => {
  test("run one at a time in the order sent and are answered in that order", async () => {
    const first = journalWithTrades(2000);
    const second = journalWithTrades(25);  // what the later tests find stored
    const answers = await session.executeAsync<Array<{ call: number; ok: boolean; value: unknown }>>(
      `const [first, second, done] = arguments;
       const bridge = window.__CORVINALIS_BRIDGE__;
       const settled = [];
       const calls = [
         ["save_app_data", { data: first }], ["load_app_data", {}], ["save_app_data", { data: second }],
         ["load_app_data", {}], ["lock_app", {}], ["load_app_data", {}], ["unlock_app", { pin: "${PIN}" }],
       ].map(([command, args], call) => bridge.invoke(command, args).then(
         (value) => settled.push({ call, ok: true, value }), (value) => settled.push({ call, ok: false, value })));
       Promise.all(calls).then(() => done(settled));`,
      first,
      second,
    );
    expect(answers.map((a) => a.call)).toEqual([0, 1, 2, 3, 4, 5, 6]);
    expect(answers.map((a) => [a.ok, a.value])).toEqual([
      [true, null], [true, first], [true, null], [true, second], [true, null], [false, "Aplikasi terkunci."],
      [true, { state: "UNLOCKED" }],
    ]);
  });
});

describe("a new PIN and the recovery key", () => {
  test("change_pin needs the current PIN", async () => {
    expect(await invoke(session, "change_pin", { currentPin: "00000000", newPin: NEW_PIN })).toEqual(rejected("PIN saat ini salah."));
    expect(await invoke(session, "change_pin", { currentPin: PIN, newPin: NEW_PIN })).toEqual(resolved(null));
    await invoke(session, "lock_app");
    expect(await invoke(session, "unlock_app", { pin: PIN })).toEqual(rejected("PIN salah."));
    expect(await invoke(session, "unlock_app", { pin: NEW_PIN })).toEqual(resolved({ state: "UNLOCKED" }));
  });

  test("recover_with_key sets a new PIN and opens the same journal", async () => {
    await invoke(session, "lock_app");
    expect(await invoke(session, "recover_with_key", { recoveryKey: "AAAA-BBBB", newPin: RECOVERED_PIN })).toEqual(
      rejected("Recovery key tidak valid."),
    );
    expect(await invoke(session, "recover_with_key", { recoveryKey, newPin: RECOVERED_PIN })).toEqual(resolved({ state: "UNLOCKED" }));
    await invoke(session, "lock_app");
    expect(await invoke(session, "unlock_app", { pin: RECOVERED_PIN })).toEqual(resolved({ state: "UNLOCKED" }));
    expect(((await invoke(session, "load_app_data")) as { value: { trades: unknown[] } }).value.trades).toHaveLength(25);
  });
});

describe("backup and restore through the native dialogs", () => {
  let backupPath = "";
  test("a cancelled Save dialog answers an empty text and writes nothing", async () => {
    expect(await withDialog("backup_app_data", {}, cancelFileDialog)).toEqual(resolved(""));
    expect(await readdir(folder)).toEqual([]);
  });

  test("the backup is written where the person chose, under the default name", async () => {
    const answer = await withDialog("backup_app_data", {}, (dialog) => saveInFolder(dialog, folder));
    expect(answer.ok).toBe(true);
    backupPath = (answer as { value: string }).value;
    expect(backupPath).toMatch(new RegExp(`^${folder}/corvinalis-backup-\\d{4}-\\d{2}-\\d{2}\\.cvbackup$`));
    const file = JSON.parse(await readFile(backupPath, "utf8")) as { format: string; version: number };
    expect(file).toMatchObject({ format: "corvinalis-encrypted-backup", version: 1 });
  });

  test("restore answers the backed-up journal; a wrong key or a cancel are answered too", async () => {
    expect(await withDialog("restore_app_data", { recoveryKey }, cancelFileDialog)).toEqual(resolved(null));
    expect(await withDialog("restore_app_data", { recoveryKey: "WRONG-KEY" }, (d) => answerFileDialog(d, backupPath))).toEqual(
      rejected("Recovery key untuk backup ini tidak valid."),
    );
    const restored = await withDialog("restore_app_data", { recoveryKey }, (d) => answerFileDialog(d, backupPath));
    expect(restored).toEqual(await invoke(session, "load_app_data"));
  });

  test("an older plain backup is restored without a key", async () => {
    const plain = join(folder, "older-backup.json");
    const journal = journalWithTrades(3);
    await writeFile(plain, JSON.stringify(journal));
    expect(await withDialog("restore_app_data", { recoveryKey: "" }, (d) => answerFileDialog(d, plain))).toEqual(resolved(journal));
  });

  test("locked, both refuse before any dialog opens", async () => {
    await invoke(session, "lock_app");
    const before = await visibleWindows();
    expect(await invoke(session, "backup_app_data")).toEqual(rejected("Aplikasi terkunci."));
    expect(await invoke(session, "restore_app_data", { recoveryKey })).toEqual(rejected("Aplikasi terkunci."));
    expect(await visibleWindows()).toEqual(before);
    await invoke(session, "unlock_app", { pin: RECOVERED_PIN });
  });

  test("the page, reloaded, opens the unlocked journal", async () => {
    await session.execute("location.reload(); return null;");
    await waitFor("the application shell", () =>
      session.execute<boolean>(`return document.querySelector(".app-shell") !== null;`).then((shown) => (shown ? true : undefined)),
    );
    await writeFile(join(ARTIFACTS, "desktop-commands.png"), await session.screenshot());
  });
});

describe("closing the window", () => {
  test("a save sent just before the window closes is stored", async () => {
    const last = journalWithTrades(10_000);  // long enough a save that the close comes while it runs
    await session.execute(`window.__CORVINALIS_BRIDGE__.invoke("save_app_data", { data: arguments[0] }); return null;`, last);
    await session.close();
    session = await driver.newSession();
    expect(await invoke(session, "unlock_app", { pin: RECOVERED_PIN })).toEqual(resolved({ state: "UNLOCKED" }));
    expect(await invoke(session, "load_app_data")).toEqual(resolved(last));
  });
});
