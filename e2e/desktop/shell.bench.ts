// Figures of the desktop shell (not a test): process start to the page's first
// paint, a trivial command's round trip through the bridge, and saving a
// 10,000-trade journal from the page into the database. Run by scripts/bench-shell.sh.
import { bench, describe } from "vitest";
import { readFileSync } from "node:fs";
import { Driver, Session, waitFor } from "../support/webdriver";
import { invoke } from "../support/bridge";
import { journalWithTrades } from "../support/journal";

const figures: Record<string, string> = {};
const median = (values: number[]): number => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] ?? Number.NaN;
const ms = (value: number) => `${value.toFixed(value < 10 ? 3 : 1)} ms`;

// Process start in epoch milliseconds, from the kernel's record of it.
function processStartEpochMs(pid: number): number {
  const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
  const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
  const startTicks = Number(fields[19]);
  const bootSeconds = Number(/^btime (\d+)$/m.exec(readFileSync("/proc/stat", "utf8"))?.[1]);
  return bootSeconds * 1000 + (startTicks * 1000) / 100;  // USER_HZ is 100 on Linux
}

async function firstPaintEpochMs(session: Session): Promise<number> {
  return waitFor("the first paint", () =>
    session.execute<number | null>(
      `const paint = performance.getEntriesByType("paint").find((e) => e.name === "first-contentful-paint")
         ?? performance.getEntriesByType("paint")[0];
       return paint ? performance.timeOrigin + paint.startTime : null;`,
    ).then((value) => value ?? undefined),
    30_000,
  );
}

async function startToFirstPaint(driver: Driver, runs: number): Promise<number[]> {
  const values: number[] = [];
  for (let i = 0; i < runs; i++) {
    const session = await driver.newSession();
    const pid = driver.appPid();
    const painted = await firstPaintEpochMs(session);
    if (pid !== undefined) values.push(painted - processStartEpochMs(pid));
    await session.close();
  }
  return values;
}

// Mean time of one call over calls made one after another, timed in the page
// (the page's clock is too coarse to time a single call).
async function roundTrip(session: Session, command: string, args: unknown, calls: number): Promise<number> {
  return session.executeAsync<number>(
    `const [command, args, calls, done] = arguments;
     const bridge = window.__CORVINALIS_BRIDGE__;
     (async () => {
       const t = performance.now();
       for (let i = 0; i < calls; i++) await bridge.invoke(command, args).catch(() => null);
       done((performance.now() - t) / calls);
     })();`,
    command,
    args,
    calls,
  );
}

// Builds the journal in the page, then times stringify + transfer + the host's
// save path (checks, encryption, database) as one save_app_data call.
async function saveLargeJournal(session: Session, trades: number, runs: number) {
  const document = journalWithTrades(trades);
  await session.execute("window.__benchJournal = arguments[0]; return null;", document);
  const samples = await session.executeAsync<Array<{ total: number; stringify: number; bytes: number; error: string | null }>>(
    `const [runs, done] = arguments;
     const bridge = window.__CORVINALIS_BRIDGE__;
     const data = window.__benchJournal;
     (async () => {
       const out = [];
       for (let i = 0; i < runs; i++) {
         const s0 = performance.now();
         const bytes = JSON.stringify(data).length;
         const s1 = performance.now();
         const t = performance.now();
         const error = await bridge.invoke("save_app_data", { data }).then(() => null, (e) => e);
         out.push({ total: performance.now() - t, stringify: s1 - s0, bytes, error });
       }
       done(out);
     })();`,
    runs,
  );
  const failed = samples.find((s) => s.error !== null);
  if (failed) throw new Error(`save_app_data refused the document: ${failed.error}`);
  return {
    total: median(samples.map((s) => s.total)),
    stringify: median(samples.map((s) => s.stringify)),
    bytes: samples[0]!.bytes,
  };
}

// Tinybench runs each figure once; the figures themselves are printed below.
describe("desktop shell", () => {
  bench(
    "figures",
    async () => {
      const driver = await Driver.start();
      try {
        const starts = await startToFirstPaint(driver, 5);
        figures["process start to first paint (median of 5 starts)"] =
          `${ms(median(starts))} (each: ${starts.map((v) => v.toFixed(0)).join(", ")} ms)`;

        const session = await driver.newSession();
        figures["bridge round trip of an unknown command (mean of 1000)"] = ms(await roundTrip(session, "no_such_command", {}, 1000));
        figures["round trip of get_boot_state (mean of 200)"] = ms(await roundTrip(session, "get_boot_state", {}, 200));
        await invoke(session, "setup_local_pin", { pin: "12345678" });
        const save = await saveLargeJournal(session, 10_000, 5);
        figures["save of a 10,000-trade journal (median of 5)"] =
          `${ms(save.total)} (document ${(save.bytes / 1e6).toFixed(1)} MB; stringify in the page alone ${ms(save.stringify)})`;
        await session.close();
      } finally {
        driver.stop();
      }
      console.log("\nDesktop shell figures:");
      for (const [name, value] of Object.entries(figures)) console.log(`  ${name}: ${value}`);
    },
    { iterations: 1, time: 0, warmupIterations: 0, warmupTime: 0 },
  );
});
