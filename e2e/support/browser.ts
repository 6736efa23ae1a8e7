// Debian's Chromium driven by playwright-core (Playwright cannot download browsers here).
import { chromium, type Browser, type BrowserContext, type Page } from "playwright-core";

export async function launchChromium(): Promise<Browser> {
  return chromium.launch({
    executablePath: process.env.CHROMIUM_PATH ?? "/usr/bin/chromium",
    args: ["--disable-gpu", "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run"],
  });
}

export interface BrowserTab {
  context: BrowserContext;
  page: Page;
  /** Uncaught page errors; a test ends by expecting none. */
  errors: string[];
}

/** A fresh profile at `viewport` with one page, not yet navigated; `prepare` runs on the profile before the page opens. */
export async function openTab(
  browser: Browser,
  viewport = { width: 1280, height: 800 },
  prepare?: (context: BrowserContext) => Promise<void>,
): Promise<BrowserTab> {
  const context = await browser.newContext({ viewport, acceptDownloads: true });
  await prepare?.(context);
  const page = await context.newPage();
  const errors: string[] = [];
  page.on("pageerror", (error) => errors.push(error.message));
  return { context, page, errors };
}
