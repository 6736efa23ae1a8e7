// The drawing of the equity curve: the only user of the chart library, loaded
// apart from the page's start-up code (the gate paints without it).
import { Area, AreaChart, CartesianGrid, ResponsiveContainer, Tooltip, XAxis, YAxis } from "recharts";
import { formatRupiah } from "../../logic/format";
import { equityAxisTick, equityLabelInterval } from "../../logic/journalView";
import type { EquityPoint } from "../../logic/portfolio";

const GAIN = "#3fb950";
const AXIS = "#75808b";
const TOOLTIP_BOX = { background: "#161b22", border: "1px solid #30363d" };

// Without vertical lines the grid would still place them from every date label, measuring each one.
const NO_VERTICAL_LINES = () => [];

const tooltipValue = (value: unknown) => formatRupiah(Number(value));

const CHART_MARGIN = { top: 5, right: 32, bottom: 5, left: 5 };

export default function EquityArea({ points }: { points: readonly EquityPoint[] }) {
  return (
    <ResponsiveContainer width="100%" height="100%">
      {/* Room on the right for half of the last date, which is centred on the chart's edge. */}
      <AreaChart data={points as EquityPoint[]} margin={CHART_MARGIN}>
        <defs>
          <linearGradient id="equity" x1="0" y1="0" x2="0" y2="1">
            <stop offset="5%" stopColor={GAIN} stopOpacity={0.3} />
            <stop offset="95%" stopColor={GAIN} stopOpacity={0} />
          </linearGradient>
        </defs>
        <CartesianGrid stroke="#26303a" vertical={false} verticalCoordinatesGenerator={NO_VERTICAL_LINES} />
        {/* A fixed label interval: the default measures every label's text first. */}
        <XAxis dataKey="label" stroke={AXIS} fontSize={10} interval={equityLabelInterval(points.length)} />
        <YAxis stroke={AXIS} fontSize={10} tickFormatter={equityAxisTick} />
        <Tooltip formatter={tooltipValue} contentStyle={TOOLTIP_BOX} />
        {/* Drawn at once: a journal of thousands of SELLs would animate for seconds. */}
        <Area type="monotone" dataKey="equity" stroke={GAIN} fill="url(#equity)" isAnimationActive={false} />
      </AreaChart>
    </ResponsiveContainer>
  );
}
