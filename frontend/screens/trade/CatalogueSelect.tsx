// A select of catalogue entries (trading styles, setups) after its empty option.
interface CatalogueEntry {
  id: string;
  name: string;
}

interface CatalogueSelectProps<T extends CatalogueEntry> {
  label: string;
  placeholder: string;
  entries: readonly T[];
  value: string;
  /** The chosen entry, or undefined for the empty option. */
  onChange(entry: T | undefined): void;
}

export function CatalogueSelect<T extends CatalogueEntry>({ label, placeholder, entries, value, onChange }: CatalogueSelectProps<T>) {
  return (
    <label>
      {label}
      <select value={value} onChange={(event) => onChange(entries.find((entry) => entry.id === event.target.value))}>
        <option value="">{placeholder}</option>
        {entries.map((entry) => (
          <option key={entry.id} value={entry.id}>
            {entry.name}
          </option>
        ))}
      </select>
    </label>
  );
}
