// Figures of the journal page and the Dashboard in Chromium (not a test), on
// synthetic journals of 1,000 and 10,000 trades held by the stand-in bridge
// (10,000 do not fit the browser preview's local storage): sidebar click to
// the painted table, a keystroke in the search box to the updated table, and
// sidebar click to the painted Dashboard figures and curve. Screenshots of the
// large journal land in e2e/artifacts.
import { bench, describe } from "vitest";
import type { Page } from "playwright-core";
import { syntheticJournal } from "../../frontend/bench/syntheticJournal";
import { launchChromium } from "../support/browser";
import { screenshot } from "../support/gatePage";
import { armTimingScript, describeRuns } from "../support/pageTimings";
import { installStandInBridge } from "../support/standInBridge";
import { startStaticServer } from "../support/staticServer";

const RUNS = 7;
const TABLE_ROWS = "main .trade-table tbody tr:not(.virtual-spacer)";
const DASHBOARD_DRAWN = "main .dashboard-stats ~ .dashboard-grid .chart .recharts-area-curve";
const SEARCH = 'input[placeholder="Cari saham, gaya, atau setup..."]';
const figures: Record<string, string> = {};

async function timed(page: Page, input: "pointerdown" | "keydown", ready: string, changed: string | null, act: () => Promise<void>) {
  await page.evaluate(armTimingScript(input, ready, changed));
  await act();
  return page.evaluate(() => (window as unknown as { __pageTiming: Promise<number> }).__pageTiming);
}

async function sidebar(page: Page, label: string) {
  await page.locator("aside nav").getByRole("button", { name: label, exact: true }).click();
}

async function measure(page: Page, size: string) {
  const toJournal: number[] = [];
  const toDashboard: number[] = [];
  for (let run = 0; run < RUNS; run++) {
    toJournal.push(await timed(page, "pointerdown", TABLE_ROWS, null, () => sidebar(page, "Jurnal Trade")));
    toDashboard.push(await timed(page, "pointerdown", DASHBOARD_DRAWN, null, () => sidebar(page, "Dashboard")));
  }
  figures[`${size}: sidebar click to the painted journal table`] = describeRuns(toJournal);
  figures[`${size}: sidebar click to the painted Dashboard figures and curve`] = describeRuns(toDashboard);

  await sidebar(page, "Jurnal Trade");
  await page.locator(TABLE_ROWS).first().waitFor();
  const search = page.locator(SEARCH);
  const keystrokes: number[] = [];
  await search.fill("");
  await search.focus();
  // Each key narrows the list and each Backspace brings every trade back.
  for (const key of ["b", "Backspace", "t", "Backspace", "x", "Backspace", "m", "Backspace"]) {
    keystrokes.push(await timed(page, "keydown", "main > .card", "main > .card", () => page.keyboard.press(key)));
  }
  figures[`${size}: keystroke in the search box to the updated table (b, t, x, m, each typed into the empty box and erased)`] = describeRuns(keystrokes);
}

describe("trade pages in Chromium", () => {
  bench(
    "figures",
    async () => {
      const server = await startStaticServer();
      const browser = await launchChromium();
      try {
        for (const trades of [1_000, 10_000]) {
          const size = `${trades.toLocaleString("en-US")} trades`;
          const journal = syntheticJournal({ trades });
          for (const viewport of [{ width: 1280, height: 800 }, { width: 1000, height: 650 }]) {
            const context = await browser.newContext({ viewport });
            await installStandInBridge(context, { journal });
            const page = await context.newPage();
            await page.goto(server.url);
            await page.locator(DASHBOARD_DRAWN).waitFor({ timeout: 60_000 });
            if (viewport.width === 1280) await measure(page, size);
            if (trades === 10_000) {
              const suffix = `${viewport.width}`;
              await sidebar(page, "Dashboard");
              await page.locator(DASHBOARD_DRAWN).waitFor();
              await screenshot(page, `bench-dashboard-10k-${suffix}`);
              await sidebar(page, "Jurnal Trade");
              await page.locator(TABLE_ROWS).first().waitFor();
              await screenshot(page, `bench-journal-10k-${suffix}`);
              // Half way down the table: the rows drawn there, and the page height kept by the spacers.
              await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight / 2));
              await page.locator(TABLE_ROWS).first().waitFor();
              await screenshot(page, `bench-journal-10k-middle-${suffix}`);
              const drawn = await page.locator(TABLE_ROWS).count();
              figures[`10,000 trades at ${suffix} px: rows drawn half way down`] = String(drawn);
            }
            await context.close();
          }
        }
      } finally {
        await browser.close();
        await server.close();
      }
      for (const [name, value] of Object.entries(figures)) console.log(`${name}: ${value}`);
    },
    { iterations: 1, warmupIterations: 0, time: 0, warmupTime: 0 },
  );
});
