// The gate and the shell in the browser preview, used as a person would.
import { describe, expect, test } from "vitest";
import type { Page } from "playwright-core";
import { readAppVersion } from "../../frontend/appVersion";
import { GatePage, screenshot } from "../support/gatePage";
import { previewSession } from "../support/previewSession";
import { ShellPage } from "../support/shellPage";

const PIN = "24681357";
const KEY_PATTERN = /^[0-9A-F]{6}(-[0-9A-F]{6}){5}$/;

const session = previewSession();

/** A fresh browser profile at 1280 x 800; page errors fail the test that reads them. */
async function freshPage(options: { clock?: boolean; width?: number; height?: number } = {}) {
  const viewport = { width: options.width ?? 1280, height: options.height ?? 800 };
  const { page, errors } = await session.tab(viewport, options.clock ? (context) => context.clock.install() : undefined);
  await page.goto(session.url);
  return { page, errors, gate: new GatePage(page), shell: new ShellPage(page) };
}

/** Creates the PIN, keeps the key, and puts the first-run dialog away for good. */
async function newUser(gate: GatePage, shell: ShellPage): Promise<string> {
  await gate.createPin(PIN);
  const key = await gate.keepRecoveryKey();
  await shell.onboarding().getByLabel("Jangan tampilkan lagi").check();
  await shell.onboarding().getByRole("button", { name: "Nanti" }).click();
  await expect.poll(() => shell.onboarding().count()).toBe(0);
  await shell.waitForSaved();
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
  test("Enter sends even too few digits and shows the refusal; a wrong PIN is refused and kept; the right one opens", async () => {
    const { page, errors, gate, shell } = await freshPage();
    await newUser(gate, shell);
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
    await expect.poll(() => gate.errorLine().textContent(), { timeout: 10_000 }).toBe("PIN salah.");
    expect(await pinField.inputValue()).toBe("12345");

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
    const key = await newUser(gate, shell);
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
    await newUser(gate, shell);
    await page.clock.fastForward(899_000);
    await page.keyboard.press("Shift");
    await page.clock.fastForward(899_000);
    await shell.settled();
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
    const { gate, shell } = await freshPage();
    await gate.createPin(PIN);
    await gate.keepRecoveryKey();
    await shell.onboarding().getByRole("button", { name: "Nanti" }).click();
    await shell.waitForSaved();
    const settings = (await shell.storedJournal())?.settings;
    expect(settings?.onboardingCompletedAt).toBeNull();
    const until = Date.parse(String(settings?.onboardingSnoozedUntil));
    expect(until - Date.now()).toBeGreaterThan(86_400_000 - 60_000);
    await shell.lock();
    await gate.unlock(PIN);
    await shell.waitForShell();
    await shell.settled();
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
    await shell.waitForSaved();
    const settings = (await shell.storedJournal())?.settings;
    expect(typeof settings?.onboardingCompletedAt).toBe("string");
    expect(settings?.onboardingSnoozedUntil).toBeNull();
    await page.reload();
    await shell.waitForShell();
    await shell.settled();
    expect(await shell.onboarding().count()).toBe(0);
  });
});

/** What has focus: the dialog it lies in (by its heading) and its own name. */
function focusOf(page: Page) {
  return page.evaluate(() => {
    const active = document.activeElement as HTMLElement | null;
    const dialog = active?.closest('[role="dialog"]');
    const heading = dialog ? document.getElementById(dialog.getAttribute("aria-labelledby") ?? "")?.textContent : null;
    const name = active?.getAttribute("aria-label") || active?.textContent?.trim() || active?.tagName || "";
    return { dialog: heading ?? null, name };
  });
}

/** Presses the key `times` times and gives the focus after each press. */
async function walk(page: Page, key: string, times: number) {
  const seen = [];
  for (let press = 0; press < times; press += 1) {
    await page.keyboard.press(key);
    seen.push(await focusOf(page));
  }
  return seen;
}

describe("dialogs hold the keyboard", () => {
  test("the first-run dialog takes focus, Tab and Shift+Tab stay inside, Enter never reaches the page behind", async () => {
    const { page, errors, gate, shell } = await freshPage();
    await gate.createPin(PIN);
    await gate.keepRecoveryKey();
    const title = "Selamat datang di Corvinalis";
    await expect.poll(() => focusOf(page)).toEqual({ dialog: title, name: "Nanti" });
    const forward = await walk(page, "Tab", 6);
    expect(forward.map((focus) => focus.dialog)).toEqual(Array(6).fill(title));
    expect(forward.map((focus) => focus.name)).toEqual([
      "Langsung ke Pengaturan", "Buka Bantuan", "INPUT", "Nanti", "Langsung ke Pengaturan", "Buka Bantuan",
    ]);
    const backward = await walk(page, "Shift+Tab", 4);
    expect(backward.map((focus) => focus.name)).toEqual(["Langsung ke Pengaturan", "Nanti", "INPUT", "Buka Bantuan"]);
    await screenshot(page, "dialog-onboarding-focus");

    // Space ticks the box, Enter on "Nanti" answers: the page behind was never reached.
    await page.keyboard.press("Tab");
    expect((await focusOf(page)).name).toBe("INPUT");
    await page.keyboard.press("Space");
    await page.keyboard.press("Tab");
    await page.keyboard.press("Enter");
    await expect.poll(() => shell.onboarding().count()).toBe(0);
    expect(await page.locator("main h1").textContent()).toBe("Dashboard");
    expect(await page.locator(".app-shell").count()).toBe(1);
    await expect.poll(async () => (await shell.storedJournal())?.settings.onboardingCompletedAt).toEqual(expect.any(String));
    expect(errors).toEqual([]);
  });

  test("a dialog gives focus back to the button that opened it, and to the PIN field when a lock came in between", async () => {
    const { page, errors, gate, shell } = await freshPage({ clock: true });
    await newUser(gate, shell);
    const newTrade = page.getByRole("button", { name: "Trade Baru" });
    await newTrade.focus();
    await page.keyboard.press("Enter");
    const title = "Trade Tanpa Trading Plan";
    await expect.poll(() => focusOf(page)).toEqual({ dialog: title, name: "Tutup dialog" });
    expect((await walk(page, "Tab", 4)).map((focus) => focus.name)).toEqual(["Buat Plan", "Lanjut Trade", "Tutup", "Tutup dialog"]);
    expect((await walk(page, "Shift+Tab", 1))[0]).toEqual({ dialog: title, name: "Tutup" });
    await page.keyboard.press("Enter");
    await expect.poll(() => shell.dialog().count()).toBe(0);
    expect(await focusOf(page)).toEqual({ dialog: null, name: "Trade Baru" });

    // The idle lock comes while the dialog is open: it stays above the unlock screen and keeps the keyboard.
    await page.keyboard.press("Enter");
    await expect.poll(() => focusOf(page)).toEqual({ dialog: title, name: "Tutup dialog" });
    await page.clock.fastForward(900_000);
    await expect.poll(() => gate.heading().textContent()).toBe("Selamat datang kembali");
    expect((await focusOf(page)).dialog).toBe(title);
    await screenshot(page, "dialog-over-unlock");
    await page.keyboard.press("Enter");
    await expect.poll(() => shell.dialog().count()).toBe(0);
    expect(await focusOf(page)).toEqual({ dialog: null, name: "INPUT" });
    await page.keyboard.type(PIN);
    await page.keyboard.press("Enter");
    await shell.waitForShell();
    expect(errors).toEqual([]);
  });
});

describe("the theme as a person meets it", () => {
  const look = (element: Element, properties: string[]) => {
    const style = getComputedStyle(element);
    return properties.map((property) => style.getPropertyValue(property));
  };

  test("checkboxes show focus, typed text has the field's weight, the active entry stays green under the pointer", async () => {
    const { page, gate, shell } = await freshPage();
    await page.getByLabel("PIN 8-12 digit").fill(PIN);
    expect(await page.getByLabel("PIN 8-12 digit").evaluate(look, ["font-weight"])).toEqual(["400"]);
    await gate.createPin(PIN);
    await page.locator(".recovery-code").waitFor();

    const saved = page.getByLabel("Saya sudah menyimpan recovery key di tempat yang aman.");
    await page.keyboard.press("Tab");
    await expect.poll(() => saved.evaluate((box) => box === document.activeElement)).toBe(true);
    expect(await saved.evaluate(look, ["outline-style", "outline-color"])).toEqual(["solid", "rgb(63, 143, 83)"]);
    await screenshot(page, "focus-recovery-checkbox");
    await page.keyboard.press("Space");
    await page.keyboard.press("Enter");

    const later = shell.onboarding().getByLabel("Jangan tampilkan lagi");
    await expect.poll(() => focusOf(page)).toEqual({ dialog: "Selamat datang di Corvinalis", name: "Nanti" });
    await page.keyboard.press("Shift+Tab");
    expect(await later.evaluate(look, ["outline-style", "outline-color"])).toEqual(["solid", "rgb(63, 143, 83)"]);
    await page.keyboard.press("Space");
    await page.keyboard.press("Tab");
    await page.keyboard.press("Enter");
    await expect.poll(() => shell.onboarding().count()).toBe(0);

    const active = page.locator("aside nav button.active");
    await active.hover();
    expect(await active.evaluate(look, ["background-color", "color", "filter"])).toEqual(["rgb(29, 48, 35)", "rgb(99, 217, 120)", "none"]);
    await screenshot(page, "sidebar-active-hover");
  });
});

describe("settings and dialogs", () => {
  test("the PIN-change box checks the new PIN, shows the refusal and changes the PIN", async () => {
    const { page, errors, gate, shell } = await freshPage();
    await newUser(gate, shell);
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
    // The loaded document is saved once, without a toast, 250 ms after the load.
    await expect.poll(() => shell.storedJournal()).not.toBeNull();

    // The storage refuses every further write of the journal, as a full disk would; the test counts them.
    await page.evaluate(() => {
      const original = Storage.prototype.setItem;
      const refused = window as unknown as { refusedWrites: number };
      refused.refusedWrites = 0;
      Storage.prototype.setItem = function (key: string, value: string) {
        if (key === "corvinalis_browser_preview_v1") {
          refused.refusedWrites += 1;
          throw new DOMException("Penyimpanan penuh.", "QuotaExceededError");
        }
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
    await expect.poll(() => page.evaluate(() => (window as unknown as { refusedWrites: number }).refusedWrites)).toBe(2);
    await expect.poll(() => alert.locator("p").textContent()).toBe("Penyimpanan penuh. Perubahan terakhir telah dibatalkan.");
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
    await newUser(gate, shell);
    await shell.navigate("Pengaturan");
    await screenshot(page, "shell-settings-1000");
    expect(await page.evaluate(() => document.documentElement.scrollWidth)).toBeLessThanOrEqual(1000);
  });
});
