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

/** The journal page's row of the trade with this code (the first one, as the table lists them). */
export function tradeRow(page: Page, code: string): Locator {
  return page.locator("main tbody tr", { has: page.locator(".ticker", { hasText: new RegExp(`^${code}$`) }) }).first();
}

/** A button of a trade's row in the journal table. */
export function rowButton(page: Page, code: string, name: string | RegExp): Locator {
  return tradeRow(page, code).getByRole("button", { name, exact: typeof name === "string" });
}

/** The journal page's card of the open position of this code. */
export function positionCard(page: Page, code: string): Locator {
  return page.locator(".active-position-card", { has: page.locator(".active-position-head b", { hasText: new RegExp(`^${code}$`) }) });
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
    return this.root.getByRole("button", { name: "Tutup dialog", exact: true });
  }

  messages(): Promise<string[]> {
    return this.root.locator(".validation-summary li").allTextContents();
  }

  /** The element's text as shown, one line per line (no blank lines). */
  async text(selector: string): Promise<string> {
    return (await this.root.locator(selector).first().innerText()).replace(/\n+/g, "\n");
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

  feeField(): Locator {
    return this.root.locator(".fee-amount-field input");
  }

  /** The preview's lines as shown: heading, formula, breakdown cells, note. */
  previewLines(): Promise<string[]> {
    return this.preview()
      .locator(".pnl-preview-heading, .pnl-formula, .pnl-breakdown > div, small")
      .evaluateAll((nodes) => nodes.map((node) => (node as HTMLElement).innerText.replace(/[ \t\r\n]+/g, " ").trim())); // keeps the no-break spaces
  }

  async fillDecision(emotion = "Optimis", market = "Sideways", reason = "Target tercapai."): Promise<void> {
    await this.field(/^Emosi saat menjual/).selectOption(emotion);
    await this.field("Kondisi pasar saat menjual *").selectOption(market);
    await this.field("Alasan menjual *").fill(reason);
  }
}
