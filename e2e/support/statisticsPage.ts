// The Statistics page as a person reads it in the browser preview.
import type { Locator, Page } from "playwright-core";

/** Rupiah amounts carry a no-break space; the tests write a plain one. */
export const plain = (text: string | null | undefined) => (text ?? "").replaceAll("\u00a0", " ").trim();

/** A stat card by its label: its shown value, tone classes and help text. */
export async function readStatCard(within: Locator, label: string): Promise<{ value: string; classes: string; help: string | null }> {
  const card = within.locator(".stat-card").filter({
    has: within.page().locator(".stat-label-row > span:first-child", { hasText: new RegExp(`^${escape(label)}$`) }),
  });
  const hint = card.locator(".stat-help");
  return {
    value: plain(await card.locator("strong").textContent()),
    classes: (await card.getAttribute("class")) ?? "",
    help: (await hint.count()) === 0 ? null : await hint.getAttribute("aria-label"),
  };
}

export class StatisticsPage {
  constructor(readonly page: Page) {}

  async open(): Promise<void> {
    await this.page.locator("aside").getByRole("button", { name: "Statistik", exact: true }).click();
    await this.page.getByRole("heading", { level: 1, name: "Statistik" }).waitFor();
  }

  statCard(label: string, within: Locator = this.page.locator("main")) {
    return readStatCard(within, label);
  }

  card(title: string): Locator {
    return this.page.locator("section.card").filter({ has: this.page.locator(".card-title h3", { hasText: new RegExp(`^${escape(title)}$`) }) });
  }

  /** "Ringkasan Performa" as label -> value. */
  async metrics(): Promise<[string, string][]> {
    const rows = await this.card("Ringkasan Performa").locator(".metric-list > div").evaluateAll((list) =>
      list.map((row) => [row.querySelector("span")?.textContent ?? "", row.querySelector("b")?.textContent ?? ""]),
    );
    return rows.map(([label, value]) => [label ?? "", plain(value)]);
  }

  /** The insight cards: emotion, sample label, sentence and tone class. */
  async insights(): Promise<{ tone: string; heading: string; emotion: string; message: string }[]> {
    return this.card("Insight Utama").locator(".emotion-insight").evaluateAll((cards) =>
      cards.map((card) => ({
        tone: card.className.replace("emotion-insight", "").trim(),
        heading: [...card.querySelectorAll("div > span")].map((span) => span.textContent).join(" | "),
        emotion: card.querySelector("strong")?.textContent ?? "",
        message: (card.querySelector("p")?.textContent ?? "").replaceAll("\u00a0", " "),
      })),
    );
  }

  /** An emotion table's rows, each cell's text with its classes after " ~ ". */
  async emotionRows(phase: "BUY" | "SELL"): Promise<string[][]> {
    const table = this.card(`Performa Emosi ${phase}`);
    return table.locator("tbody tr").evaluateAll((rows) =>
      rows.map((row) =>
        [...row.querySelectorAll("td")].map((cell) => {
          const badge = cell.querySelector(".sample-badge");
          const classes = (badge ?? cell).className;
          return `${(cell.textContent ?? "").replaceAll("\u00a0", " ")} ~ ${classes}`;
        }),
      ),
    );
  }
}

function escape(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
}
