// The shell of the real desktop window driven through WebDriver element
// commands: sidebar pages, buttons, fields and selects found by their texts.
import type { Session } from "./webdriver";
import { elementText, waitFor, waitForElementText } from "./webdriver";

const ELEMENT = "element-6066-11e4-a52e-4f735466cecf";
type ElementRef = Record<string, string>;

// Finds the control inside the label whose own text (without the control's) is the wanted one.
const FIELD_SCRIPT = `const [wanted, scope] = arguments;
  const root = scope ? document.querySelector(scope) : document;
  for (const label of root?.querySelectorAll("label") ?? []) {
    const own = [...label.childNodes].filter((n) => n.nodeType === 3).map((n) => n.textContent).join("").trim();
    if (own === wanted) return label.querySelector("input, select, textarea");
  }
  return null;`;

export class DesktopShell {
  constructor(readonly session: Session) {}

  private async find(what: string, script: string, ...args: unknown[]): Promise<string> {
    const ref = await waitFor(what, async () => (await this.session.execute<ElementRef | null>(script, ...args)) ?? undefined, 20_000);
    const id = ref[ELEMENT];
    if (id === undefined) throw new Error(`${what}: no element reference`);
    return id;
  }

  private button(name: string, scope = "body"): Promise<string> {
    return this.find(
      `button "${name}"`,
      `return [...(document.querySelector(arguments[1])?.querySelectorAll("button") ?? [])]
         .find((b) => !b.disabled && (b.textContent.trim() === arguments[0] || b.getAttribute("aria-label") === arguments[0])) ?? null;`,
      name,
      scope,
    );
  }

  /** A real click on the button with that text or accessible name (inside `scope`). */
  async click(name: string, scope?: string): Promise<void> {
    await this.session.command("POST", `/element/${await this.button(name, scope)}/click`, {});
  }

  /** A sidebar page, waited for by its heading. */
  async navigate(label: string, heading = label): Promise<void> {
    await this.click(label, "aside");
    await this.waitForText("main h1", heading);
  }

  async type(label: string, text: string, scope?: string): Promise<void> {
    const id = await this.find(`field "${label}"`, FIELD_SCRIPT, label, scope ?? null);
    await this.session.typeOver(id, text);
  }

  /** Picks an option by its text with a click on it, as WebDriver selects in a select. */
  async choose(label: string, option: string, scope?: string): Promise<void> {
    const select = await this.find(`select "${label}"`, FIELD_SCRIPT, label, scope ?? null);
    const options = (await this.session.command("POST", `/element/${select}/elements`, { using: "css selector", value: "option" })) as ElementRef[];
    for (const ref of options) {
      const optionId = ref[ELEMENT] ?? "";
      if ((await this.session.command("GET", `/element/${optionId}/text`)) === option) {
        await this.session.command("POST", `/element/${optionId}/click`, {});
        return;
      }
    }
    throw new Error(`no option "${option}" in "${label}"`);
  }

  text(selector: string): Promise<string | null> {
    return elementText(this.session, selector);
  }

  waitForText(selector: string, expected: string | RegExp, timeoutMs?: number): Promise<string> {
    return waitForElementText(this.session, selector, expected, timeoutMs);
  }
}
