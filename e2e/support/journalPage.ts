// The trade journal page as a person uses it in the browser preview.
import type { Locator, Page } from "playwright-core";

export class JournalScreen {
  constructor(readonly page: Page) {}

  search(): Locator {
    return this.page.getByPlaceholder("Cari saham, gaya, atau setup...");
  }

  statusButton(label: "ALL" | "OPEN" | "CLOSED"): Locator {
    return this.page.locator(".segmented").getByRole("button", { name: label, exact: true });
  }

  note(): Locator {
    return this.page.locator(".journal-filter-note");
  }

  table(): Locator {
    return this.page.locator("main .card .trade-table");
  }

  emptyTable(): Locator {
    return this.page.locator("main > .card .empty");
  }

  /** The rows drawn now (a long journal draws only those near the view). */
  rows(): Locator {
    return this.table().locator("tbody tr:not(.virtual-spacer)");
  }

  /** The codes of the drawn rows, top to bottom. */
  codes(): Promise<string[]> {
    return this.rows().locator(".ticker").allTextContents();
  }

  row(index: number): Locator {
    return this.rows().nth(index);
  }

  /** The texts of a row's nine labelled cells (the actions have `actionLabels`). */
  async cells(index: number): Promise<string[]> {
    return (await this.row(index).locator("td").allTextContents()).slice(0, 9);
  }

  actionLabels(index: number): Promise<string[]> {
    return this.row(index)
      .locator(".row-actions button")
      .evaluateAll((buttons) => buttons.map((button) => button.textContent?.trim() || button.getAttribute("title") || ""));
  }

  positionCards(): Locator {
    return this.page.locator(".active-position-card");
  }

  positionCard(code: string, account: string): Locator {
    return this.positionCards().filter({ hasText: account }).filter({ has: this.page.locator(".active-position-head b", { hasText: code }) });
  }
}
