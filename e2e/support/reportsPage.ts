// The Reports page as a person uses it in the browser preview: the nine
// filter fields, the three cards, the trade table and the two exports.
import type { Download, Locator, Page } from "playwright-core";
import { readStatCard } from "./statisticsPage";

type DateField = "Dari" | "Sampai";
type TextField = "Kode" | "Strategi lama";
type SelectField = "Status" | "Gaya" | "Setup" | "Emosi" | "Status DES";

/** The panel's fields in their order; `labels()` checks the order itself. */
const FIELDS: readonly string[] = ["Dari", "Sampai", "Kode", "Status", "Gaya", "Setup", "Strategi lama", "Emosi", "Status DES"];

export class ReportsPage {
  constructor(readonly page: Page) {}

  async open(): Promise<void> {
    await this.page.locator("aside").getByRole("button", { name: "Laporan", exact: true }).click();
    await this.page.getByRole("heading", { level: 1, name: "Laporan" }).waitFor();
  }

  field(label: DateField | TextField | SelectField): Locator {
    return this.page.locator(".filters > label").nth(FIELDS.indexOf(label)).locator("input, select");
  }

  /** The fields' labels in their order. */
  async labels(): Promise<string[]> {
    return this.page.locator(".filters > label").evaluateAll((labels) => labels.map((label) => label.firstChild?.textContent ?? ""));
  }

  async type(label: DateField | TextField, value: string): Promise<void> {
    await this.field(label).fill(value);
  }

  async choose(label: SelectField, option: string): Promise<void> {
    await this.field(label).selectOption({ label: option });
  }

  /** The tickers of the table's drawn rows, in order. */
  async codes(): Promise<string[]> {
    if ((await this.page.locator(".trade-table").count()) === 0) return [];
    return this.page.locator(".trade-table tbody tr:not(.virtual-spacer) .ticker").allTextContents();
  }

  card(label: "Hasil Filter" | "Net P&L" | "Win Rate") {
    return readStatCard(this.page.locator(".stats-grid.compact"), label);
  }

  csvButton(): Locator {
    return this.page.locator(".page-header .button-row button").first();
  }

  pdfButton(): Locator {
    return this.page.locator(".page-header .button-row button").nth(1);
  }

  async downloadCsv(): Promise<Download> {
    const download = this.page.waitForEvent("download");
    await this.csvButton().click();
    return download;
  }

  async downloadPdf(): Promise<Download> {
    const download = this.page.waitForEvent("download");
    await this.pdfButton().click();
    return download;
  }
}
