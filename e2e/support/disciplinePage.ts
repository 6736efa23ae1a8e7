// The Discipline page as a person uses it in the browser preview.
import type { Locator, Page } from "playwright-core";

export class DisciplinePage {
  constructor(readonly page: Page) {}

  async open(): Promise<void> {
    await this.page.locator("aside").getByRole("button", { name: "Disiplin", exact: true }).click();
    await this.page.getByRole("heading", { name: "Disiplin", level: 1 }).waitFor();
  }

  tab(name: "My Rules" | "Disiplin Sistem"): Locator {
    return this.page.getByRole("tab", { name, exact: true });
  }

  rows(): Locator {
    return this.page.locator(".rule-edit");
  }

  /** The row numbered as shown, "01" for the first. */
  row(number: string): Locator {
    return this.rows().filter({ has: this.page.locator(".rule-number", { hasText: new RegExp(`^${number}$`) }) });
  }

  numbers(): Promise<string[]> {
    return this.page.locator(".rule-number").allTextContents();
  }

  titles(): Promise<string[]> {
    return this.page.locator(".rule-edit > input").evaluateAll((inputs) => inputs.map((input) => (input as HTMLInputElement).value));
  }

  async addRule(): Promise<void> {
    await this.page.getByRole("button", { name: "Tambah My Rule" }).click();
  }

  async writeRule(number: string, title: string, description: string): Promise<void> {
    await this.page.getByLabel(`Judul rule ${number}`).fill(title);
    await this.page.getByLabel(`Deskripsi rule ${number}`).fill(description);
  }

  async scope(number: string, label: "Aturan Umum" | "Per Gaya Trading" | "Per Saham"): Promise<void> {
    await this.page.getByLabel(`Cakupan rule ${number}`).selectOption({ label });
  }

  styleSelect(number: string): Locator {
    return this.page.getByLabel(`Gaya trading rule ${number}`);
  }

  stockField(number: string): Locator {
    return this.page.getByLabel(`Kode saham rule ${number}`);
  }

  ruleSwitch(number: string): Locator {
    return this.page.getByRole("switch", { name: `Aktifkan rule ${number}` });
  }

  async deleteRule(number: string): Promise<void> {
    await this.page.getByRole("button", { name: `Hapus rule ${number}` }).click();
  }

  disciplineCard(title: string): Locator {
    return this.page.locator(".system-discipline-card").filter({ has: this.page.locator("b", { hasText: title }) });
  }

  parameter(title: string): Locator {
    return this.disciplineCard(title).getByLabel("Parameter");
  }

  mode(title: string): Locator {
    return this.disciplineCard(title).getByLabel("Mode");
  }

  disciplineSwitch(title: string): Locator {
    return this.page.getByRole("switch", { name: `Aktifkan ${title}` });
  }

  /** Clicks the switch's visible track. */
  async toggle(control: Locator): Promise<void> {
    await control.locator("xpath=..").click();
  }
}
