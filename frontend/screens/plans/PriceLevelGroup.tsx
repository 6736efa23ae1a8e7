// Three numeric inputs of one level list (supports, resistances or targets).
import { parseOptionalNumber } from "../../logic/plans";
import type { PriceLevels } from "../../logic/types";

interface PriceLevelGroupProps {
  label: string;
  values: PriceLevels;
  requiredFirst?: boolean;
  highlightFirst?: boolean;
  onChange(values: PriceLevels): void;
}

export function PriceLevelGroup({ label, values, requiredFirst = false, highlightFirst = false, onChange }: PriceLevelGroupProps) {
  const change = (index: number, text: string) => {
    const next = [...values] as PriceLevels;
    next[index] = parseOptionalNumber(text);
    onChange(next);
  };
  return (
    <div className="level-group">
      <b>
        {label}
        {requiredFirst && " *"}
      </b>
      {[0, 1, 2].map((index) => (
        <label key={index} className={index === 0 && highlightFirst ? "required-field level-required" : undefined}>
          {index + 1}
          {index === 0 && requiredFirst && " *"}
          <input
            type="number"
            min={0}
            aria-label={`${label} ${index + 1}`}
            value={values[index] ?? ""}
            onChange={(event) => change(index, event.target.value)}
          />
        </label>
      ))}
    </div>
  );
}
