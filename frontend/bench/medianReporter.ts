// Prints the median time of every benchmark after the run: Vitest computes the
// median but its table shows only mean and percentiles. A group may hold one
// baseline benchmark (its name starts with BASELINE); the other benchmarks of
// the group then also show their median as a multiple of the baseline's.
import type { Reporter, TestModule } from "vitest/node";

export const BASELINE = "baseline: ";

interface BenchTask {
  name: string;
  type: string;
  tasks?: BenchTask[];
  meta?: { benchmark?: boolean };
  result?: { benchmark?: { median?: number; sampleCount?: number } };
}

interface Found {
  label: string;
  task: BenchTask;
  baseline?: BenchTask;
}

function medianOf(task: BenchTask): number {
  return task.result?.benchmark?.median ?? NaN;
}

function isBenchmark(task: BenchTask): boolean {
  return task.meta?.benchmark === true;
}

// Benchmarks with the names of the groups around them, so equal names in two files stay apart.
function collectChildren(children: readonly BenchTask[], path: string[], into: Found[]): void {
  const baseline = children.find((child) => isBenchmark(child) && child.name.startsWith(BASELINE));
  for (const child of children) {
    if (isBenchmark(child)) {
      if (child.result?.benchmark === undefined) continue;
      into.push({ label: [...path, child.name].join(" > "), task: child, baseline: child === baseline ? undefined : baseline });
    } else {
      collectChildren(child.tasks ?? [], [...path, child.name], into);
    }
  }
}

export default class MedianReporter implements Reporter {
  onTestRunEnd(testModules: readonly TestModule[]): void {
    const benches: Found[] = [];
    // `task` is the runner task behind the public TestModule; the built-in benchmark reporter reads it too.
    for (const module of testModules) {
      const file = (module as unknown as { task: BenchTask }).task;
      collectChildren(file.tasks ?? [], [], benches);
    }
    if (benches.length === 0) return;
    const width = Math.max(...benches.map((bench) => bench.label.length));
    const lines = benches.map(({ label, task, baseline }) => {
      const { median = NaN, sampleCount = 0 } = task.result!.benchmark!;
      const line = `  ${label.padEnd(width)}  median ${median.toFixed(3).padStart(9)} ms  (${sampleCount} samples)`;
      if (baseline === undefined) return line;
      const ratio = median / medianOf(baseline);
      return `${line}  ${ratio.toFixed(2)} x ${baseline.name.slice(BASELINE.length)}`;
    });
    process.stdout.write(`\nMedian times\n${lines.join("\n")}\n`);
  }
}
