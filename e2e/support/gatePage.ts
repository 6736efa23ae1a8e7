// Page objects for the gate and the shell as a person uses them in the browser preview.
import type { Page } from "playwright-core";
import { fileURLToPath } from "node:url";
import { mkdirSync } from "node:fs";

const ARTIFACTS = fileURLToPath(new URL("../artifacts/", import.meta.url));

export async function screenshot(page: Page, name: string): Promise<void> {
  mkdirSync(ARTIFACTS, { recursive: true });
  await page.screenshot({ path: `${ARTIFACTS}${name}.png` });
}

export class GatePage {
  constructor(readonly page: Page) {}

  heading() {
    return this.page.getByRole("heading", { level: 1 });
  }

  errorLine() {
    return this.page.locator(".auth-error");
  }

  async createPin(pin: string, confirm = pin): Promise<void> {
    await this.page.getByLabel("PIN 8-12 digit").fill(pin);
    await this.page.getByLabel("Konfirmasi PIN").fill(confirm);
    await this.page.getByRole("button", { name: "Buat PIN & Enkripsi" }).click();
  }

  /** Reads the recovery key, ticks the box and enters the shell. */
  async keepRecoveryKey(): Promise<string> {
    const key = (await this.page.locator(".recovery-code").textContent()) ?? "";
    await this.page.getByLabel("Saya sudah menyimpan recovery key di tempat yang aman.").check();
    await this.page.getByRole("button", { name: "Masuk ke Corvinalis" }).click();
    return key;
  }

  async unlock(pin: string): Promise<void> {
    await this.page.getByLabel("PIN", { exact: true }).fill(pin);
    await this.page.getByRole("button", { name: "Buka Jurnal" }).click();
  }

  async recover(key: string, pin: string, confirm = pin): Promise<void> {
    await this.page.getByRole("button", { name: "Lupa PIN? Gunakan recovery key" }).click();
    await this.page.getByLabel("Recovery key").fill(key);
    await this.page.getByLabel("PIN baru", { exact: true }).fill(pin);
    await this.page.getByLabel("Konfirmasi PIN baru").fill(confirm);
    await this.page.getByRole("button", { name: "Pulihkan Jurnal" }).click();
  }
}

export class ShellPage {
  constructor(readonly page: Page) {}

  sidebar() {
    return this.page.locator("aside");
  }

  async waitForShell(): Promise<void> {
    await this.page.locator(".app-shell").waitFor();
  }

  async navigate(label: string): Promise<void> {
    await this.sidebar().getByRole("button", { name: label, exact: true }).click();
  }

  async lock(): Promise<void> {
    await this.page.getByRole("button", { name: "Kunci jurnal" }).click();
  }

  onboarding() {
    return this.page.getByRole("dialog", { name: "Selamat datang di Corvinalis" });
  }

  dialog() {
    return this.page.locator(".app-dialog:not(.onboarding-dialog)");
  }

  /** The journal as the browser preview stored it. */
  async storedJournal(): Promise<{ settings: Record<string, unknown> } | null> {
    return this.page.evaluate(() => {
      const text = localStorage.getItem("corvinalis_browser_preview_v1");
      return text === null ? null : JSON.parse(text);
    });
  }
}
