// Figures (not a test) of the Statistics and Reports pages and the plan editor
// in Chromium on a 10,000-trade journal, each along the user's whole path:
// sidebar click to painted figures, one filter change to updated cards and
// table, export click to the saved file, and one keystroke in the plan editor
// to its repainted sizing panel.
// Run: npx vitest bench --run --config vitest.e2e.config.ts browser/pages
import { afterAll, bench, describe } from "vitest";
import type { Page } from "playwright-core";
import { syntheticJournal } from "../../frontend/bench/syntheticJournal";
import { previewSession } from "../support/previewSession";

const session = previewSession();
const figures: Record<string, string> = {};
const RUNS = 7;
const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? Number.NaN;
const ms = (value: number) => `${value.toFixed(1)} ms`;

afterAll(() => {
  console.log("\nPlans, Statistics and Reports figures (median of runs):");
  for (const [name, value] of Object.entries(figures)) console.log(`  ${name.padEnd(78)} ${value}`);
});

async function open(trades: number): Promise<Page> {
  return (await session.open(syntheticJournal({ trades }))).page;
}

/** What the person does: a sidebar click, or typing a text into a controlled field. */
type Act = { click: string } | { field: string; text: string };

/**
 * Does `act` on the page and answers the milliseconds until `selector` shows
 * text matching `done` (with "" until its text changes) and the next frame has
 * been painted.
 */
function timedOnPage(page: Page, act: Act, selector: string, done: string): Promise<number> {
  return page.evaluate(
    ([action, selectorText, doneText]) =>
      new Promise<number>((resolve) => {
        const shown = () => document.querySelector(selectorText)?.textContent ?? "";
        const before = shown();
        const start = performance.now();
        const ready = () => (doneText === "" ? shown() !== before : new RegExp(doneText).test(shown()));
        const finish = () => requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start), 0));
        if ("click" in action) {
          [...document.querySelectorAll<HTMLButtonElement>("aside button")].find((b) => b.textContent?.trim() === action.click)?.click();
        } else {
          // As typing does: the native setter, then one input event React sees as a change.
          const field = document.querySelector<HTMLInputElement>(action.field);
          Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value")?.set?.call(field, action.text);
          field?.dispatchEvent(new Event("input", { bubbles: true }));
        }
        if (ready()) return finish();
        const observer = new MutationObserver(() => {
          if (!ready()) return;
          observer.disconnect();
          finish();
        });
        observer.observe(document.body, { childList: true, subtree: true, characterData: true });
      }),
    [act, selector, done] as const,
  );
}

describe("10,000 trades", () => {
  bench(
    "Statistics and Reports from the sidebar click; a filter change; the CSV (1,000 and 10,000 trades)",
    async () => {
      for (const trades of [1_000, 10_000]) {
        const page = await open(trades);
        const statistics: number[] = [];
        const reports: number[] = [];
        const filter: number[] = [];
        const csv: number[] = [];
        for (let run = 0; run < RUNS; run += 1) {
          await page.locator("aside").getByRole("button", { name: "Dashboard", exact: true }).click();
          statistics.push(await timedOnPage(page, { click: "Statistik" }, ".emotion-statistics-grid", "Frustasi"));
          reports.push(await timedOnPage(page, { click: "Laporan" }, ".stats-grid.compact", "trade"));
          // One field, one change: the cards and the table follow.
          const code = run % 2 === 0 ? "BB" : "";
          filter.push(await timedOnPage(page, { field: ".filters > label:nth-child(3) input", text: code }, ".stats-grid.compact", ""));
        }
        await page.locator(".filters > label").nth(2).locator("input").fill("");
        for (let run = 0; run < 3; run += 1) {
          const start = Date.now();
          const download = page.waitForEvent("download");
          await page.locator(".page-header .button-row button").first().click();
          await (await download).path();
          csv.push(Date.now() - start);
        }
        const of = `${trades.toLocaleString("en")} trades`;
        const goal = (text: string) => (trades === 10_000 ? ` (goal ${text})` : "");
        figures[`Statistics, ${of}: sidebar click to painted figures${goal("300 ms")}`] = ms(median(statistics));
        figures[`Reports, ${of}: sidebar click to painted figures${goal("300 ms")}`] = ms(median(reports));
        figures[`Reports, ${of}: one filter change to cards and table${goal("100 ms")}`] = ms(median(filter));
        figures[`CSV of ${of}: click to saved file${goal("1 s")}`] = ms(median(csv));
      }
    },
    { iterations: 1, warmupIterations: 0 },
  );

  bench(
    "PDF of 1,000 and of 10,000 trades: click to saved file",
    async () => {
      for (const trades of [1_000, 10_000]) {
        const page = await open(trades);
        await page.locator("aside").getByRole("button", { name: "Laporan", exact: true }).click();
        const times: number[] = [];
        for (let run = 0; run < (trades === 1_000 ? 3 : 1); run += 1) {
          const start = Date.now();
          const download = page.waitForEvent("download", { timeout: 120_000 });
          await page.locator(".page-header .button-row button").nth(1).click();
          await (await download).path();
          times.push(Date.now() - start);
          await page.getByRole("button", { name: "PDF", exact: true }).waitFor();
        }
        figures[`PDF of ${trades.toLocaleString("en")} trades: click to saved file${trades === 1_000 ? " (goal 3 s)" : ""}`] = ms(median(times));
      }
    },
    { iterations: 1, warmupIterations: 0 },
  );

  bench(
    "plan editor: one keystroke to the repainted sizing panel",
    async () => {
      const page = await open(10_000);
      await page.locator("aside").getByRole("button", { name: "Trading Plan", exact: true }).click();
      await page.getByRole("button", { name: "Plan Baru" }).click();
      await page.getByLabel("Stop loss / invalidasi *").fill("950");
      await page.getByLabel("Entry bawah *").fill("1000");
      const field = page.getByLabel("Entry atas *");
      await field.focus();
      // Each key: from its keydown to the frame after React has drawn the new sizing.
      await page.evaluate(() => {
        const record = { starts: [] as number[], handled: [] as number[], painted: [] as number[] };
        (window as unknown as { keyFigures: typeof record }).keyFigures = record;
        document.addEventListener("keydown", () => record.starts.push(performance.now()), true);
        window.addEventListener("input", () => {
          record.handled.push(performance.now());
          requestAnimationFrame(() => setTimeout(() => record.painted.push(performance.now()), 0));
        });
      });
      for (const text of ["1050", "1100", "1025", "1075"]) {
        await field.fill("");
        await page.keyboard.type(text, { delay: 40 });
      }
      await page.getByText("R:R TP1").count();
      const { starts, handled, painted } = await page.evaluate(
        () => (window as unknown as { keyFigures: { starts: number[]; handled: number[]; painted: number[] } }).keyFigures,
      );
      const typed = starts.slice(-handled.length);
      figures["Plan editor: keystroke handled, sizing drawn (goal 16 ms)"] = ms(median(handled.map((t, i) => t - (typed[i] ?? t))));
      figures["Plan editor: keystroke to the next painted frame"] = ms(median(painted.map((t, i) => t - (typed[i] ?? t))));
    },
    { iterations: 1, warmupIterations: 0 },
  );
});
