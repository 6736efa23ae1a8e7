// The Settings page as a person uses it in the browser preview.
import type { Download, Locator, Page } from "playwright-core";

export class SettingsPage {
  constructor(readonly page: Page) {}

  async open(): Promise<void> {
    await this.page.locator("aside").getByRole("button", { name: "Pengaturan", exact: true }).click();
    await this.page.getByRole("heading", { name: "Pengaturan", level: 1 }).waitFor();
  }

  dialog(title: string): Locator {
    return this.page.getByRole("dialog", { name: title });
  }

  async answer(title: string, button: string): Promise<void> {
    await this.dialog(title).getByRole("button", { name: button, exact: true }).click();
  }

  // ---- accounts
  accountsCard(): Locator {
    return this.page.locator("section").filter({ has: this.page.getByRole("heading", { name: "Akun Trading" }) });
  }

  accountCards(): Locator {
    return this.page.locator(".account-card");
  }

  account(name: string): Locator {
    return this.page.getByRole("article", { name, exact: true });
  }

  accountNames(): Promise<string[]> {
    return this.page.locator(".account-card-head b").allTextContents();
  }

  accountStatus(name: string): Promise<string | null> {
    return this.account(name).locator(".account-card-head small").textContent();
  }

  async addAccount(): Promise<void> {
    await this.page.getByRole("button", { name: "Tambah Akun" }).click();
  }

  field(account: string, label: string): Locator {
    return this.account(account).getByLabel(label);
  }

  async makeDefault(account: string): Promise<void> {
    await this.account(account).getByRole("button", { name: "Default", exact: true }).click();
  }

  removeButton(account: string): Locator {
    return this.account(account).locator(".account-remove-btn");
  }

  async toggleActive(account: string): Promise<void> {
    await this.account(account).locator(".account-switch").click();
  }

  // ---- switches
  settingSwitch(label: "Aktifkan mode Syariah" | "Peringatan Non-Syariah" | "Emosi wajib diisi"): Locator {
    return this.page.getByRole("switch", { name: label });
  }

  async toggleSetting(label: "Aktifkan mode Syariah" | "Peringatan Non-Syariah" | "Emosi wajib diisi"): Promise<void> {
    await this.settingSwitch(label).locator("xpath=..").click();
  }

  // ---- stock master
  stockCard(): Locator {
    return this.page.locator(".stock-master-card");
  }

  /** The six summary boxes of the active snapshot (or of the preview) as label -> value. */
  async boxes(scope: Locator): Promise<Record<string, string>> {
    return scope.locator(":scope > .stock-master-summary > div").evaluateAll((boxes) =>
      Object.fromEntries(boxes.map((box) => [box.firstChild?.textContent ?? "", box.querySelector("b")?.textContent ?? ""])),
    );
  }

  preview(): Locator {
    return this.page.locator(".import-preview");
  }

  importError(): Locator {
    return this.stockCard().locator(".validation-summary");
  }

  /** Chooses a file in the picker that "Impor CSV" opens. */
  async importCsv(file: { name: string; mimeType: string; buffer: Buffer }): Promise<void> {
    const chooser = this.page.waitForEvent("filechooser");
    await this.page.getByRole("button", { name: "Impor CSV" }).click();
    await (await chooser).setFiles(file);
  }

  async downloadTemplate(): Promise<Download> {
    const download = this.page.waitForEvent("download");
    await this.page.getByRole("button", { name: "Unduh Template CSV" }).click();
    return download;
  }

  // ---- backup
  async backup(): Promise<Download> {
    const download = this.page.waitForEvent("download");
    await this.page.getByRole("button", { name: "Buat Backup" }).click();
    return download;
  }
}
