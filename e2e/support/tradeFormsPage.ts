// Page objects for the trade modals (BUY form, SELL forms, SELL history,
// evaluation) as a person uses them in the browser preview.
import type { Locator, Page } from "playwright-core";
import type { JournalDocument } from "../../frontend/logic/types";
import { GatePage } from "./gatePage";
import { ShellPage } from "./shellPage";

const PIN = "24681357";
const JOURNAL_KEY = "corvinalis_browser_preview_v1";

/** Creates the PIN on a fresh profile whose journal is `journal`, and waits for the shell. */
export async function openSeededShell(page: Page, url: string, journal: JournalDocument): Promise<ShellPage> {
  await page.goto(url);
  await page.evaluate(([key, text]) => localStorage.setItem(key, text), [JOURNAL_KEY, JSON.stringify(journal)] as const);
  const gate = new GatePage(page);
  await gate.createPin(PIN);
  await gate.keepRecoveryKey();
  const shell = new ShellPage(page);
  await shell.waitForShell();
  return shell;
}

/** The journal as the browser preview stored it last. */
export async function storedJournal(page: Page): Promise<JournalDocument> {
  return page.evaluate((key) => JSON.parse(localStorage.getItem(key) ?? "null"), JOURNAL_KEY);
}

/** One open trade modal, found by its title. */
export class TradeModal {
  readonly root: Locator;

  constructor(readonly page: Page, title: string | RegExp) {
    this.root = page.getByRole("dialog", { name: title });
  }

  field(label: string | RegExp): Locator {
    return this.root.getByLabel(label);
  }

  button(name: string | RegExp): Locator {
    return this.root.getByRole("button", { name, exact: typeof name === "string" });
  }

  close(): Locator {
    return this.root.getByRole("button", { name: "Tutup", exact: true }).first();
  }

  messages(): Promise<string[]> {
    return this.root.locator(".validation-summary li").allTextContents();
  }

  text(selector: string): Promise<string> {
    return this.root.locator(selector).innerText();
  }

  /** The caption and value of each summary cell. */
  summary(): Promise<string[]> {
    return this.root.locator(".position-summary > div").evaluateAll((cells) => cells.map((cell) => (cell as HTMLElement).innerText.replace(/\n+/g, " | ")));
  }
}

export class BuyForm extends TradeModal {
  stockField(): Locator {
    return this.root.getByPlaceholder("Ketik kode atau nama perusahaan...");
  }

  suggestions(): Promise<string[]> {
    return this.root.locator(".stock-results button").evaluateAll((buttons) => buttons.map((button) => (button as HTMLElement).innerText.replace(/\s+/g, " ")));
  }

  async pick(code: string): Promise<void> {
    await this.root.locator(".stock-results button", { hasText: code }).click();
  }

  feeField(): Locator {
    return this.root.locator(".fee-amount-field input");
  }

  feeHint(): Promise<string> {
    return this.root.locator(".fee-amount-field small").innerText();
  }

  warnings(): Promise<string[]> {
    return this.root.locator(".discipline-warning-panel > div").allTextContents();
  }

  rules(): Promise<string[]> {
    return this.root.locator(".trade-rule-reminder > div").allTextContents();
  }

  shariaWarning(): Locator {
    return this.root.locator(".warning");
  }

  /** The decision fields a valid BUY needs. */
  async fillDecision(emotion = "Tenang", market = "Uptrend kuat", thesis = "Breakout dengan volume."): Promise<void> {
    await this.field(/^Emosi saat membeli/).selectOption(emotion);
    await this.field("Kondisi market saat membeli *").selectOption(market);
    await this.field("Alasan membeli / thesis *").fill(thesis);
  }

  save(): Promise<void> {
    return this.button("Simpan Trade").click();
  }
}

export class SellModal extends TradeModal {
  saveButton(): Locator {
    return this.root.locator("footer button[type=submit]");
  }

  preview(): Locator {
    return this.root.locator(".pnl-preview");
  }

  async fillDecision(emotion = "Optimis", market = "Sideways", reason = "Target tercapai."): Promise<void> {
    await this.field(/^Emosi saat menjual/).selectOption(emotion);
    await this.field("Kondisi pasar saat menjual *").selectOption(market);
    await this.field("Alasan menjual *").fill(reason);
  }
}
