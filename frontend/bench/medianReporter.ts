// Prints the median time of every benchmark after the run: Vitest computes the
// median but its table shows only mean and percentiles.
import type { Reporter, TestModule } from "vitest/node";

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
}

// Benchmarks with the names of the groups around them, so equal names in two files stay apart.
function collect(task: BenchTask, path: string[], into: Found[]): void {
  if (task.meta?.benchmark && task.result?.benchmark) into.push({ label: [...path, task.name].join(" > "), task });
  for (const child of task.tasks ?? []) collect(child, [...path, task.name], into);
}

export default class MedianReporter implements Reporter {
  onTestRunEnd(testModules: readonly TestModule[]): void {
    const benches: Found[] = [];
    // `task` is the runner task behind the public TestModule; the built-in benchmark reporter reads it too.
    for (const module of testModules) {
      const file = (module as unknown as { task: BenchTask }).task;
      for (const child of file.tasks ?? []) collect(child, [], benches);
    }
    if (benches.length === 0) return;
    const width = Math.max(...benches.map((bench) => bench.label.length));
    const lines = benches.map(({ label, task }) => {
      const { median = NaN, sampleCount = 0 } = task.result!.benchmark!;
      return `  ${label.padEnd(width)}  median ${median.toFixed(3).padStart(9)} ms  (${sampleCount} samples)`;
    });
    process.stdout.write(`\nMedian times\n${lines.join("\n")}\n`);
  }
}
