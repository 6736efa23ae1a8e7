// The Trading Plan page and its editor as a person uses them in the browser preview.
import type { Locator, Page } from "playwright-core";

export class PlansPage {
  constructor(readonly page: Page) {}

  async open(): Promise<void> {
    await this.page.locator("aside").getByRole("button", { name: "Trading Plan", exact: true }).click();
    await this.page.getByRole("heading", { level: 1, name: "Trading Plan" }).waitFor();
  }

  cards(): Locator {
    return this.page.locator(".plan-card");
  }

  card(code: string): Locator {
    return this.page.getByRole("article", { name: `Trading Plan ${code}`, exact: true });
  }

  status(code: string): Locator {
    return this.card(code).locator(".plan-status");
  }

  /** The labels of a card's buttons, in order (the delete button by its name). */
  async actions(code: string): Promise<string[]> {
    const buttons = this.card(code).locator(".plan-actions button");
    return (await buttons.evaluateAll((list) => list.map((b) => b.getAttribute("aria-label") ?? b.textContent ?? ""))).map((t) => t.trim());
  }

  async cardLevel(code: string, caption: "Entry" | "SL" | "TP1" | "Lot"): Promise<string> {
    const cell = this.card(code).locator(".plan-levels > div").filter({ hasText: new RegExp(`^${caption} `) });
    return (await cell.locator("b").textContent()) ?? "";
  }

  async newPlan(): Promise<PlanEditor> {
    await this.page.getByRole("button", { name: "Plan Baru" }).click();
    return this.editor();
  }

  async edit(code: string): Promise<PlanEditor> {
    await this.card(code).getByRole("button", { name: "Edit" }).click();
    return this.editor();
  }

  async editor(): Promise<PlanEditor> {
    const editor = new PlanEditor(this.page.locator(".plan-modal"));
    await editor.root.waitFor();
    return editor;
  }

  /** "Batalkan" and the reason prompt; null leaves the prompt open for the caller. */
  async cancel(code: string, reason: string | null): Promise<Locator> {
    await this.card(code).getByRole("button", { name: "Batalkan", exact: true }).click();
    const prompt = this.page.getByRole("dialog", { name: "Batalkan Trading Plan" });
    await prompt.waitFor();
    if (reason !== null) {
      await prompt.getByLabel("Alasan pembatalan").fill(reason);
      await prompt.getByRole("button", { name: "Batalkan Plan" }).click();
      await prompt.waitFor({ state: "detached" });
    }
    return prompt;
  }

  async remove(code: string): Promise<void> {
    await this.card(code).getByRole("button", { name: `Hapus plan ${code}` }).click();
    const confirm = this.page.getByRole("dialog", { name: "Hapus Trading Plan" });
    await confirm.getByRole("button", { name: "Hapus", exact: true }).click();
    await confirm.waitFor({ state: "detached" });
  }
}

export class PlanEditor {
  constructor(readonly root: Locator) {}

  title(): Locator {
    return this.root.locator("#plan-editor-title");
  }

  /** The stock picker's field (its label also holds the suggestions). */
  stock(): Locator {
    return this.root.locator(".stock-autocomplete input");
  }

  field(label: string): Locator {
    // Not exact: a select's name also holds its chosen option.
    return this.root.getByLabel(label);
  }

  async fill(values: Record<string, string>): Promise<void> {
    for (const [label, value] of Object.entries(values)) await this.field(label).fill(value);
  }

  async choose(values: Record<string, string>): Promise<void> {
    for (const [label, value] of Object.entries(values)) await this.field(label).selectOption({ label: value });
  }

  /** The sizing panel as label -> shown value, in its order. */
  async sizing(): Promise<[string, string][]> {
    return this.root.locator(".sizing-grid > div").evaluateAll((cells) =>
      cells.map((cell) => [cell.querySelector("small")?.textContent ?? "", cell.querySelector("b")?.textContent ?? ""]),
    ) as Promise<[string, string][]>;
  }

  warning(): Locator {
    return this.root.locator("p.warning");
  }

  async readyMessages(): Promise<string[]> {
    return this.root.locator(".validation-summary > div").allTextContents();
  }

  async saveDraft(): Promise<void> {
    await this.root.getByRole("button", { name: "Simpan Draft" }).click();
    await this.root.waitFor({ state: "detached" });
  }

  async markReady(): Promise<void> {
    await this.root.getByRole("button", { name: "Tandai Ready" }).click();
  }
}
