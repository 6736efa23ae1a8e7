import { afterAll, beforeAll, expect, test } from "vitest";
import type { Browser } from "playwright-core";
import { launchChromium } from "../support/browser";
import { startStaticServer, type StaticServer } from "../support/staticServer";

let server: StaticServer;
let browser: Browser;

beforeAll(async () => {
  server = await startStaticServer();
  browser = await launchChromium();
});

afterAll(async () => {
  await browser?.close();
  await server?.close();
});

test("the built page loads with its title and mounts into #root", async () => {
  const page = await browser.newPage();
  const errors: string[] = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await page.goto(server.url);
  await expect.poll(() => page.locator("#root").innerHTML()).not.toBe("");
  expect(await page.title()).toBe("Corvinalis");
  expect(errors).toEqual([]);
});
