// Page objects for the gate and the shell of the real desktop window, driven
// through WebDriver element commands (real clicks and key presses).
import { invoke } from "./bridge";
import type { Session } from "./webdriver";
import { elementText, waitFor, waitForElementText } from "./webdriver";

// The W3C web element identifier.
const ELEMENT = "element-6066-11e4-a52e-4f735466cecf";
type ElementRef = Record<string, string>;

const elementId = (ref: ElementRef) => ref[ELEMENT];

export class DesktopGate {
  constructor(readonly session: Session) {}

  /** The input inside the label whose own text is `label`. */
  private async field(label: string): Promise<ElementRef> {
    return waitFor(`field "${label}"`, async () =>
      (await this.session.execute<ElementRef | null>(
        `const wanted = arguments[0];
         for (const label of document.querySelectorAll("label")) {
           const own = [...label.childNodes].filter((n) => n.nodeType === 3).map((n) => n.textContent).join("").trim();
           if (own === wanted) return label.querySelector("input");
         }
         return null;`,
        label,
      )) ?? undefined,
    );
  }

  /** The button with that text once it can be pressed: a click on a disabled one would do nothing. */
  private async button(name: string): Promise<ElementRef> {
    return waitFor(`button "${name}" enabled`, async () =>
      (await this.session.execute<ElementRef | null>(
        `return [...document.querySelectorAll("button")].find((b) => !b.disabled && b.textContent.trim() === arguments[0]) ?? null;`,
        name,
      )) ?? undefined,
    );
  }

  async type(label: string, text: string): Promise<void> {
    // Found afresh on each try: right after a screen change the driver may still hold the old node.
    await waitFor(`typing into "${label}"`, async () => {
      const id = elementId(await this.field(label));
      await this.session.typeOver(id, text);
      return true;
    });
  }

  async value(label: string): Promise<string> {
    const id = elementId(await this.field(label));
    return (await this.session.command("GET", `/element/${id}/property/value`)) as string;
  }

  async pressEnter(label: string): Promise<void> {
    const id = elementId(await this.field(label));
    await this.session.command("POST", `/element/${id}/value`, { text: "\uE007" });
  }

  async click(name: string): Promise<void> {
    await this.session.command("POST", `/element/${elementId(await this.button(name))}/click`, {});
  }

  async isDisabled(name: string): Promise<boolean> {
    return this.session.execute<boolean>(
      `return [...document.querySelectorAll("button")].find((b) => b.textContent.trim() === arguments[0]).disabled;`,
      name,
    );
  }

  async tick(label: string): Promise<void> {
    await this.session.command("POST", `/element/${elementId(await this.field(label))}/click`, {});
  }

  /** Waits until the page has run the work already queued (see ShellPage.settled), before checking an absence. */
  async settled(): Promise<void> {
    await this.session.executeAsync(
      `const done = arguments[arguments.length - 1];
       let rounds = 0;
       const channel = new MessageChannel();
       channel.port1.onmessage = () => (++rounds === 3 ? done(null) : channel.port2.postMessage(null));
       channel.port2.postMessage(null);`,
    );
  }

  text(selector: string): Promise<string | null> {
    return elementText(this.session, selector);
  }

  /** Waits until the element matching `selector` shows exactly `expected`. */
  waitForText(selector: string, expected: string | RegExp, timeoutMs?: number): Promise<string> {
    return waitForElementText(this.session, selector, expected, timeoutMs);
  }

  heading(expected: string): Promise<string> {
    return this.waitForText("h1", expected);
  }

  /** A new user's first start: creates the PIN, keeps the recovery key (answered) and puts the first-run dialog away for good. */
  async firstStart(pin: string): Promise<string> {
    await this.heading("Buat PIN Corvinalis");
    await this.type("PIN 8-12 digit", pin);
    await this.type("Konfirmasi PIN", pin);
    await this.click("Buat PIN & Enkripsi");
    const key = await this.waitForText(".recovery-code", /\S{16,}/, 60_000);
    await this.tick("Saya sudah menyimpan recovery key di tempat yang aman.");
    await this.click("Masuk ke Corvinalis");
    await this.waitForShell();
    await this.waitForText("#onboarding-title", "Selamat datang di Corvinalis");
    await this.tick("Jangan tampilkan lagi");
    await this.click("Nanti");
    return key;
  }

  /** Stores `journal` through the page's own bridge, then locks and unlocks so the shell loads it. */
  async reopenWith(journal: unknown, pin: string): Promise<void> {
    const saved = await invoke(this.session, "save_app_data", { data: journal });
    if (!saved.ok) throw new Error(`the journal was not stored: ${String(saved.error)}`);
    await this.click("Kunci jurnal");
    await this.heading("Selamat datang kembali");
    await this.type("PIN", pin);
    await this.click("Buka Jurnal");
    await this.waitForShell();
  }

  async waitForShell(): Promise<void> {
    await waitFor("the shell", async () => ((await this.text(".app-shell")) !== null ? true : undefined), 20_000);
  }
}
