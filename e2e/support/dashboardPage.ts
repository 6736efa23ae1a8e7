// The Dashboard as a person reads it in the browser preview.
import type { Locator, Page } from "playwright-core";

export class DashboardScreen {
  constructor(readonly page: Page) {}

  stat(label: string): Locator {
    return this.page
      .locator(".dashboard-stats .stat-card")
      .filter({ has: this.page.locator(".stat-label-row span").getByText(label, { exact: true }) });
  }

  /** Every figure as [label, value, classes], in order. */
  figures(): Promise<Array<[string, string, string]>> {
    return this.page.locator(".dashboard-stats .stat-card").evaluateAll((cards) =>
      cards.map((card) => [
        card.querySelector(".stat-label-row span")?.textContent ?? "",
        card.querySelector("strong")?.textContent ?? "",
        card.className,
      ]),
    );
  }

  card(title: string): Locator {
    return this.page.locator(".dashboard-grid > .card").filter({ has: this.page.getByRole("heading", { name: title, exact: true }) });
  }

  rules(): Promise<string[]> {
    return this.card("My Rules Hari Ini")
      .locator(".rule-mini")
      .evaluateAll((rows) => rows.map((row) => [...row.querySelectorAll(".rule-number, b, small")].map((part) => part.textContent).join("|")));
  }

  insights(): Locator {
    return this.page.locator(".emotion-insight");
  }

  capsules(): Promise<string[]> {
    return this.page.locator(".equity-capsule").evaluateAll((capsules) => capsules.map((capsule) => `${capsule.className}: ${capsule.textContent}`));
  }

  /** The chart's drawn curve (Recharts' area path). */
  curve(): Locator {
    return this.page.locator(".chart .recharts-area-area");
  }

  /** The first tick of the vertical axis: there once the chart has been drawn. */
  axisTick(): Locator {
    return this.page.locator(".chart .recharts-yAxis-tick-labels .recharts-cartesian-axis-tick-value").first();
  }

  axisTicks(): Promise<string[]> {
    return this.page.locator(".chart .recharts-yAxis-tick-labels .recharts-cartesian-axis-tick-value").allTextContents();
  }

  recentCodes(): Promise<string[]> {
    return this.card("Trade Terbaru").locator(".ticker").allTextContents();
  }
}
