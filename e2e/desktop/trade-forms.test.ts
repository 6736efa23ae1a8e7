// The trade modals in the real desktop window: each one at 1280 x 800 and at
// the 1000 x 650 minimum, with no sideways scroll, over a journal stored in
// the host's encrypted database.
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { mkdir, writeFile } from "node:fs/promises";
import { fileURLToPath } from "node:url";
import { APP, Driver, Session, waitFor, x11 } from "../support/webdriver";
import { invoke } from "../support/bridge";
import { DesktopGate } from "../support/desktopGate";
import { DesktopJournal } from "../support/desktopJournal";
import { tradeFormsJournal } from "../support/tradeFormsJournal";

const ARTIFACTS = fileURLToPath(new URL("../artifacts/", import.meta.url));

let driver: Driver;
let session: Session;
let gate: DesktopGate;
let window = "";

beforeAll(async () => {
  if (!APP) throw new Error("CORVINALIS_APP must name the test build of the desktop executable");
  await mkdir(ARTIFACTS, { recursive: true });
  driver = await Driver.start();
  session = await driver.newSession();
  gate = new DesktopGate(session);
  await gate.heading("Buat PIN Corvinalis");
  expect((await invoke(session, "setup_local_pin", { pin: "13572468" })).ok).toBe(true);
  expect(await invoke(session, "save_app_data", { data: tradeFormsJournal() })).toEqual({ ok: true, value: null });
  // Unlocked by the set-up: the reloaded page goes straight to the shell, which loads the stored journal.
  await session.command("POST", "/refresh", {});
  await gate.waitForShell();
  window = await session.window();
});

afterAll(async () => {
  await session?.close().catch(() => undefined);
  await driver?.stop();
});

async function resize(width: number, height: number): Promise<void> {
  await x11("xdotool", "windowsize", window, String(width), String(height));
  await waitFor(`a ${width} px wide page`, async () => ((await session.execute<number>("return window.innerWidth;")) === width ? true : undefined));
}

// The W3C web element identifier.
/** A real click on the button named `name` inside the first element that `scope` selects and whose text has `within`. */
const clickIn = (scope: string, within: string, name: string) => new DesktopJournal(session).clickIn(scope, within, name);

/** The open modal at both sizes; the page never scrolls sideways. */
async function shoot(name: string): Promise<void> {
  for (const [width, height] of [[1280, 800], [1000, 650]] as const) {
    await resize(width, height);
    await writeFile(`${ARTIFACTS}desktop-${name}-${width}.png`, await session.screenshot());
    expect(await session.execute<boolean>("return document.documentElement.scrollWidth <= window.innerWidth;")).toBe(true);
  }
  await resize(1280, 800);
}

describe("trade modals in the desktop window", () => {
  test("the BUY form with stock-master suggestions and its messages", async () => {
    await gate.click("Trade Baru");
    await gate.click("Lanjut Trade");
    await gate.waitForText(".modal h2", "Catat Trade Baru");
    await gate.type("Kode / nama saham *", "bank");
    await gate.waitForText(".stock-results", /BBCA.*BBRI.*BRIS/);
    await shoot("trade-form-suggestions");
    await gate.click("Simpan Trade");
    await gate.waitForText(".validation-summary", /Kode saham wajib diisi\.|Harga beli harus lebih dari nol\./);
    await shoot("trade-form-messages");
    await gate.click("Batal");
    await closed();
  });

  test("the SELL form, the history, the evaluation and the position SELL", async () => {
    await gate.click("Jurnal Trade");
    await clickIn("main tbody tr", "ASII", "Jual");
    await gate.waitForText(".modal h2", "Jual ASII");
    await gate.type("Harga jual *", "1200");
    await gate.waitForText(".pnl-preview-heading", /Estimasi P&L SELL ini/);
    await shoot("sell-form");
    await gate.click("Batal");
    await closed();

    await clickIn("main tbody tr", "ASII", "SELL (1)");
    await gate.waitForText(".modal h2", "Riwayat Penjualan ASII");
    await shoot("sell-history");
    await gate.click("Tutup");
    await closed();

    await clickIn("main tbody tr", "TLKM", "Evaluasi");
    await gate.waitForText(".modal h2", "Evaluasi TLKM");
    await clickIn(".mistake-options", "FOMO", "FOMO");
    await gate.click("Simpan Evaluasi");
    await gate.waitForText(".validation-summary", /Pelajaran wajib diisi\./);
    await shoot("evaluation");
    await gate.click("Batal");
    await closed();

    await clickIn(".active-position-card", "ANTM", "SELL");
    await gate.waitForText(".modal h2", "Jual ANTM");
    await gate.type("Harga jual *", "1300");
    await gate.waitForText(".pnl-preview-heading", /Estimasi P&L SELL FIFO/);
    await shoot("position-sell");
    await gate.click("Batal");
    await closed();
  });
});

async function closed(): Promise<void> {
  await waitFor("the modal closed", async () => ((await gate.text(".modal")) === null ? true : undefined));
}
