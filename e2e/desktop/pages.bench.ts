// Figures (not a test) of the Statistics and Reports pages and the plan editor
// in the real desktop window on a 10,000-trade journal: sidebar click to
// painted figures, one filter change to updated cards and table, an export's
// click to its Save dialog, one keystroke to the repainted sizing panel.
// Run by scripts/bench-shell.sh.
import { afterAll, beforeAll, bench, describe } from "vitest";
import { syntheticJournal } from "../../frontend/bench/syntheticJournal";
import { APP, Driver, Session, cancelFileDialog, newWindow, visibleWindows, waitFor } from "../support/webdriver";
import { DesktopGate } from "../support/desktopGate";
import { DesktopShell } from "../support/desktopShell";

const PIN = "97531864";
const RUNS = 5;
const figures: Record<string, string> = {};
const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? Number.NaN;
const ms = (value: number) => `${value.toFixed(1)} ms`;

let driver: Driver;
let session: Session;
let shell: DesktopShell;

// In the page: does the action, then waits until the selector's text matches
// (or, with "", changes) and the next frame has been painted.
const TIMED = `const [action, selector, done, callback] = arguments;
  const shown = () => document.querySelector(selector)?.textContent ?? "";
  const before = shown();
  const start = performance.now();
  const ready = () => (done === "" ? shown() !== before : new RegExp(done).test(shown()));
  const finish = () => requestAnimationFrame(() => setTimeout(() => callback(performance.now() - start), 0));
  if (action.click) {
    [...document.querySelectorAll("aside button")].find((b) => b.textContent.trim() === action.click).click();
  } else {
    const field = document.querySelector(action.field);
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(field, action.text);
    field.dispatchEvent(new Event("input", { bubbles: true }));
  }
  if (ready()) { finish(); } else {
    const observer = new MutationObserver(() => { if (ready()) { observer.disconnect(); finish(); } });
    observer.observe(document.body, { childList: true, subtree: true, characterData: true });
  }`;

const timed = (action: { click: string } | { field: string; text: string }, selector: string, done: string) =>
  session.executeAsync<number>(TIMED, action, selector, done);

/** Click on an export button to its Save dialog on screen; the dialog is then cancelled. */
async function toSaveDialog(button: string): Promise<number> {
  const before = await visibleWindows();
  const start = Date.now();
  await shell.click(button, ".page-header");
  const dialog = await newWindow(before, 120_000);
  const elapsed = Date.now() - start;
  await cancelFileDialog(dialog);
  await waitFor("the dialog to close", async () => ((await visibleWindows()).includes(dialog) ? undefined : true));
  return elapsed;
}

beforeAll(async () => {
  if (!APP) throw new Error("CORVINALIS_APP must name the test build of the desktop executable");
  driver = await Driver.start();
  session = await driver.newSession();
  const gate = new DesktopGate(session);
  shell = new DesktopShell(session);
  await gate.firstStart(PIN);
  await gate.waitForText(".save-toast", /Perubahan tersimpan/);
  const journal = syntheticJournal({ trades: 10_000 });
  journal.settings = { ...journal.settings, onboardingCompletedAt: "2026-01-02T03:04:05.000Z" };
  await gate.reopenWith(journal, PIN);
  await shell.waitForText(".app-shell main h1", "Dashboard", 60_000);
}, 300_000);

afterAll(async () => {
  await session?.close().catch(() => undefined);
  await driver?.stop();
  console.log("\nDesktop window, 10,000 trades (median of runs):");
  for (const [name, value] of Object.entries(figures)) console.log(`  ${name.padEnd(62)} ${value}`);
});

describe("desktop window, 10,000 trades", () => {
  bench(
    "Statistics, Reports, a filter change, the exports, a keystroke",
    async () => {
      const statistics: number[] = [];
      const reports: number[] = [];
      const filter: number[] = [];
      for (let run = 0; run < RUNS; run += 1) {
        await shell.navigate("Dashboard");
        statistics.push(await timed({ click: "Statistik" }, ".emotion-statistics-grid", "Frustasi"));
        reports.push(await timed({ click: "Laporan" }, ".stats-grid.compact", "trade"));
        filter.push(await timed({ field: ".filters > label:nth-child(3) input", text: run % 2 === 0 ? "BB" : "" }, ".stats-grid.compact", ""));
      }
      await timed({ field: ".filters > label:nth-child(3) input", text: "" }, ".stats-grid.compact", "");
      figures["Statistics: sidebar click to painted figures (goal 300 ms)"] = ms(median(statistics));
      figures["Reports: sidebar click to painted figures (goal 300 ms)"] = ms(median(reports));
      figures["Reports: one filter change to cards and table (goal 100 ms)"] = ms(median(filter));
      figures["CSV of 10,000 trades: click to its Save dialog"] = ms(await toSaveDialog("CSV"));
      figures["PDF of 10,000 trades: click to its Save dialog"] = ms(await toSaveDialog("PDF"));
      await shell.waitForText(".page-header .button-row button:nth-child(2)", " PDF", 120_000);

      await shell.navigate("Trading Plan");
      await shell.click("Plan Baru");
      await shell.type("Stop loss / invalidasi *", "950", ".plan-modal");
      await shell.type("Entry bawah *", "1000", ".plan-modal");
      const keys = await session.executeAsync<number[]>(
        `const callback = arguments[0];
         const field = [...document.querySelectorAll(".plan-modal label")].find((l) => l.firstChild.textContent === "Entry atas *").querySelector("input");
         const setter = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set;
         const times = [];
         let text = "";
         const next = () => {
           if (times.length === 12) return callback(times);
           text = times.length % 4 === 0 ? "1" : text + String(times.length % 10);
           const start = performance.now();
           setter.call(field, text);
           field.dispatchEvent(new Event("input", { bubbles: true }));
           const handled = performance.now() - start;
           requestAnimationFrame(() => setTimeout(() => { times.push(handled); next(); }, 0));
         };
         next();`,
      );
      figures["Plan editor: one keystroke handled, sizing drawn (goal 16 ms)"] = ms(median(keys));
      await shell.click("Batal", ".plan-modal");
    },
    { iterations: 1, warmupIterations: 0 },
  );
});
