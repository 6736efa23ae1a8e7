// The stock of a plan's trade, fixed so that its executions stay with the plan.
import { formatDesStatus } from "../../logic/format";
import type { Trade } from "../../logic/types";

export function PlanLockedStock({ trade }: { trade: Trade }) {
  return (
    <div className="locked-plan-stock">
      <div>
        <small>Saham sesuai Trading Plan</small>
        <b>{trade.code}</b>
        <span>{trade.company || "Saham di luar master"}</span>
      </div>
      <div>
        <small>Status DES</small>
        <b>{formatDesStatus(trade.desStatus)}</b>
        <span>{trade.indices.length > 0 ? trade.indices.join(" · ") : "Tidak ada indeks"}</span>
      </div>
      <p>Identitas saham dikunci agar histori eksekusi tetap sesuai dengan Trading Plan.</p>
    </div>
  );
}
