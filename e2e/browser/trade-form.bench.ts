// Figures of the BUY form (not a test): from "Lanjut Trade" to the painted
// form, and each keystroke in its stock field to the painted suggestions, with
// stock masters of 900 and 9,000 entries over the small journal of the tests
// (browser preview storage), and with 900 entries over 10,000 trades (a
// stand-in bridge, as that journal does not fit the preview's local storage).
// Run by scripts/bench-shell.sh.
import { bench, describe } from "vitest";
import type { Page } from "playwright-core";
import { launchChromium } from "../support/browser";
import { journalWithTrades } from "../support/journal";
import { openWithJournal } from "../support/standInBridge";
import { startStaticServer } from "../support/staticServer";
import { stockMasterOf, tradeFormsJournal } from "../support/tradeFormsJournal";
import { openSeededShell } from "../support/tradeFormsPage";

const median = (values: number[]): number => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? Number.NaN;
const ms = (value: number) => `${value.toFixed(1)} ms`;

/** Resolves once the frame after the change has been painted. */
const AFTER_PAINT = "new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)))";

/** "Trade Baru", then the time from the press of "Lanjut Trade" to the painted form. */
async function openForm(page: Page): Promise<number> {
  await page.getByRole("button", { name: "Trade Baru" }).click();
  await page.getByRole("button", { name: "Lanjut Trade" }).waitFor();
  return page.evaluate(`new Promise((resolve) => {
    const start = performance.now();
    [...document.querySelectorAll("button")].find((button) => button.textContent === "Lanjut Trade").click();
    const look = () => document.querySelector(".fee-amount-field")
      ? ${AFTER_PAINT}.then(() => resolve(performance.now() - start))
      : requestAnimationFrame(look);
    look();
  })`);
}

/** Each key of `text` typed into the stock field, timed from its key press to the painted result. */
async function typeTimed(page: Page, text: string): Promise<number[]> {
  await page.getByPlaceholder("Ketik kode atau nama perusahaan...").focus();
  await page.evaluate(`window.__keyTimes = [];
    document.addEventListener("keydown", () => {
      const start = performance.now();
      ${AFTER_PAINT}.then(() => window.__keyTimes.push(performance.now() - start));
    }, true);`);
  for (const key of text) {
    await page.keyboard.press(key);
    await page.waitForFunction((count) => (window as unknown as { __keyTimes: number[] }).__keyTimes.length >= count, text.indexOf(key) + 1);
  }
  return page.evaluate(() => (window as unknown as { __keyTimes: number[] }).__keyTimes);
}

describe("BUY form figures", () => {
  bench(
    "open and type in the stock field",
    async () => {
      const server = await startStaticServer();
      const browser = await launchChromium();
      const figures: Record<string, string> = {};
      try {
        for (const entries of [900, 9000]) {
          const opens: number[] = [];
          const keys: number[] = [];
          for (let run = 0; run < 3; run += 1) {
            const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
            const page = await context.newPage();
            await openSeededShell(page, server.url, tradeFormsJournal(entries));
            opens.push(await openForm(page));
            // "perusahaan contoh 1" matches hundreds of the made-up entries at every step.
            keys.push(...(await typeTimed(page, "perusahaan contoh 1")));
            await context.close();
          }
          figures[`open the BUY form, ${entries} stocks, small journal (median of 3)`] = ms(median(opens));
          figures[`keystroke to painted suggestions, ${entries} stocks, small journal (${keys.length} keys)`] =
            `median ${ms(median(keys))}, slowest ${ms(Math.max(...keys))}`;
        }
        const opens: number[] = [];
        const keys: number[] = [];
        for (let run = 0; run < 3; run += 1) {
          const large = { ...journalWithTrades(10_000), stockMaster: stockMasterOf(900) };
          const { context, page } = await openWithJournal(browser, server.url, large);
          opens.push(await openForm(page));
          keys.push(...(await typeTimed(page, "perusahaan contoh 1")));
          await context.close();
        }
        figures["open the BUY form, 900 stocks, 10,000 trades (median of 3)"] = ms(median(opens));
        figures[`keystroke to painted suggestions, 900 stocks, 10,000 trades (${keys.length} keys)`] =
          `median ${ms(median(keys))}, slowest ${ms(Math.max(...keys))}`;
      } finally {
        await browser.close();
        await server.close();
      }
      console.log("\nBUY form figures (Chromium, browser preview):");
      for (const [name, value] of Object.entries(figures)) console.log(`  ${name}: ${value}`);
    },
    { iterations: 1, time: 0, warmupIterations: 0, warmupTime: 0 },
  );
});
