// The on/off switch of the settings and rule lists: a checkbox drawn as a track.
export function Switch({
  checked,
  onChange,
  label,
  className = "switch",
}: {
  checked: boolean;
  onChange(checked: boolean): void;
  /** Accessible name; the visible text stands beside the switch. */
  label: string;
  className?: string;
}) {
  return (
    <label className={className}>
      <input type="checkbox" role="switch" aria-label={label} checked={checked} onChange={(event) => onChange(event.target.checked)} />
      <span />
    </label>
  );
}
