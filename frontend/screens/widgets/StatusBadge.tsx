import type { Trade } from "../../logic/types";

export function StatusBadge({ trade }: { trade: Trade }) {
  return <span className={`badge ${String(trade.status).toLowerCase()}`}>{trade.status}</span>;
}
