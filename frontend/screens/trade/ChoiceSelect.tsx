// A select of texts after its empty option; the label is marked while a required value is missing.
interface ChoiceSelectProps {
  label: string;
  placeholder: string;
  options: readonly string[];
  value: string;
  missing: boolean;
  onChange(value: string): void;
}

export function ChoiceSelect({ label, placeholder, options, value, missing, onChange }: ChoiceSelectProps) {
  return (
    <label className={missing ? "required-field" : undefined}>
      {label}
      <select value={value} onChange={(event) => onChange(event.target.value)}>
        <option value="">{placeholder}</option>
        {options.map((option) => (
          <option key={option} value={option}>
            {option}
          </option>
        ))}
      </select>
    </label>
  );
}
