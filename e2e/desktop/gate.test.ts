// A person at the real window: creates the PIN on the gate, keeps the recovery
// key, locks the journal from the sidebar and opens it again, a wrong PIN first.
// Every step goes through the page's wrappers, the bridge and the host.
import { afterAll, beforeAll, expect, test } from "vitest";
import { mkdir, writeFile } from "node:fs/promises";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { APP, Driver, Session, waitFor } from "../support/webdriver";

const ARTIFACTS = fileURLToPath(new URL("../artifacts/", import.meta.url));

let driver: Driver;
let session: Session;

const heading = () => session.execute<string | null>(`return document.querySelector("h1")?.textContent ?? null;`);
const shows = (text: string) =>
  waitFor(`"${text}"`, async () => ((await session.execute<string>("return document.body.innerText;")).includes(text) ? true : undefined));

// The button a person would read and click, found by its label.
async function button(label: string): Promise<string> {
  await waitFor(`the button "${label}"`, () =>
    session
      .execute<boolean>(
        `const [label] = arguments;
         document.querySelectorAll("[data-e2e-button]").forEach((b) => b.removeAttribute("data-e2e-button"));
         const found = [...document.querySelectorAll("button")].find((b) => b.textContent.trim() === label);
         found?.setAttribute("data-e2e-button", "");
         return found !== undefined;`,
        label,
      )
      .then((found) => (found ? true : undefined)),
  );
  return session.find("button[data-e2e-button]");
}

beforeAll(async () => {
  if (!APP) throw new Error("CORVINALIS_APP must name the test build of the desktop executable");
  await mkdir(ARTIFACTS, { recursive: true });
  driver = await Driver.start();
  session = await driver.newSession();
});

afterAll(async () => {
  await session?.close().catch(() => undefined);
  driver?.stop();
});

test("PIN set-up, recovery key, lock, a wrong and the right PIN", async () => {
  await waitFor("the PIN set-up", async () => ((await heading()) === "Buat PIN Corvinalis" ? true : undefined));
  const [pin, confirm] = await session.findAll("form.auth-card input[type=password]");
  await session.type(pin, "12345678");
  await session.type(confirm, "12345678");
  await session.click(await session.find("form.auth-card button[type=submit]"));

  await waitFor("the recovery key", async () => ((await heading()) === "Simpan kode pemulihan" ? true : undefined));
  const key = await session.execute<string>(`return document.querySelector("[data-testid=recovery-code]").textContent;`);
  expect(key.trim().length).toBeGreaterThanOrEqual(16);
  await session.click(await session.find("label.recovery-confirm"));
  await session.click(await session.find("form.auth-card button[type=submit]"));
  // The first visit greets with the onboarding dialog; "Nanti" puts it off.
  await session.click(await button("Nanti"));
  await session.click(await button("Kunci jurnal"));
  await waitFor("the unlock screen", async () => ((await heading()) === "Selamat datang kembali" ? true : undefined));

  await session.type(await session.find("form.auth-card input[type=password]"), "87654321");
  await session.click(await session.find("form.auth-card button[type=submit]"));
  await shows("PIN salah.");

  const field = await session.find("form.auth-card input[type=password]");
  await session.command("POST", `/element/${field}/clear`, {});
  await session.type(field, "12345678");
  await session.click(await session.find("form.auth-card button[type=submit]"));
  await button("Kunci jurnal");
  await writeFile(join(ARTIFACTS, "desktop-gate-unlocked.png"), await session.screenshot());
});
