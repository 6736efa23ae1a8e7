// The equity curve as an area chart with its three summary capsules; shown by
// the Dashboard and the Statistics page.
import { lazy, Suspense, useMemo } from "react";
import { formatRupiah, formatSignedPercent } from "../../logic/format";
import { equityCurveFigures } from "../../logic/journalView";
import { thinEquityCurve } from "../../logic/portfolio";
import type { Trade } from "../../logic/types";

// The chart library is a third of the page's code: it loads on the first chart
// shown, not before the gate's first paint.
const EquityArea = lazy(() => import("./EquityArea"));

export interface EquityCurveChartProps {
  trades: readonly Trade[];
  initialCapital: number;
}

// A chart about a thousand pixels wide shows no more; thousands of points
// more only cost the page seconds of drawing.
const DRAWN_POINTS = 600;

export function EquityCurveChart({ trades, initialCapital }: EquityCurveChartProps) {
  const { points, summary, returnPct } = useMemo(() => equityCurveFigures(trades, initialCapital), [trades, initialCapital]);
  const drawn = useMemo(() => thinEquityCurve(points, DRAWN_POINTS), [points]);
  const tone = summary.totalPnl >= 0 ? "gain" : "loss";
  return (
    <>
      <div className="chart">
        <Suspense fallback={null}>
          <EquityArea points={drawn} />
        </Suspense>
      </div>
      <div className="equity-summary">
        <span className="equity-capsule initial">
          <small>Modal Awal</small>
          <b>{formatRupiah(initialCapital)}</b>
        </span>
        <span className={`equity-capsule ${tone}`}>
          <small>Sekarang</small>
          <b>{formatRupiah(summary.currentCapital)}</b>
        </span>
        <span className={`equity-capsule ${tone}`}>
          <small>Return</small>
          <b>{formatSignedPercent(returnPct)}</b>
        </span>
      </div>
    </>
  );
}
