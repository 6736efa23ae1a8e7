import { expect, test } from "vitest";
import { previewSession } from "../support/previewSession";

const session = previewSession();

test("the built page loads with its title and mounts into #root", async () => {
  const { page, errors } = await session.tab();
  await page.goto(session.url);
  await expect.poll(() => page.locator("#root").innerHTML()).not.toBe("");
  expect(await page.title()).toBe("Corvinalis");
  expect(errors).toEqual([]);
});
