// The system-discipline warnings of a trade: information only, whatever the severity.
import type { DisciplineWarning } from "../../logic/discipline";

export function DisciplineWarningPanel({ warnings }: { warnings: readonly DisciplineWarning[] }) {
  if (warnings.length === 0) return null;
  return (
    <div className="discipline-warning-panel">
      <b>Peringatan Disiplin Sistem</b>
      <p>Aturan ini memakai data jurnal yang Anda input. Corvinalis tidak membaca harga live dan tidak memberi sinyal transaksi.</p>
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
