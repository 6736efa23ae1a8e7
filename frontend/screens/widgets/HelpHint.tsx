// A focusable "?" marker whose text is its tooltip and its accessible label.
export function HelpHint({ text }: { text: string }) {
  return (
    <span className="stat-help" tabIndex={0} title={text} aria-label={text} role="img">
      ?
    </span>
  );
}
