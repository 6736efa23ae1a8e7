// Figures of the journal page and the Dashboard in the real desktop window
// (not a test), on databases of 1,000 and 10,000 synthetic trades made through
// the command driver: sidebar click to the painted table, a keystroke in the
// search box to the updated table, sidebar click to the painted Dashboard
// figures and curve. Screenshots of both pages at 1280 x 800 and 1000 x 650,
// with a small known journal and with 10,000 trades, land in e2e/artifacts.
// Run by scripts/bench-shell.sh.
import { bench, describe } from "vitest";
import { writeFile, mkdir } from "node:fs/promises";
import { fileURLToPath } from "node:url";
import { syntheticJournal } from "../../frontend/bench/syntheticJournal";
import { makeJournalDatabase } from "../support/commandDriver";
import { DesktopGate } from "../support/desktopGate";
import { armTimingScript, describeRuns } from "../support/pageTimings";
import { knownJournal } from "../support/tradeJournals";
import { Driver, Session, waitFor, x11 } from "../support/webdriver";

const ARTIFACTS = fileURLToPath(new URL("../artifacts/", import.meta.url));
const PIN = "86421357";
const RUNS = 5;
const ELEMENT = "element-6066-11e4-a52e-4f735466cecf";
const TABLE_ROWS = "main .trade-table tbody tr:not(.virtual-spacer)";
const DASHBOARD_DRAWN = "main .dashboard-stats ~ .dashboard-grid .chart .recharts-area-curve";
const figures: Record<string, string> = {};

type ElementRef = Record<string, string>;

async function element(session: Session, script: string, ...args: unknown[]): Promise<ElementRef> {
  return waitFor("the element", async () => (await session.execute<ElementRef | null>(script, ...args)) ?? undefined);
}

const sidebarButton = (session: Session, label: string) =>
  element(session, `return [...document.querySelectorAll("aside nav button")].find((b) => b.textContent.trim() === arguments[0]) ?? null;`, label);

async function timed(session: Session, input: "pointerdown" | "keydown", ready: string, changed: string | null, act: () => Promise<unknown>) {
  await session.execute(`${armTimingScript(input, ready, changed)}; return null;`);
  await act();
  return session.executeAsync<number>("const done = arguments[0]; window.__pageTiming.then(done);");
}

const clickSidebar = async (session: Session, label: string) =>
  session.command("POST", `/element/${(await sidebarButton(session, label))[ELEMENT]}/click`, {});

async function waitForSelector(session: Session, selector: string) {
  await waitFor(selector, async () => ((await session.execute<boolean>("return document.querySelector(arguments[0]) !== null;", selector)) ? true : undefined), 60_000);
}

async function measure(session: Session, size: string) {
  const toJournal: number[] = [];
  const toDashboard: number[] = [];
  for (let run = 0; run < RUNS; run++) {
    toJournal.push(await timed(session, "pointerdown", TABLE_ROWS, null, () => clickSidebar(session, "Jurnal Trade")));
    toDashboard.push(await timed(session, "pointerdown", DASHBOARD_DRAWN, null, () => clickSidebar(session, "Dashboard")));
  }
  figures[`${size}: sidebar click to the painted journal table`] = describeRuns(toJournal);
  figures[`${size}: sidebar click to the painted Dashboard figures and curve`] = describeRuns(toDashboard);

  await clickSidebar(session, "Jurnal Trade");
  await waitForSelector(session, TABLE_ROWS);
  const search = await element(session, `return document.querySelector('input[placeholder="Cari saham, gaya, atau setup..."]');`);
  const keystrokes: number[] = [];
  // Each key narrows the list and each Backspace brings every trade back.
  for (const key of ["b", "\uE003", "t", "\uE003", "x", "\uE003", "m", "\uE003"]) {
    keystrokes.push(await timed(session, "keydown", "main > .card", "main > .card", () => session.command("POST", `/element/${search[ELEMENT]}/value`, { text: key })));
  }
  // What any change costs the window: one heading's text changed, to the frame that shows it.
  const frames: number[] = [];
  for (let run = 0; run < 8; run++) {
    frames.push(
      await session.executeAsync<number>(
        `const done = arguments[0];
         const heading = document.querySelector("main h1");
         const start = performance.now();
         heading.textContent = heading.textContent.endsWith(" ") ? heading.textContent.trim() : heading.textContent + " ";
         requestAnimationFrame(() => requestAnimationFrame((shown) => done(shown - start)));`,
      ),
    );
  }
  figures[`${size}: a one-word change on the journal page to its painted frame (the window's own cost)`] = describeRuns(frames);
  figures[`${size}: keystroke in the search box to the updated table (b, t, x, m, each typed into the empty box and erased)`] = describeRuns(keystrokes);
}

async function shoot(session: Session, window: string, name: string) {
  for (const [width, height] of [[1280, 800], [1000, 650]] as const) {
    await x11("xdotool", "windowsize", window, String(width), String(height));
    await waitFor(`a ${width} px wide page`, async () => ((await session.execute<number>("return window.innerWidth;")) === width ? true : undefined));
    for (const [page, ready] of [["Dashboard", DASHBOARD_DRAWN], ["Jurnal Trade", TABLE_ROWS]] as const) {
      await clickSidebar(session, page);
      await waitForSelector(session, ready);
      await session.execute("window.scrollTo(0, 0); return null;");
      await session.executeAsync("const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done(null)));");
      const file = `desktop-${page === "Dashboard" ? "dashboard" : "journal"}-${name}-${width}.png`;
      await writeFile(`${ARTIFACTS}${file}`, await session.screenshot());
      const sideways = await session.execute<boolean>("return document.documentElement.scrollWidth > window.innerWidth;");
      if (sideways) figures[`${file}: scrolls sideways`] = "yes";
    }
  }
  await x11("xdotool", "windowsize", window, "1280", "800");
}

async function withJournal(journal: unknown, body: (session: Session, window: string) => Promise<void>) {
  const driver = await Driver.start();
  try {
    await makeJournalDatabase(driver.dataHome, PIN, journal);
    const session = await driver.newSession();
    const gate = new DesktopGate(session);
    await gate.heading("Selamat datang kembali");
    await gate.type("PIN", PIN);
    await gate.click("Buka Jurnal");
    await waitForSelector(session, DASHBOARD_DRAWN);
    await body(session, await session.window());
    await session.close();
  } finally {
    await driver.stop();
  }
}

describe("trade pages in the desktop window", () => {
  bench(
    "figures",
    async () => {
      await mkdir(ARTIFACTS, { recursive: true });
      await withJournal(knownJournal(), (session, window) => shoot(session, window, "small"));
      for (const trades of [1_000, 10_000]) {
        const size = `${trades.toLocaleString("en-US")} trades`;
        await withJournal(syntheticJournal({ trades }), async (session, window) => {
          await measure(session, size);
          if (trades === 10_000) await shoot(session, window, "10k");
        });
      }
      for (const [name, value] of Object.entries(figures)) console.log(`${name}: ${value}`);
    },
    { iterations: 1, warmupIterations: 0, time: 0, warmupTime: 0 },
  );
});
