// The gate of the real desktop app as a person uses it: PIN set-up, the
// recovery key, unlock with the host's lockout, recovery, lock, PIN change.
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { mkdir, writeFile } from "node:fs/promises";
import { fileURLToPath } from "node:url";
import { APP, Driver, Session } from "../support/webdriver";
import { DesktopGate } from "../support/desktopGate";

const ARTIFACTS = fileURLToPath(new URL("../artifacts/", import.meta.url));
const PIN = "13572468";
const RECOVERED_PIN = "864213579";
const CHANGED_PIN = "1122334455";

let driver: Driver;
let session: Session;
let gate: DesktopGate;
let recoveryKey = "";

async function shot(name: string): Promise<void> {
  await writeFile(`${ARTIFACTS}${name}.png`, await session.screenshot());
}

async function openApp(): Promise<void> {
  session = await driver.newSession();
  gate = new DesktopGate(session);
}

beforeAll(async () => {
  if (!APP) throw new Error("CORVINALIS_APP must name the test build of the desktop executable");
  await mkdir(ARTIFACTS, { recursive: true });
  driver = await Driver.start();
  await openApp();
});

afterAll(async () => {
  await session?.close().catch(() => undefined);
  await driver?.stop();
});

describe("the gate in the desktop window", () => {
  test("creates the PIN: digits only, a mismatch refused on the page, the recovery key shown once", async () => {
    await gate.heading("Buat PIN Corvinalis");
    await gate.type("PIN 8-12 digit", "13ab57-2468");
    expect(await gate.value("PIN 8-12 digit")).toBe(PIN);
    await gate.type("Konfirmasi PIN", "1357246");
    expect(await gate.isDisabled("Buat PIN & Enkripsi")).toBe(true);
    await gate.type("Konfirmasi PIN", "13572469");
    await gate.click("Buat PIN & Enkripsi");
    await gate.waitForText(".auth-error", "Konfirmasi PIN tidak sama.");
    await gate.type("Konfirmasi PIN", PIN);
    await gate.click("Buat PIN & Enkripsi");

    recoveryKey = await gate.waitForText(".recovery-code", /\S{16,}/, 60_000);
    expect(await gate.isDisabled("Masuk ke Corvinalis")).toBe(true);
    await shot("desktop-gate-recovery-key");
    await gate.tick("Saya sudah menyimpan recovery key di tempat yang aman.");
    await gate.click("Masuk ke Corvinalis");
    await gate.waitForShell();
    await gate.waitForText("#onboarding-title", "Selamat datang di Corvinalis");
    await gate.tick("Jangan tampilkan lagi");
    await gate.click("Nanti");
    await gate.waitForText(".save-toast", /Perubahan tersimpan/);
    await shot("desktop-shell");
  });

  test("after a restart the gate asks for the PIN and never offers the set-up again", async () => {
    await session.close();
    await openApp();
    await gate.heading("Selamat datang kembali");
    expect(await session.execute<string>("return document.body.textContent;")).not.toContain("PIN lokal sudah dibuat.");
    expect(await gate.text(".recovery-code")).toBeNull();
    await shot("desktop-gate-unlock");
  });

  test("Enter sends even too few digits and the host refuses them; five wrong PINs start the host's lockout", async () => {
    await gate.type("PIN", "12345");
    await gate.pressEnter("PIN");
    await gate.waitForText(".auth-error", "PIN salah.", 60_000);
    expect(await gate.value("PIN")).toBe("12345");

    // The short PIN was the first wrong attempt.
    for (let attempt = 2; attempt <= 5; attempt += 1) {
      // The previous answer's line is marked, so only this attempt's answer counts.
      await session.execute(`document.querySelector(".auth-error")?.setAttribute("data-seen", "");`);
      await gate.type("PIN", `9999999${attempt}`);
      await gate.click("Buka Jurnal");
      await gate.waitForText(".auth-error:not([data-seen])", "PIN salah.", 60_000);
      expect(await gate.value("PIN")).toBe(`9999999${attempt}`);
    }
    await session.execute(`document.querySelector(".auth-error")?.setAttribute("data-seen", "");`);
    await gate.type("PIN", PIN);
    await gate.click("Buka Jurnal");
    const refusal = await gate.waitForText(".auth-error:not([data-seen])", /^Terlalu banyak percobaan\. Coba lagi dalam \d+ detik\.$/);
    expect(Number(/(\d+) detik/.exec(refusal)?.[1])).toBeGreaterThan(0);
    await shot("desktop-gate-lockout");
  });

  test("Lupa PIN? sets a new PIN with the recovery key; the next lock shows the unlock screen", async () => {
    await gate.click("Lupa PIN? Gunakan recovery key");
    await gate.heading("Buat PIN baru");
    expect(await gate.text(".auth-error")).toBeNull();
    await gate.type("Recovery key", "AAAA-BBBB-CCCC-DDDD");
    await gate.type("PIN baru", RECOVERED_PIN);
    await gate.type("Konfirmasi PIN baru", RECOVERED_PIN);
    await gate.click("Pulihkan Jurnal");
    await gate.waitForText(".auth-error", "Recovery key tidak valid.", 60_000);
    await gate.type("Recovery key", recoveryKey.toLowerCase());
    expect(await gate.value("Recovery key")).toBe(recoveryKey.toUpperCase());
    await shot("desktop-gate-recovery");
    await gate.pressEnter("Konfirmasi PIN baru");
    await gate.waitForShell();

    await gate.click("Kunci jurnal");
    await gate.heading("Selamat datang kembali");
    await gate.type("PIN", RECOVERED_PIN);
    await gate.pressEnter("PIN");
    await gate.waitForShell();
  });

  test("the PIN-change box changes the PIN on the host", async () => {
    await gate.click("Pengaturan");
    await gate.type("PIN saat ini", PIN);
    await gate.type("PIN baru", CHANGED_PIN);
    await gate.type("Konfirmasi PIN", CHANGED_PIN);
    await gate.click("Ubah PIN");
    await gate.waitForText(".settings-message", "PIN saat ini salah.", 60_000);
    await gate.type("PIN saat ini", RECOVERED_PIN);
    await gate.click("Ubah PIN");
    await gate.waitForText(".settings-message", "PIN berhasil diubah.", 60_000);
    await shot("desktop-settings-pin-change");

    await gate.click("Kunci jurnal");
    await gate.heading("Selamat datang kembali");
    await gate.type("PIN", RECOVERED_PIN);
    await gate.click("Buka Jurnal");
    await gate.waitForText(".auth-error", "PIN salah.", 60_000);
    await gate.type("PIN", CHANGED_PIN);
    await gate.click("Buka Jurnal");
    await gate.waitForShell();
    // The journal came back from the encrypted store: the first-run answer was kept.
    await gate.settled();
    expect(await gate.text("#onboarding-title")).toBeNull();
  });
});
