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

function collect(task: BenchTask, into: BenchTask[]): void {
  if (task.meta?.benchmark && task.result?.benchmark) into.push(task);
  for (const child of task.tasks ?? []) collect(child, into);
}

export default class MedianReporter implements Reporter {
  onTestRunEnd(testModules: readonly TestModule[]): void {
    const benches: BenchTask[] = [];
    // `task` is the runner task behind the public TestModule; the built-in benchmark reporter reads it too.
    for (const module of testModules) collect((module as unknown as { task: BenchTask }).task, benches);
    if (benches.length === 0) return;
    const width = Math.max(...benches.map((bench) => bench.name.length));
    const lines = benches.map((bench) => {
      const { median = NaN, sampleCount = 0 } = bench.result!.benchmark!;
      return `  ${bench.name.padEnd(width)}  median ${median.toFixed(3).padStart(9)} ms  (${sampleCount} samples)`;
    });
    process.stdout.write(`\nMedian times\n${lines.join("\n")}\n`);
  }
}
