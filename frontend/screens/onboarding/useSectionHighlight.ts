// The target section of the first-run dialog: scrolled into view and outlined
// for a while when the page is shown with a focus counter other than 0, and
// each time the counter changes to such a value while it is shown. The shell
// never resets the counter, so once the dialog has sent the user to the page,
// every later visit outlines the section again.
import { useEffect, useRef, useState } from "react";

export const SECTION_HIGHLIGHT_MS = 4200;

export function useSectionHighlight<T extends HTMLElement>(token: number) {
  const ref = useRef<T>(null);
  const [highlighted, setHighlighted] = useState(false);

  useEffect(() => {
    if (token === 0) return;
    ref.current?.scrollIntoView({ behavior: "smooth", block: "start" });
    setHighlighted(true);
    // A newer counter or leaving the page cancels the pending removal.
    const timer = setTimeout(() => setHighlighted(false), SECTION_HIGHLIGHT_MS);
    return () => clearTimeout(timer);
  }, [token]);

  return { ref, className: highlighted ? "onboarding-focus-target onboarding-highlight" : "onboarding-focus-target" };
}
