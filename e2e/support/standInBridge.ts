// A stand-in for the host's injected bridge, installed before the page's
// scripts run (as the desktop shell installs its own): it answers the ten
// commands from a journal held in memory, so journals too large for the
// browser preview's local storage can be opened in Chromium. Every saved
// document is kept as the host would receive it (serialised), for the test
// to read back.
import type { Browser, BrowserContext, Page } from "playwright-core";
import { openTab, type BrowserTab } from "./browser";

export interface StandInOptions {
  /** The stored journal; an empty host journal when absent. */
  journal?: unknown;
  /** "UNLOCKED" (default) opens the shell at once; "LOCKED" asks for `pin` first. */
  state?: "UNLOCKED" | "LOCKED";
  pin?: string;
}

interface StandInSeed {
  journalText: string | null;
  state: "UNLOCKED" | "LOCKED";
  pin: string;
}

/** What the page sees as `window.__CORVINALIS_STAND_IN__`. */
export interface StandInRecord {
  saves: number;
  journalText: string | null;
  calls: string[];
}

function installInPage(seed: StandInSeed): void {
  const record = { saves: 0, journalText: seed.journalText, calls: [] as string[] };
  let state: string = seed.state;
  const answer = (value: unknown) => new Promise((resolve) => setTimeout(() => resolve(value), 0));
  const refuse = (message: string) => new Promise((_, reject) => setTimeout(() => reject(message), 0));
  const emptyJournal = () => ({ version: 9, trades: [], rules: [], systemDisciplines: [], settings: {}, accounts: [] });
  const commands: Record<string, (args: Record<string, unknown>) => Promise<unknown>> = {
    get_boot_state: () => answer({ state, retryAfterSeconds: 0 }),
    setup_local_pin: () => {
      state = "UNLOCKED";
      return answer({ recoveryKey: "AAAAAA-BBBBBB-CCCCCC-DDDDDD-EEEEEE-FFFFFF" });
    },
    unlock_app: (args) => {
      if (args.pin !== seed.pin) return refuse("PIN salah.");
      state = "UNLOCKED";
      return answer({ state });
    },
    lock_app: () => {
      state = "LOCKED";
      return answer(null);
    },
    change_pin: () => answer(null),
    recover_with_key: () => {
      state = "UNLOCKED";
      return answer({ state });
    },
    load_app_data: () => {
      if (state !== "UNLOCKED") return refuse("Aplikasi terkunci.");
      return answer(record.journalText === null ? emptyJournal() : JSON.parse(record.journalText));
    },
    save_app_data: (args) => {
      if (state !== "UNLOCKED") return refuse("Aplikasi terkunci.");
      record.journalText = JSON.stringify(args.data);
      record.saves += 1;
      return answer(null);
    },
    backup_app_data: () => answer(""),
    restore_app_data: () => answer(null),
  };
  Object.defineProperty(window, "__CORVINALIS_STAND_IN__", { value: record });
  Object.defineProperty(window, "__CORVINALIS_BRIDGE__", {
    value: {
      invoke(command: string, args: Record<string, unknown>) {
        record.calls.push(command);
        const run = commands[command];
        return run === undefined ? refuse(`Perintah tidak dikenal: ${command}`) : run(args ?? {});
      },
    },
  });
}

/** Installs the stand-in on every page of the context (or on one page) before its scripts run. */
export async function installStandInBridge(target: BrowserContext | Page, options: StandInOptions = {}): Promise<void> {
  const seed: StandInSeed = {
    journalText: options.journal === undefined ? null : JSON.stringify(options.journal),
    state: options.state ?? "UNLOCKED",
    pin: options.pin ?? "24681357",
  };
  await target.addInitScript(installInPage, seed);
}

/** The journal as the stand-in last stored it (null before the first save). */
export async function storedJournal<T = { trades: Array<Record<string, unknown>> }>(page: Page): Promise<T | null> {
  return page.evaluate(() => {
    const record = (window as unknown as { __CORVINALIS_STAND_IN__: StandInRecord }).__CORVINALIS_STAND_IN__;
    return record.journalText === null ? null : JSON.parse(record.journalText);
  });
}

export async function saveCount(page: Page): Promise<number> {
  return page.evaluate(() => (window as unknown as { __CORVINALIS_STAND_IN__: StandInRecord }).__CORVINALIS_STAND_IN__.saves);
}

/** A page opened on the stand-in; a test reads `errors` to fail on any. */
export type OpenedJournal = BrowserTab;

/** A fresh profile at the given size whose page opens straight into the shell with `journal`. */
export async function openWithJournal(
  browser: Browser,
  url: string,
  journal: unknown,
  viewport = { width: 1280, height: 800 },
): Promise<OpenedJournal> {
  const tab = await openTab(browser, viewport, (context) => installStandInBridge(context, { journal }));
  await tab.page.goto(url);
  await tab.page.locator(".app-shell").waitFor();
  return tab;
}
