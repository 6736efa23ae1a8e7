// Keeps the keyboard inside the topmost modal dialog, whoever draws it: every
// element with role "dialog" and aria-modal "true" takes focus when it appears
// (its text field if it has one, else its first button), Tab and Shift+Tab
// cycle inside it, focus cannot reach the page behind it, and it goes back to
// where it was when the dialog is removed. Installed once at the page's root,
// so the screens' own modals need nothing but the ARIA attributes.

const MODAL = '[role="dialog"][aria-modal="true"]';
const FOCUSABLE = [
  "a[href]",
  "button:not([disabled])",
  'input:not([disabled]):not([type="hidden"])',
  "select:not([disabled])",
  "textarea:not([disabled])",
  '[tabindex]:not([tabindex="-1"])',
].join(",");
const TEXT_FIELD = 'input:not([disabled]):not([type="checkbox"]):not([type="radio"]):not([type="hidden"]), textarea:not([disabled])';

function focusablesOf(root: ParentNode): HTMLElement[] {
  return Array.from(root.querySelectorAll<HTMLElement>(FOCUSABLE)).filter((element) => element.closest("[hidden]") === null);
}

/** Where focus goes in a dialog that has just appeared. */
function firstTarget(modal: Element): HTMLElement | null {
  return (
    modal.querySelector<HTMLElement>(TEXT_FIELD) ??
    modal.querySelector<HTMLElement>("button:not([disabled])") ??
    focusablesOf(modal)[0] ??
    null
  );
}

/** The modal that lies above the others: the last in document order. */
function topModal(doc: Document): Element | null {
  const open = doc.querySelectorAll(MODAL);
  return open.length === 0 ? null : open[open.length - 1]!;
}

function focusElement(element: HTMLElement | null): void {
  element?.focus({ preventScroll: true });
}

/** The element that has focus, or null when it is the body (nothing chosen). */
function focused(doc: Document): HTMLElement | null {
  const active = doc.activeElement;
  return active instanceof HTMLElement && active !== doc.body ? active : null;
}

/** Starts watching `doc`; returns the function that stops it. */
export function watchModalFocus(doc: Document): () => void {
  let open: Element[] = [];
  // Per open modal: what had focus just before it appeared.
  const returnTo = new Map<Element, HTMLElement | null>();
  // What took focus lately, newest last; null where focus left for nothing. A modal that focuses
  // its own field as it appears (autoFocus) does so before this watcher sees it appear, so the
  // element it took focus from is found here.
  const recent: (HTMLElement | null)[] = [];
  const remember = (element: HTMLElement | null) => {
    recent.push(element);
    if (recent.length > 16) recent.shift();
  };

  /** What had focus before the modals in `added` appeared. */
  const focusedBefore = (added: Element[]): HTMLElement | null => {
    const inside = (element: HTMLElement) => added.some((modal) => modal.contains(element));
    const current = focused(doc);
    if (current === null || !inside(current)) return current;
    for (let index = recent.length - 1; index >= 0; index -= 1) {
      const element = recent[index] ?? null;
      if (element === null) return null;
      if (!inside(element)) return element;
    }
    return null;
  };

  const sync = () => {
    const now = Array.from(doc.querySelectorAll(MODAL));
    const closed = open.filter((modal) => !now.includes(modal));
    const added = now.filter((modal) => !open.includes(modal));
    open = now;
    if (closed.length === 0 && added.length === 0) return;

    // The oldest closed modal knows where focus was before this run of dialogs.
    let restore: HTMLElement | null = null;
    for (const modal of closed) {
      restore ??= returnTo.get(modal) ?? null;
      returnTo.delete(modal);
    }
    const before = added.length > 0 ? focusedBefore(added) : null;
    for (const modal of added) returnTo.set(modal, before !== null && before.isConnected ? before : restore);

    const top = topModal(doc);
    if (added.length > 0 && top !== null) {
      if (!top.contains(doc.activeElement)) focusElement(firstTarget(top));
      return;
    }
    if (top !== null) {
      if (!top.contains(doc.activeElement)) focusElement(restore !== null && top.contains(restore) ? restore : firstTarget(top));
      return;
    }
    // The element focused before the dialog may have gone with the screen it was on (a lock):
    // the screen now shown gets its first field instead. When nothing had focus (a pointer
    // press on a button that does not take focus, as in WebKit), nothing gets it: a field
    // the user never chose would take their next keys.
    if (restore === null) return;
    if (restore.isConnected) focusElement(restore);
    else if (focused(doc) === null) focusElement(doc.querySelector<HTMLElement>(TEXT_FIELD) ?? focusablesOf(doc)[0] ?? null);
  };

  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key !== "Tab") return;
    const top = topModal(doc);
    if (top === null) return;
    const list = focusablesOf(top);
    const first = list[0];
    const last = list[list.length - 1];
    if (first === undefined || last === undefined) {
      event.preventDefault();
      return;
    }
    const index = list.indexOf(doc.activeElement as HTMLElement);
    if (event.shiftKey && index <= 0) {
      event.preventDefault();
      focusElement(last);
    } else if (!event.shiftKey && (index === -1 || index === list.length - 1)) {
      event.preventDefault();
      focusElement(first);
    }
  };

  // Focus sent behind the dialog (a click, a screen's autofocus) comes back into it.
  const onFocusIn = (event: FocusEvent) => {
    if (event.target instanceof HTMLElement) remember(event.target);
    const top = topModal(doc);
    if (top === null || !(event.target instanceof Node) || top.contains(event.target)) return;
    focusElement(firstTarget(top));
  };

  const onFocusOut = (event: FocusEvent) => {
    if (event.relatedTarget === null) remember(null);
  };

  const observer = new MutationObserver(sync);
  observer.observe(doc.body, { childList: true, subtree: true });
  doc.addEventListener("keydown", onKeyDown, true);
  doc.addEventListener("focusin", onFocusIn, true);
  doc.addEventListener("focusout", onFocusOut, true);
  sync();
  return () => {
    observer.disconnect();
    doc.removeEventListener("keydown", onKeyDown, true);
    doc.removeEventListener("focusin", onFocusIn, true);
    doc.removeEventListener("focusout", onFocusOut, true);
  };
}
