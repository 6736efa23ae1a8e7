// The journal screens of the real desktop window driven through WebDriver
// element commands: real clicks and key presses into the trade forms and the
// trade table.
import type { Session } from "./webdriver";
import { waitFor } from "./webdriver";

// The W3C web element identifier.
const ELEMENT = "element-6066-11e4-a52e-4f735466cecf";
type ElementRef = Record<string, string>;

export class DesktopJournal {
  constructor(readonly session: Session) {}

  /** The input, select or text area inside the open modal's label whose own text is `label`. */
  private control(label: string): Promise<ElementRef> {
    return waitFor(`field "${label}"`, async () =>
      (await this.session.execute<ElementRef | null>(
        `const wanted = arguments[0];
         for (const label of document.querySelectorAll(".modal label")) {
           const own = [...label.childNodes].filter((n) => n.nodeType === 3).map((n) => n.textContent).join("").trim();
           if (own === wanted) return label.querySelector("input, select, textarea");
         }
         return null;`,
        label,
      )) ?? undefined,
    );
  }

  async type(label: string, text: string): Promise<void> {
    const id = (await this.control(label))[ELEMENT];
    await this.session.typeOver(id, text);
  }

  /** Picks the option shown as `option` in the select labelled `label`, with a click as a person would. */
  async choose(label: string, option: string): Promise<void> {
    const select = await this.control(label);
    const ref = await this.session.execute<ElementRef | null>(
      `return [...arguments[0].options].find((o) => o.textContent.trim() === arguments[1]) ?? null;`,
      select,
      option,
    );
    if (ref === null) throw new Error(`no option "${option}" in "${label}"`);
    await this.session.command("POST", `/element/${ref[ELEMENT]}/click`, {});
    await waitFor(`"${option}" chosen`, async () =>
      (await this.session.execute<string>("return arguments[0].selectedOptions[0]?.textContent ?? '';", select)) === option ? true : undefined,
    );
  }

  /** A real click on the button named `name` in the first element that `scope` selects and whose text has `within`. */
  async clickIn(scope: string, within: string, name: string): Promise<void> {
    const ref = await waitFor(`"${name}" in ${scope} with ${within}`, async () =>
      (await this.session.execute<ElementRef | null>(
        `const [scope, within, name] = arguments;
         const box = [...document.querySelectorAll(scope)].find((node) => node.textContent.includes(within));
         return box ? [...box.querySelectorAll("button")].find((button) => button.textContent.trim() === name) ?? null : null;`,
        scope,
        within,
        name,
      )) ?? undefined,
    );
    await this.session.command("POST", `/element/${ref[ELEMENT]}/click`, {});
  }

  async waitForModalClosed(): Promise<void> {
    try {
      await waitFor("the modal closed", async () =>
        (await this.session.execute<boolean>("return document.querySelector('.modal') === null;")) ? true : undefined,
      );
    } catch (error) {
      // What the person would see instead: the modal's title and the messages that keep it open.
      const shown = await this.session
        .execute<string>(
          `const modal = document.querySelector(".modal");
           return modal ? [modal.querySelector("h2")?.textContent, modal.querySelector(".validation-summary")?.textContent].filter(Boolean).join(": ") : "";`,
        )
        .catch(() => "");
      throw shown ? new Error(`${(error as Error).message}; still open: ${shown}`) : error;
    }
  }

  /** The texts of the journal table's rows, each as its cells' texts. */
  rows(): Promise<string[][]> {
    return this.session.execute<string[][]>(
      `return [...document.querySelectorAll("main .trade-table tbody tr:not(.virtual-spacer)")]
         .map((row) => [...row.querySelectorAll("td")].map((cell) => cell.textContent));`,
    );
  }
}
