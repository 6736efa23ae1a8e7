// One served build and one Chromium for a test file; each `open` is a fresh
// profile whose page starts in the shell with the given journal (stand-in bridge).
import { afterAll, beforeAll } from "vitest";
import type { Browser, BrowserContext } from "playwright-core";
import { launchChromium } from "./browser";
import { openWithJournal, type OpenedJournal } from "./standInBridge";
import { startStaticServer, type StaticServer } from "./staticServer";

export interface PreviewSession {
  open(journal: unknown, viewport?: { width: number; height: number }): Promise<OpenedJournal>;
}

export function previewSession(): PreviewSession {
  let server: StaticServer | undefined;
  let browser: Browser | undefined;
  const contexts: BrowserContext[] = [];
  beforeAll(async () => {
    server = await startStaticServer();
    browser = await launchChromium();
  });
  afterAll(async () => {
    for (const context of contexts) await context.close();
    await browser?.close();
    await server?.close();
  });
  return {
    async open(journal, viewport) {
      if (browser === undefined || server === undefined) throw new Error("the preview session has not started");
      const opened = await openWithJournal(browser, server.url, journal, viewport);
      contexts.push(opened.context);
      return opened;
    },
  };
}
