// The equity curve as an area chart with its three summary capsules; shown by
// the Dashboard and the Statistics page.
import { useMemo } from "react";
import { Area, AreaChart, CartesianGrid, ResponsiveContainer, Tooltip, XAxis, YAxis } from "recharts";
import { formatRupiah, formatSignedPercent } from "../../logic/format";
import { equityAxisTick, equityCurveFigures, equityLabelInterval } from "../../logic/journalView";
import { thinEquityCurve } from "../../logic/portfolio";
import type { Trade } from "../../logic/types";

export interface EquityCurveChartProps {
  trades: readonly Trade[];
  initialCapital: number;
}

const GAIN = "#3fb950";
const AXIS = "#75808b";
const TOOLTIP_BOX = { background: "#161b22", border: "1px solid #30363d" };

// Without vertical lines the grid would still place them from every date label, measuring each one.
const NO_VERTICAL_LINES = () => [];

const tooltipValue = (value: unknown) => formatRupiah(Number(value));

// A chart about a thousand pixels wide shows no more; thousands of points
// more only cost the page seconds of drawing.
const DRAWN_POINTS = 600;
const CHART_MARGIN = { top: 5, right: 32, bottom: 5, left: 5 };

export function EquityCurveChart({ trades, initialCapital }: EquityCurveChartProps) {
  const { points, summary, returnPct } = useMemo(() => equityCurveFigures(trades, initialCapital), [trades, initialCapital]);
  const drawn = useMemo(() => thinEquityCurve(points, DRAWN_POINTS), [points]);
  const tone = summary.totalPnl >= 0 ? "gain" : "loss";
  return (
    <>
      <div className="chart">
        <ResponsiveContainer width="100%" height="100%">
          {/* Room on the right for half of the last date, which is centred on the chart's edge. */}
          <AreaChart data={drawn} margin={CHART_MARGIN}>
            <defs>
              <linearGradient id="equity" x1="0" y1="0" x2="0" y2="1">
                <stop offset="5%" stopColor={GAIN} stopOpacity={0.3} />
                <stop offset="95%" stopColor={GAIN} stopOpacity={0} />
              </linearGradient>
            </defs>
            <CartesianGrid stroke="#26303a" vertical={false} verticalCoordinatesGenerator={NO_VERTICAL_LINES} />
            {/* A fixed label interval: the default measures every label's text first. */}
            <XAxis dataKey="label" stroke={AXIS} fontSize={10} interval={equityLabelInterval(drawn.length)} />
            <YAxis stroke={AXIS} fontSize={10} tickFormatter={equityAxisTick} />
            <Tooltip formatter={tooltipValue} contentStyle={TOOLTIP_BOX} />
            {/* Drawn at once: a journal of thousands of SELLs would animate for seconds. */}
            <Area type="monotone" dataKey="equity" stroke={GAIN} fill="url(#equity)" isAnimationActive={false} />
          </AreaChart>
        </ResponsiveContainer>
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
