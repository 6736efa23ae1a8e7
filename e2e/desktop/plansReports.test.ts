// Trading plans, statistics and reports in the real desktop window: a READY
// plan executed into a trade, and the CSV and PDF of the filtered trades saved
// through the Save dialog and read back from disk.
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { execFile } from "node:child_process";
import { mkdir, mkdtemp, readFile, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { promisify } from "node:util";
import { fileURLToPath } from "node:url";
import { APP, Driver, Session, newWindow, saveInFolder, visibleWindows, waitFor, x11 } from "../support/webdriver";
import { invoke } from "../support/bridge";
import { DesktopGate } from "../support/desktopGate";
import { DesktopShell } from "../support/desktopShell";
import { knownJournal, knownPlan, knownTrade } from "../support/previewProfile";

const run = promisify(execFile);
const ARTIFACTS = fileURLToPath(new URL("../artifacts/", import.meta.url));
const PIN = "97531864";

let driver: Driver;
let session: Session;
let gate: DesktopGate;
let shell: DesktopShell;

/** A READY plan of the sizing example, and two trades: BBCA closed, BRIS sold in two parts. */
const JOURNAL = knownJournal(
  {
    tradingPlans: [
      knownPlan({
        id: "plan-antm",
        status: "READY",
        code: "ANTM",
        setup: "Breakout",
        setupId: "breakout",
        setupName: "Breakout",
        thesis: "Volume naik di atas resistance",
        marketCondition: "Sideways",
        entryLow: 1000,
        entryHigh: 1050,
        stopLoss: 950,
        targets: [1200, null, null],
      }),
    ],
    trades: [
      knownTrade({ id: "d1", code: "BBCA", buyDate: "2024-05-31", lots: 10, buyPrice: 1000, emotion: "Tenang" }, [
        { sellDate: "2024-06-10", lots: 10, sellPrice: 1100, emotion: "Tenang" },
      ]),
      knownTrade({ id: "d2", code: "BRIS", buyDate: "2024-06-01", lots: 10, buyPrice: 2000, emotion: "Takut" }, [
        { sellDate: "2024-06-03", lots: 2, sellPrice: 1900, emotion: "Takut" },
        { sellDate: "2024-06-05", lots: 2, sellPrice: 1950, emotion: "Ragu" },
      ]),
    ],
  },
  100_000_000,
);

const today = () => new Date().toISOString().slice(0, 10);

interface StoredJournal {
  trades: { id: string; code: string; lots: number; linkedPlanId: string | null }[];
  tradingPlans: { linkedTradeId: string | null }[];
}

/** "Plan Baru" opens the editor; its picture, then "Batal". */
async function editorShot(name: string): Promise<void> {
  await shell.click("Plan Baru");
  await shell.waitForText("#plan-editor-title", "Trading Plan Baru");
  await shot(name);
  await shell.click("Batal", ".plan-modal");
}

async function shot(name: string): Promise<void> {
  await writeFile(`${ARTIFACTS}${name}.png`, await session.screenshot());
}

/** Presses the button, keeps the suggested name in the Save dialog, and reads the file back. */
async function saveExport(button: string, fileName: string): Promise<Buffer> {
  const folder = await mkdtemp(join(tmpdir(), "corvinalis-export-"));
  const before = await visibleWindows();
  await shell.click(button, ".page-header");
  const dialog = await newWindow(before, 30_000);
  await saveInFolder(dialog, folder);
  return waitFor("the saved file", () => readFile(join(folder, fileName)).then((bytes) => (bytes.length > 0 ? bytes : undefined), () => undefined), 30_000);
}

beforeAll(async () => {
  if (!APP) throw new Error("CORVINALIS_APP must name the test build of the desktop executable");
  await mkdir(ARTIFACTS, { recursive: true });
  driver = await Driver.start();
  session = await driver.newSession();
  gate = new DesktopGate(session);
  shell = new DesktopShell(session);
  // A new PIN, then the known journal stored through the page's own bridge and loaded at the next unlock.
  await gate.firstStart(PIN);
  await gate.waitForText(".save-toast", /Perubahan tersimpan/);
  await gate.reopenWith(JOURNAL, PIN);
});

afterAll(async () => {
  await session?.close().catch(() => undefined);
  await driver?.stop();
});

describe("in the desktop window", () => {
  test("a READY plan executed into a plan-locked BUY becomes EXECUTED", async () => {
    await shell.navigate("Trading Plan");
    expect(await shell.text(".plan-status")).toBe("READY");
    await shot("desktop-plans-1280");
    await editorShot("desktop-plans-editor-1280");
    await shell.click("Eksekusi BUY");
    expect(await shell.waitForText(".locked-plan-stock b", "ANTM")).toBe("ANTM");
    await shell.choose("Emosi saat membeli *", "Tenang");
    await shot("desktop-plans-execute-1280");
    await shell.click("Simpan Trade");
    await shell.waitForText(".plan-status", "EXECUTED");
    const saved = await waitFor("the stored execution", async () => {
      const answer = await invoke(session, "load_app_data");
      const document = answer.ok ? (answer.value as StoredJournal) : undefined;
      return document?.trades[0]?.linkedPlanId === "plan-antm" ? document : undefined;
    });
    expect(saved.trades[0]).toMatchObject({ code: "ANTM", lots: 96, linkedPlanId: "plan-antm" });
    expect(saved.tradingPlans[0]?.linkedTradeId).toBe(saved.trades[0]?.id);
  });

  test("the Statistics page as the window shows it", async () => {
    await shell.navigate("Statistik");
    expect(await shell.text(".stats-grid .stat-card strong")).toBe("1");
    await shot("desktop-statistics-1280");
  });

  test("the CSV and the PDF of the filtered trades are saved under their names and read back", async () => {
    await shell.navigate("Laporan");
    await shell.type("Kode", "b", ".filters");
    await shell.waitForText(".stats-grid.compact .stat-card strong", "2 trade");
    await shot("desktop-reports-1280");

    const csv = await saveExport("CSV", `corvinalis-trades-${today()}.csv`);
    expect([...csv.subarray(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
    const lines = csv.toString("utf8").slice(1).split("\r\n");
    expect(lines[0]?.startsWith('"Trade ID","Sell ID","Tanggal Beli","Tanggal Jual","Kode",')).toBe(true);
    expect(lines[0]?.endsWith('"Status DES","Indeks"')).toBe(true);
    // One row per execution: BBCA once, BRIS twice.
    expect(lines.slice(1).map((line) => line.split('","').slice(0, 2).join(" ").replace(/^"/, ""))).toEqual([
      "d1 d1-sell-1",
      "d2 d2-sell-1",
      "d2 d2-sell-2",
    ]);

    // What the PDF button shows while the report is made, as the window paints it.
    await session.execute(
      `const button = document.querySelectorAll(".page-header .button-row button")[1];
       window.pdfButtonStates = [];
       new MutationObserver(() => window.pdfButtonStates.push(button.disabled + ":" + button.textContent.trim()))
         .observe(button, { attributes: true, childList: true, subtree: true, characterData: true });
       return null;`,
    );
    const pdf = await saveExport("PDF", `corvinalis-report-${today()}.pdf`);
    await shell.waitForText(".page-header .button-row button:nth-child(2)", " PDF");
    expect(await session.execute<string[]>("return window.pdfButtonStates;")).toContain("true:Membuat PDF...");
    const file = `${ARTIFACTS}desktop-report.pdf`;
    await writeFile(file, pdf);
    const { stdout } = await run("pdftotext", ["-layout", file, "-"]);
    const text = stdout.replace(/\s+/g, " ");
    for (const expected of ["Corvinalis - Laporan Trading", "Rp 70.000 100.0% 1", "BBCA CLOSED Rp 100.000 +10,00%", "BRIS · 10 lot awal · 6 lot tersisa", "Corvinalis · Halaman 3 dari 3"]) {
      expect(text).toContain(expected);
    }
  });

  test("each screen at 1000 x 650", async () => {
    const window = await session.window();
    await x11("xdotool", "windowsize", "--sync", window, "1000", "650");
    for (const [label, name] of [
      ["Trading Plan", "plans"],
      ["Statistik", "statistics"],
      ["Laporan", "reports"],
    ] as const) {
      await shell.navigate(label);
      await shot(`desktop-${name}-1000`);
    }
    await shell.navigate("Trading Plan");
    await editorShot("desktop-plans-editor-1000");
    await x11("xdotool", "windowsize", "--sync", window, "1280", "800");
  });
});
