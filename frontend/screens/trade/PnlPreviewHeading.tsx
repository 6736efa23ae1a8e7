// The first line of a P&L preview: what it estimates, the amount and its return.
import { formatRupiah, formatSignedPercent } from "../../logic/format";

export function PnlPreviewHeading({ title, amount, returnPct }: { title: string; amount: number; returnPct: number }) {
  return (
    <div className="pnl-preview-heading">
      <span>{title}</span>
      <b>
        {formatRupiah(amount)} {formatSignedPercent(returnPct)}
      </b>
    </div>
  );
}
