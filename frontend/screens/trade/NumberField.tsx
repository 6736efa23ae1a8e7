// A labelled number field that reports its text as typed.
interface NumberFieldProps {
  label: string;
  text: string;
  min: number;
  onType(text: string): void;
}

export function NumberField({ label, text, min, onType }: NumberFieldProps) {
  return (
    <label>
      {label}
      <input type="number" min={min} value={text} onChange={(event) => onType(event.target.value)} />
    </label>
  );
}
