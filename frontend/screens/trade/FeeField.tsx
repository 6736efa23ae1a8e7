// The actual fee of a BUY or a SELL, with the account's estimate under it and
// the button that takes the estimate.
import { useId } from "react";
import { formatRupiah } from "../../logic/format";

interface FeeFieldProps {
  label: string;
  /** The field's text: the entered fee, or the estimate while none is entered. */
  text: string;
  accountName: string;
  feePct: number;
  estimate: number;
  onType(text: string): void;
  onUseEstimate(): void;
}

export function FeeField({ label, text, accountName, feePct, estimate, onType, onUseEstimate }: FeeFieldProps) {
  // Named for the field only: the estimate's button inside the label keeps its own name.
  const inputId = useId();
  return (
    <label className="fee-amount-field" htmlFor={inputId}>
      {label}
      <input id={inputId} type="number" step="0.01" min="0" value={text} onChange={(event) => onType(event.target.value)} />
      <small>
        Estimasi {accountName} {String(feePct)}%: {formatRupiah(estimate)}
        <button type="button" onClick={onUseEstimate}>
          Pakai estimasi
        </button>
      </small>
    </label>
  );
}
