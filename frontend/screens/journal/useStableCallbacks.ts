// Callbacks that keep their identity while the caller hands new functions on
// every render, so that memoised rows and cards are not drawn again for it.
import { useRef, useState } from "react";

type AnyCallback = (...args: never[]) => unknown;

/** The same object for the component's life; each method calls the latest function given under its name. */
export function useStableCallbacks<T extends { [K in keyof T]: AnyCallback }>(callbacks: T): T {
  const latest = useRef(callbacks);
  latest.current = callbacks;
  const [stable] = useState(() => {
    const calls: Record<string, AnyCallback> = {};
    for (const name of Object.keys(callbacks)) {
      calls[name] = (...args: never[]) => (latest.current as Record<string, AnyCallback>)[name]?.(...args);
    }
    return calls as unknown as T;
  });
  return stable;
}
