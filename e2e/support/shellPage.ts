// The shell's page object as a person uses it in the browser preview.
import type { Page } from "playwright-core";

export class ShellPage {
  constructor(readonly page: Page) {}

  sidebar() {
    return this.page.locator("aside");
  }

  async waitForShell(): Promise<void> {
    await this.page.locator(".app-shell").waitFor();
  }

  /** Waits for the save toast of a change: "Perubahan tersimpan". */
  async waitForSaved(): Promise<void> {
    await this.page.locator(".save-toast.saved").waitFor();
  }

  /**
   * Waits until the page has run the work already queued: promise chains,
   * the renders they start, storage writes. Used before checking that
   * something did not appear; the message channel is not under the test clock.
   */
  async settled(): Promise<void> {
    await this.page.evaluate(async () => {
      for (let round = 0; round < 3; round += 1) {
        await new Promise<void>((resolve) => {
          const channel = new MessageChannel();
          channel.port1.onmessage = () => resolve();
          channel.port2.postMessage(null);
        });
      }
    });
  }

  async navigate(label: string): Promise<void> {
    await this.sidebar().getByRole("button", { name: label, exact: true }).click();
  }

  async lock(): Promise<void> {
    await this.page.getByRole("button", { name: "Kunci jurnal" }).click();
  }

  onboarding() {
    return this.page.getByRole("dialog", { name: "Selamat datang di Corvinalis" });
  }

  dialog() {
    return this.page.locator(".app-dialog:not(.onboarding-dialog)");
  }

  /** The journal as the browser preview stored it. */
  async storedJournal(): Promise<{ settings: Record<string, unknown> } | null> {
    return this.page.evaluate(() => {
      const text = localStorage.getItem("corvinalis_browser_preview_v1");
      return text === null ? null : JSON.parse(text);
    });
  }
}
