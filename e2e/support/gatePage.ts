// The gate's page object as a person uses it in the browser preview, and the screenshot helper.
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
