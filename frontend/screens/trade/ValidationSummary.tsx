// The messages that stand against a form's input, one line each, in the validator's order.
import { useEffect, useRef } from "react";

interface ValidationSummaryProps {
  messages: readonly string[];
  /** Each new value scrolls the list into view (a refused save far above it). */
  revealToken?: number;
}

export function ValidationSummary({ messages, revealToken = 0 }: ValidationSummaryProps) {
  const ref = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (revealToken > 0) ref.current?.scrollIntoView?.({ block: "nearest" });
  }, [revealToken]);
  if (messages.length === 0) return null;
  return (
    <div className="validation-summary" role="alert" ref={ref}>
      <ul>
        {messages.map((message) => (
          <li key={message}>{message}</li>
        ))}
      </ul>
    </div>
  );
}
