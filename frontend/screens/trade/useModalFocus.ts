// A modal form holds the keyboard while it is open: it takes focus when it
// opens, keeps Tab and Shift+Tab inside, and gives focus back when it closes.
import { useEffect, useRef, type KeyboardEvent, type RefObject } from "react";

const FOCUSABLE =
  'a[href], button:not([disabled]), input:not([disabled]):not([type="hidden"]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

function focusables(container: HTMLElement): HTMLElement[] {
  return [...container.querySelectorAll<HTMLElement>(FOCUSABLE)].filter((element) => element.tabIndex >= 0);
}

/**
 * Focus goes first to the element marked `data-autofocus`, else to the first
 * field (input, select or text area), else to the first focusable element.
 */
export function useModalFocus<T extends HTMLElement>(): { ref: RefObject<T>; onKeyDown(event: KeyboardEvent): void } {
  const ref = useRef<T>(null);

  useEffect(() => {
    const container = ref.current;
    const before = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    if (container) {
      const first =
        container.querySelector<HTMLElement>("[data-autofocus]") ??
        focusables(container).find((element) => element.matches("input, select, textarea")) ??
        focusables(container)[0] ??
        container;
      first.focus();
    }
    return () => {
      // Back to where the user was, unless that element is gone or something else took focus meanwhile.
      if (before?.isConnected && (document.activeElement === document.body || container?.contains(document.activeElement))) {
        before.focus();
      }
    };
  }, []);

  const onKeyDown = (event: KeyboardEvent) => {
    const container = ref.current;
    if (event.key !== "Tab" || !container) return;
    const list = focusables(container);
    const first = list[0];
    const last = list[list.length - 1];
    if (!first || !last) return;
    const active = document.activeElement;
    if (event.shiftKey && (active === first || !container.contains(active))) {
      event.preventDefault();
      last.focus();
    } else if (!event.shiftKey && (active === last || !container.contains(active))) {
      event.preventDefault();
      first.focus();
    }
  };

  return { ref: ref as RefObject<T>, onKeyDown };
}
