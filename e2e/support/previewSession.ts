// One served build and one Chromium for a test file, and every profile it
// opens closed after the file's tests.
import { afterAll, beforeAll } from "vitest";
import type { Browser, BrowserContext } from "playwright-core";
import { launchChromium, openTab, type BrowserTab } from "./browser";
import { openPreview, type PreviewTab } from "./previewProfile";
import { openWithJournal, type OpenedJournal } from "./standInBridge";
import { startStaticServer, type StaticServer } from "./staticServer";

type Viewport = { width: number; height: number };

export interface PreviewSession {
  /** The served build's address. */
  readonly url: string;
  /** A fresh profile whose page has not navigated yet; `prepare` runs on the profile first. */
  tab(viewport?: Viewport, prepare?: (context: BrowserContext) => Promise<void>): Promise<BrowserTab>;
  /** A fresh profile whose page starts in the shell with `journal` (stand-in bridge). */
  open(journal: unknown, viewport?: Viewport): Promise<OpenedJournal>;
  /** A fresh profile whose page starts in the shell with `journal` kept in the preview's local storage. */
  preview(journal: Parameters<typeof openPreview>[2], viewport?: Viewport): Promise<PreviewTab>;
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
  const started = () => {
    if (browser === undefined || server === undefined) throw new Error("the preview session has not started");
    return { browser, url: server.url };
  };
  const kept = <T extends BrowserTab>(tab: T): T => {
    contexts.push(tab.context);
    return tab;
  };
  return {
    get url() {
      return started().url;
    },
    async tab(viewport, prepare) {
      return kept(await openTab(started().browser, viewport, prepare));
    },
    async open(journal, viewport) {
      const { browser, url } = started();
      return kept(await openWithJournal(browser, url, journal, viewport));
    },
    async preview(journal, viewport) {
      const { browser, url } = started();
      return kept(await openPreview(browser, url, journal, viewport));
    },
  };
}
