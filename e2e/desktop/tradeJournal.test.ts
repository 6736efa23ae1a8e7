// A BUY and a partial SELL recorded in the real desktop window as a person
// would, kept through a lock and through the end of the process: the journal
// went through the host's encrypted store and came back from it.
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { mkdir, writeFile } from "node:fs/promises";
import { fileURLToPath } from "node:url";
import { APP, Driver, Session, waitFor } from "../support/webdriver";
import { DesktopGate } from "../support/desktopGate";
import { DesktopJournal } from "../support/desktopJournal";

const ARTIFACTS = fileURLToPath(new URL("../artifacts/", import.meta.url));
const PIN = "24681357";

let driver: Driver;
let session: Session;
let gate: DesktopGate;
let journal: DesktopJournal;

function openApp(opened: Session): void {
  session = opened;
  gate = new DesktopGate(session);
  journal = new DesktopJournal(session);
}

beforeAll(async () => {
  if (!APP) throw new Error("CORVINALIS_APP must name the test build of the desktop executable");
  await mkdir(ARTIFACTS, { recursive: true });
  driver = await Driver.start();
  openApp(await driver.newSession());
});

afterAll(async () => {
  await session?.close().catch(() => undefined);
  await driver?.stop();
});

async function unlock(): Promise<void> {
  await gate.heading("Selamat datang kembali");
  await gate.type("PIN", PIN);
  await gate.click("Buka Jurnal");
  await gate.waitForShell();
}

async function openJournalPage(): Promise<string[][]> {
  await gate.click("Jurnal Trade");
  await gate.heading("Jurnal Trade");
  return waitFor("the BBRI row", async () => {
    const rows = await journal.rows();
    return rows.length === 1 && rows[0]?.[1]?.startsWith("BBRI") ? rows : undefined;
  });
}

describe("a trade in the desktop window", () => {
  let recorded: string[][] = [];

  test("a BUY and a partial SELL are recorded and saved", async () => {
    await gate.firstStart(PIN);

    await gate.click("Trade Baru");
    await gate.click("Lanjut Trade");
    await gate.waitForText(".modal h2", "Catat Trade Baru");
    await journal.type("Kode / nama saham *", "BBRI");
    await journal.type("Jumlah lot *", "10");
    await journal.type("Harga beli *", "4500");
    await journal.choose("Emosi saat membeli *", "Tenang");
    await journal.choose("Kondisi market saat membeli *", "Uptrend kuat");
    await journal.type("Alasan membeli / thesis *", "Breakout dengan volume di atas rata-rata.");
    await gate.click("Simpan Trade");
    await journal.waitForModalClosed();

    await openJournalPage();
    await journal.clickIn("main tbody tr", "BBRI", "Jual");
    await gate.waitForText(".modal h2", "Jual BBRI");
    await journal.type("Jumlah lot jual *", "4");
    await journal.type("Harga jual *", "4800");
    await journal.choose("Emosi saat menjual *", "Tenang");
    await journal.choose("Kondisi pasar saat menjual *", "Sideways");
    await journal.type("Alasan menjual *", "Ambil sebagian keuntungan di resistance.");
    await gate.click("Simpan Partial Sell");
    await journal.waitForModalClosed();
    await gate.waitForText(".save-toast", /Perubahan tersimpan/);

    recorded = await waitFor("the partial SELL in the table", async () => {
      const rows = await journal.rows();
      return rows[0]?.[2] === "6/10sisa/awal" ? rows : undefined;
    });
    const [row] = recorded;
    expect(row?.[3]).toBe("Rp\u00a04.500");
    expect(row?.[4]).toBe("Rp\u00a04.800");
    expect(row?.[8]).toBe("OPEN");
    expect(row?.[9]).toContain("SELL (1)");
    await writeFile(`${ARTIFACTS}desktop-journal-after-sell.png`, await session.screenshot());
  });

  test("after a lock and an unlock the trade and its SELL are there", async () => {
    await gate.click("Kunci jurnal");
    await unlock();
    expect(await openJournalPage()).toEqual(recorded);
  });

  test("after the process ends and starts again, unlocking shows the trade and its SELL", async () => {
    await session.close();
    openApp(await driver.newSession());
    await unlock();
    expect(await openJournalPage()).toEqual(recorded);
    await journal.clickIn("main tbody tr", "BBRI", "SELL (1)");
    await gate.waitForText(".modal h2", "Riwayat Penjualan BBRI");
    expect(await gate.text(".sell-history-list")).toContain("4 lot");
    await writeFile(`${ARTIFACTS}desktop-journal-history-after-restart.png`, await session.screenshot());
  });
});
