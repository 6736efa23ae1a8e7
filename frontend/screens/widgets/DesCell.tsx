// The trade table's sharia classification: the list status badge and the indices under it.
import { formatDesStatus } from "../../logic/format";
import type { Trade } from "../../logic/types";

export function DesCell({ trade }: { trade: Trade }) {
  const status = String(trade.desStatus);
  const indices = Array.isArray(trade.indices) ? trade.indices : [];
  return (
    <div className="des-cell">
      <span className={`badge syariah ${status.toLowerCase()}`}>{formatDesStatus(status)}</span>
      {indices.length > 0 && <small>{indices.join(" · ")}</small>}
    </div>
  );
}
