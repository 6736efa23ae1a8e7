// The Help page as a person uses it in the browser preview.
import type { Locator, Page } from "playwright-core";

export class HelpPage {
  constructor(readonly page: Page) {}

  async open(): Promise<void> {
    await this.page.locator("aside").getByRole("button", { name: "Bantuan", exact: true }).click();
    await this.page.getByRole("heading", { name: "Bantuan", level: 1 }).waitFor();
  }

  banner(): Locator {
    return this.page.locator(".help-hero");
  }

  async bannerHighlighted(): Promise<boolean> {
    return ((await this.banner().getAttribute("class")) ?? "").includes("onboarding-highlight");
  }

  section(number: string): Locator {
    return this.page.locator(`#help-${number}`);
  }

  /** Numbers of the open step sections. */
  openSections(): Promise<string[]> {
    return this.page.locator(".help-section[open] .help-number").allTextContents();
  }

  async toggleSection(number: string): Promise<void> {
    await this.section(number).locator("summary").click();
  }

  questions(): Locator {
    return this.page.locator(".help-faq details");
  }

  question(text: string): Locator {
    return this.questions().filter({ has: this.page.locator("summary", { hasText: text }) });
  }

  tocLinks(): Locator {
    return this.page.locator(".help-toc a");
  }
}
