// The BUY decision of a trade, read-only beside its SELL.
import { formatDate } from "../../logic/format";
import type { Trade } from "../../logic/types";
import { AwarenessHeading } from "./AwarenessHeading";

const orUnfilled = (text: string) => text || "Belum diisi";

export function BuyContext({ trade }: { trade: Trade }) {
  return (
    <div className="locked-buy-context">
      <AwarenessHeading caption="BUY CONTEXT · READ ONLY" line="Data keputusan masuk dikunci untuk menjaga integritas analisis." />
      <div className="locked-context-grid">
        <div>
          Tanggal beli<b>{trade.buyDate ? formatDate(trade.buyDate) : "Belum diisi"}</b>
        </div>
        <div>
          Emosi saat membeli<b>{orUnfilled(trade.emotion)}</b>
        </div>
        <div>
          Kondisi pasar saat membeli<b>{orUnfilled(trade.buyMarketCondition)}</b>
        </div>
        <div className="wide">
          Alasan membeli<b>{orUnfilled(trade.thesis)}</b>
        </div>
      </div>
    </div>
  );
}
