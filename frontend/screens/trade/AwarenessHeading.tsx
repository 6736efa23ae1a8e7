// The caption of a tinted panel with its line beside it.
export function AwarenessHeading({ caption, line }: { caption: string; line: string }) {
  return (
    <div className="awareness-heading">
      <b>{caption}</b>
      <span>{line}</span>
    </div>
  );
}
