// The target section of the first-run dialog: scrolled into view and outlined
// for a while each time the page's focus counter changes to a value other than 0.
import { useEffect, useRef, useState } from "react";

export const SECTION_HIGHLIGHT_MS = 4200;

export function useSectionHighlight<T extends HTMLElement>(token: number) {
  const ref = useRef<T>(null);
  const [highlighted, setHighlighted] = useState(false);
  // Opening the page again with an unchanged counter is not a new signal.
  const seen = useRef(token);

  useEffect(() => {
    if (token === seen.current) return;
    seen.current = token;
    if (token === 0) return;
    ref.current?.scrollIntoView({ behavior: "smooth", block: "start" });
    setHighlighted(true);
    const timer = setTimeout(() => setHighlighted(false), SECTION_HIGHLIGHT_MS);
    return () => clearTimeout(timer);
  }, [token]);

  return { ref, className: highlighted ? "onboarding-focus-target onboarding-highlight" : "onboarding-focus-target" };
}
