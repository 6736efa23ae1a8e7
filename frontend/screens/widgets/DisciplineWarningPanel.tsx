// The system-discipline warnings of a trade: information only, whatever the severity.
import type { DisciplineWarning } from "../../logic/discipline";

const TRADE_NOTE =
  "Aturan ini memakai data jurnal yang Anda input. Corvinalis tidak membaca harga live dan tidak memberi sinyal transaksi.";

/** `note` replaces the trade forms' line (the plan editor has its own). */
export function DisciplineWarningPanel({ warnings, note = TRADE_NOTE }: { warnings: readonly DisciplineWarning[]; note?: string }) {
  if (warnings.length === 0) return null;
  return (
    <div className="discipline-warning-panel">
      <b>Peringatan Disiplin Sistem</b>
      <p>{note}</p>
      {warnings.map((warning) => (
        <div key={warning.ruleId}>
          <span>{warning.severity === "WARNING" ? "Peringatan" : "Blokir"}</span>
          <span>
            <strong>{warning.title}</strong> · {warning.message}
          </span>
        </div>
      ))}
    </div>
  );
}
