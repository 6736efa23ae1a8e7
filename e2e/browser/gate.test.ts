// The gate and the shell in the browser preview, used as a person would.
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import type { Browser, BrowserContext, Page } from "playwright-core";
import { readAppVersion } from "../../frontend/appVersion";
import { launchChromium } from "../support/browser";
import { startStaticServer, type StaticServer } from "../support/staticServer";
import { GatePage, screenshot, ShellPage } from "../support/gatePage";

const PIN = "24681357";
const KEY_PATTERN = /^[0-9A-F]{6}(-[0-9A-F]{6}){5}$/;

let server: StaticServer;
let browser: Browser;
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

/** A fresh browser profile at 1280 x 800; page errors fail the test that reads them. */
async function freshPage(options: { clock?: boolean; width?: number; height?: number } = {}) {
  const context = await browser.newContext({ viewport: { width: options.width ?? 1280, height: options.height ?? 800 } });
  contexts.push(context);
  if (options.clock) await context.clock.install();
  const page = await context.newPage();
  const errors: string[] = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await page.goto(server.url);
  return { page, errors, gate: new GatePage(page), shell: new ShellPage(page) };
}

/** Creates the PIN, keeps the key, and puts the first-run dialog away for good. */
async function newUser(page: Page, gate: GatePage, shell: ShellPage): Promise<string> {
  await gate.createPin(PIN);
  const key = await gate.keepRecoveryKey();
  await shell.onboarding().getByLabel("Jangan tampilkan lagi").check();
  await shell.onboarding().getByRole("button", { name: "Nanti" }).click();
  await expect.poll(() => shell.onboarding().count()).toBe(0);
  await page.waitForTimeout(300);
  return key;
}

describe("PIN set-up", () => {
  test("filters digits, refuses a mismatch, shows the recovery key once and opens the shell", async () => {
    const { page, errors, gate, shell } = await freshPage();
    await expect.poll(() => gate.heading().textContent()).toBe("Buat PIN Corvinalis");
    await screenshot(page, "gate-setup");

    const pinField = page.getByLabel("PIN 8-12 digit");
    await pinField.fill("12ab34-56 78x9012345");
    expect(await pinField.inputValue()).toBe("123456789012");
    const create = page.getByRole("button", { name: "Buat PIN & Enkripsi" });
    await page.getByLabel("Konfirmasi PIN").fill("1234567");
    expect(await create.isDisabled()).toBe(true);

    await gate.createPin(PIN, "13572468");
    await expect.poll(() => gate.errorLine().textContent()).toBe("Konfirmasi PIN tidak sama.");
    await screenshot(page, "gate-setup-error");
    expect(await page.evaluate(() => localStorage.length)).toBe(0);

    await gate.createPin(PIN);
    await page.locator(".recovery-code").waitFor();
    const key = (await page.locator(".recovery-code").textContent()) ?? "";
    expect(key).toMatch(KEY_PATTERN);
    expect(await page.getByRole("button", { name: "Masuk ke Corvinalis" }).isDisabled()).toBe(true);
    await screenshot(page, "gate-recovery-key");
    const record = await page.evaluate(() => localStorage.getItem("corvinalis_browser_auth_v1") ?? "");
    expect(record).not.toContain(PIN);
    expect(record).not.toContain(key.replaceAll("-", ""));

    await gate.keepRecoveryKey();
    await shell.waitForShell();
    expect(await page.locator("aside nav button").allTextContents()).toEqual([
      "Dashboard", "Jurnal Trade", "Trading Plan", "Statistik", "Laporan", "Disiplin", "Pengaturan", "Bantuan",
    ]);
    expect(await page.locator(".aside-foot").textContent()).toContain(`v${readAppVersion()}`);
    await expect.poll(() => shell.onboarding().count()).toBe(1);
    await screenshot(page, "shell-onboarding");

    // The key is never shown again: not after a reload, not after a lock.
    await page.reload();
    await shell.waitForShell();
    await shell.onboarding().getByRole("button", { name: "Nanti" }).click();
    await shell.lock();
    await expect.poll(() => gate.heading().textContent()).toBe("Selamat datang kembali");
    expect(await page.content()).not.toContain(key);
    expect(errors).toEqual([]);
  });
});

describe("unlock and recovery", () => {
  test("Enter with too few digits sends nothing; a wrong PIN is refused and kept; the right one opens", async () => {
    const { page, errors, gate, shell } = await freshPage();
    await newUser(page, gate, shell);
    await screenshot(page, "shell-dashboard");
    await shell.navigate("Jurnal Trade");
    expect(await page.locator("main h1").textContent()).toBe("Jurnal Trade");
    expect(await page.locator("aside nav button.active").textContent()).toBe("Jurnal Trade");

    await shell.lock();
    await expect.poll(() => gate.heading().textContent()).toBe("Selamat datang kembali");
    await screenshot(page, "gate-unlock");
    const pinField = page.getByLabel("PIN", { exact: true });
    await pinField.fill("12345");
    await pinField.press("Enter");
    await page.waitForTimeout(1500);
    expect(await gate.errorLine().count()).toBe(0);

    await pinField.fill("87654321");
    await pinField.press("Enter");
    await expect.poll(() => gate.errorLine().textContent(), { timeout: 10_000 }).toBe("PIN salah.");
    expect(await pinField.inputValue()).toBe("87654321");
    await screenshot(page, "gate-unlock-error");

    await gate.unlock(PIN);
    await shell.waitForShell();
    expect(await page.locator("main h1").textContent()).toBe("Dashboard");
    expect(errors).toEqual([]);
  });

  test("Lupa PIN? recovers with the key typed in lower case; the next lock shows the unlock screen", async () => {
    const { page, errors, gate, shell } = await freshPage();
    const key = await newUser(page, gate, shell);
    await shell.lock();
    await gate.heading().waitFor();

    await page.getByLabel("PIN", { exact: true }).fill("99999999");
    await page.getByRole("button", { name: "Buka Jurnal" }).click();
    await expect.poll(() => gate.errorLine().count(), { timeout: 10_000 }).toBe(1);
    await page.getByRole("button", { name: "Lupa PIN? Gunakan recovery key" }).click();
    expect(await gate.heading().textContent()).toBe("Buat PIN baru");
    expect(await gate.errorLine().count()).toBe(0);
    await page.getByLabel("Recovery key").fill(key.toLowerCase());
    expect(await page.getByLabel("Recovery key").inputValue()).toBe(key);
    await screenshot(page, "gate-recovery");
    await page.getByRole("button", { name: "Kembali ke login" }).click();
    expect(await gate.heading().textContent()).toBe("Selamat datang kembali");

    await gate.recover("AAAAAA-BBBBBB-CCCCCC-DDDDDD-EEEEEE-FFFFFF", "11223344");
    await expect.poll(() => gate.errorLine().textContent(), { timeout: 10_000 }).toBe("Recovery key tidak valid.");
    await page.getByLabel("Recovery key").fill(key.toLowerCase());
    await page.getByRole("button", { name: "Pulihkan Jurnal" }).click();
    await shell.waitForShell();

    await shell.lock();
    await expect.poll(() => gate.heading().textContent()).toBe("Selamat datang kembali");
    await gate.unlock(PIN);
    await expect.poll(() => gate.errorLine().textContent(), { timeout: 10_000 }).toBe("PIN salah.");
    await gate.unlock("11223344");
    await shell.waitForShell();
    expect(errors).toEqual([]);
  });

  test("locks itself after 15 minutes without a press; a key press at 899 s restarts them, mouse movement does not", async () => {
    const { page, errors, gate, shell } = await freshPage({ clock: true });
    await newUser(page, gate, shell);
    await page.clock.fastForward(899_000);
    await page.keyboard.press("Shift");
    await page.clock.fastForward(899_000);
    await page.waitForTimeout(200);
    expect(await page.locator(".app-shell").count()).toBe(1);
    await page.mouse.move(400, 300);
    await page.mouse.move(600, 500);
    await page.mouse.wheel(0, 200);
    await page.clock.fastForward(1_500);
    await expect.poll(() => gate.heading().textContent()).toBe("Selamat datang kembali");
    expect(errors).toEqual([]);
  });
});

describe("first-run dialog", () => {
  test("Nanti puts it off for 24 hours, also across a lock", async () => {
    const { page, gate, shell } = await freshPage();
    await gate.createPin(PIN);
    await gate.keepRecoveryKey();
    await shell.onboarding().getByRole("button", { name: "Nanti" }).click();
    await page.waitForTimeout(400);
    const settings = (await shell.storedJournal())?.settings;
    expect(settings?.onboardingCompletedAt).toBeNull();
    const until = Date.parse(String(settings?.onboardingSnoozedUntil));
    expect(until - Date.now()).toBeGreaterThan(86_400_000 - 60_000);
    await shell.lock();
    await gate.unlock(PIN);
    await shell.waitForShell();
    await page.waitForTimeout(300);
    expect(await shell.onboarding().count()).toBe(0);
  });

  test.each([
    ["Nanti", true, "Dashboard"],
    ["Buka Bantuan", false, "Bantuan"],
    ["Langsung ke Pengaturan", false, "Pengaturan"],
  ])("%s (box ticked: %s) completes it and shows %s", async (button, tick, pageTitle) => {
    const { page, gate, shell } = await freshPage();
    await gate.createPin(PIN);
    await gate.keepRecoveryKey();
    if (tick) await shell.onboarding().getByLabel("Jangan tampilkan lagi").check();
    await shell.onboarding().getByRole("button", { name: button }).click();
    expect(await page.locator("main h1").textContent()).toBe(pageTitle);
    expect(await page.locator("aside nav button.active").textContent()).toBe(pageTitle);
    await page.waitForTimeout(400);
    const settings = (await shell.storedJournal())?.settings;
    expect(typeof settings?.onboardingCompletedAt).toBe("string");
    expect(settings?.onboardingSnoozedUntil).toBeNull();
    await page.reload();
    await shell.waitForShell();
    await page.waitForTimeout(300);
    expect(await shell.onboarding().count()).toBe(0);
  });
});

describe("settings and dialogs", () => {
  test("the PIN-change box checks the new PIN, shows the refusal and changes the PIN", async () => {
    const { page, errors, gate, shell } = await freshPage();
    await newUser(page, gate, shell);
    await shell.navigate("Pengaturan");
    const box = page.locator(".pin-change");
    const change = box.getByRole("button", { name: "Ubah PIN" });
    expect(await change.isDisabled()).toBe(true);
    await box.getByLabel("PIN saat ini").fill("11111111");
    await box.getByLabel("PIN baru").fill("123456");
    await box.getByLabel("Konfirmasi PIN").fill("123456");
    await change.click();
    await expect.poll(() => page.locator(".settings-message").textContent()).toBe("PIN baru harus terdiri dari 8 sampai 12 digit.");
    await box.getByLabel("PIN baru").fill("55556666");
    await box.getByLabel("Konfirmasi PIN").fill("55556666");
    await change.click();
    await expect.poll(() => page.locator(".settings-message").textContent(), { timeout: 10_000 }).toBe("PIN saat ini salah.");
    await screenshot(page, "settings-pin-change");
    await box.getByLabel("PIN saat ini").fill(PIN);
    await change.click();
    await expect.poll(() => page.locator(".settings-message").textContent(), { timeout: 10_000 }).toBe("PIN berhasil diubah.");
    expect(await box.locator("input").evaluateAll((inputs) => inputs.map((input) => (input as HTMLInputElement).value))).toEqual(["", "", ""]);

    await shell.lock();
    await gate.unlock("55556666");
    await shell.waitForShell();
    expect(errors).toEqual([]);
  });

  test("Trade Baru asks with a choice; a failed save shows the danger alert and rolls back", async () => {
    const { page, errors, gate, shell } = await freshPage();
    await gate.createPin(PIN);
    await gate.keepRecoveryKey();
    await page.waitForTimeout(400);

    // The storage refuses every further write of the journal, as a full disk would.
    await page.evaluate(() => {
      const original = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key: string, value: string) {
        if (key === "corvinalis_browser_preview_v1") throw new DOMException("Penyimpanan penuh.", "QuotaExceededError");
        original.call(this, key, value);
      };
    });
    await shell.onboarding().getByRole("button", { name: "Nanti" }).click();
    const alert = shell.dialog();
    await expect.poll(() => alert.getByRole("heading").textContent()).toBe("Data Tidak Tersimpan");
    expect(await alert.getAttribute("class")).toBe("app-dialog danger");
    expect(await alert.locator("p").textContent()).toBe("Penyimpanan penuh. Perubahan terakhir telah dibatalkan.");
    expect(await page.locator(".save-toast.error").textContent()).toContain("Gagal menyimpan");
    await screenshot(page, "dialog-alert-danger");
    // The restored document is saved again 250 ms later; that fails too, so only the alert repeats.
    await page.waitForTimeout(600);
    await alert.getByRole("button", { name: "Tutup", exact: true }).click();
    expect(await alert.count()).toBe(0);
    // Rolled back: the snooze was not kept, so the first-run dialog is back.
    expect(await shell.onboarding().count()).toBe(1);

    await page.evaluate(() => location.reload());
    await shell.waitForShell();
    await shell.onboarding().getByLabel("Jangan tampilkan lagi").check();
    await shell.onboarding().getByRole("button", { name: "Nanti" }).click();
    await page.getByRole("button", { name: "Trade Baru" }).click();
    const choice = shell.dialog();
    expect(await choice.getByRole("heading").textContent()).toBe("Trade Tanpa Trading Plan");
    expect(await choice.getAttribute("class")).toBe("app-dialog warning");
    expect(
      await choice.locator("footer button").evaluateAll((buttons) => buttons.map((b) => [b.textContent, b.className])),
    ).toEqual([
      ["Buat Plan", ""],
      ["Lanjut Trade", "secondary"],
      ["Tutup", "secondary"],
    ]);
    await screenshot(page, "dialog-choice");
    await choice.getByRole("button", { name: "Buat Plan" }).click();
    expect(await page.locator("main h1").textContent()).toBe("Trading Plan");
    expect(errors).toEqual([]);
  });

  test("looks right at the smallest window, 1000 x 650", async () => {
    const { page, gate, shell } = await freshPage({ width: 1000, height: 650 });
    await screenshot(page, "gate-setup-1000");
    await newUser(page, gate, shell);
    await shell.navigate("Pengaturan");
    await screenshot(page, "shell-settings-1000");
    expect(await page.evaluate(() => document.documentElement.scrollWidth)).toBeLessThanOrEqual(1000);
  });
});
