// Figures of the desktop shell (not a test): process start to the page's first
// paint, a trivial command's round trip through the bridge, saving a
// 10,000-trade journal from the page into the database, and how the window keeps
// painting and answering a click while a save, a load and an unlock run.
// Run by scripts/bench-shell.sh.
import { bench, describe } from "vitest";
import { spawn } from "node:child_process";
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { Driver, Session, waitFor, x11 } from "../support/webdriver";
import { invoke } from "../support/bridge";
import { journalWithTrades } from "../support/journal";

const SAMPLER = fileURLToPath(new URL("../../scripts/frame-sampler.py", import.meta.url));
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
    const painted = await firstPaintEpochMs(session);
    values.push(painted - processStartEpochMs(session.appPid));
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

interface CommandWindow {
  posted: number;  // epoch ms, once the message left the page
  answered: number;  // epoch ms, when the answer reached the page
  clicks: number[];  // epoch ms at which the page saw each click
  error: string | null;
}

// The frames that the window shows, read off the screen: the page flips a small
// marker's colour on every animation frame and scripts/frame-sampler.py reports
// each change of that pixel on the screen.
async function startFrameSampler(session: Session, window: string) {
  await session.execute(
    `const marker = document.createElement("div");
     marker.id = "bench-frame-marker";
     marker.style.cssText = "position:fixed;left:0;top:0;width:24px;height:24px;z-index:2147483647;pointer-events:none";
     document.body.appendChild(marker);
     let on = false;
     const flip = () => { on = !on; marker.style.background = on ? "#ffffff" : "#000000"; requestAnimationFrame(flip); };
     requestAnimationFrame(flip);
     return null;`,
  );
  const info = await x11("xwininfo", "-id", window);
  const left = Number(/Absolute upper-left X:\s+(-?\d+)/.exec(info)?.[1] ?? 0);
  const top = Number(/Absolute upper-left Y:\s+(-?\d+)/.exec(info)?.[1] ?? 0);
  const sampler = spawn("python3", [SAMPLER, String(left + 12), String(top + 12)], { stdio: ["ignore", "pipe", "inherit"] });
  const frames: number[] = [];
  let rest = "";
  sampler.stdout.setEncoding("utf8").on("data", (chunk: string) => {
    const lines = (rest + chunk).split("\n");
    rest = lines.pop() ?? "";
    for (const line of lines) frames.push(Number(line));
  });
  await waitFor("frames on the screen", async () => (frames.length >= 10 ? true : undefined));
  return { frames, stop: () => sampler.kill("SIGTERM") };
}

// The longest time without a new frame on the screen between `from` and `to`.
function longestGap(frames: number[], from: number, to: number) {
  let longest = 0;
  let count = 0;
  for (let i = 1; i < frames.length; i++) {
    const frame = frames[i]!;
    const previous = frames[i - 1]!;
    if (frame <= from || previous >= to) continue;
    longest = Math.max(longest, frame - Math.max(previous, from));
    count++;
  }
  return { longest, count };
}

// Posts one call straight to the host's channel (its argument text is made
// beforehand and its answer is not parsed, so that neither falls inside the
// window) while a person keeps clicking into the window.
async function frameGapsDuring(session: Session, window: string, frames: number[], command: string, argsScript: string) {
  // In the bridge's own form: the argument text in pieces of a million characters.
  await session.execute(
    `const json = ${argsScript};
     window.__benchArgs = [];
     for (let i = 0; i < json.length; i += 1048576) window.__benchArgs.push(json.slice(i, i + 1048576));
     return null;`,
  );
  let settled = false;
  const measured = session
    .executeAsync<CommandWindow>(
      `const [command, done] = arguments;
       const clicks = [];
       const onClick = () => clicks.push(performance.timeOrigin + performance.now());
       document.addEventListener("pointerdown", onClick, true);
       const sent = window.webkit.messageHandlers.corvinalis.postMessage([command, window.__benchArgs]);
       const posted = performance.timeOrigin + performance.now();
       const finish = (error) => {
         const answered = performance.timeOrigin + performance.now();
         // Clicks still on their way arrive before the next frames.
         requestAnimationFrame(() => requestAnimationFrame(() => {
           document.removeEventListener("pointerdown", onClick, true);
           done({ posted, answered, clicks, error });
         }));
       };
       sent.then(() => finish(null), (error) => finish(String((error && error.message) || error)));`,
      command,
    )
    .finally(() => {
      settled = true;
    });
  const issued: number[] = [];
  while (!settled) {
    issued.push(Date.now());
    await x11("xdotool", "mousemove", "--window", window, "12", "12", "click", "1");
  }
  const result = await measured;
  if (result.error !== null) throw new Error(`${command} failed: ${result.error}`);
  await waitFor("the frames after the answer", async () => ((frames.at(-1) ?? 0) > result.answered + 50 ? true : undefined));
  const during = issued
    .map((at, i) => ({ at, seen: result.clicks[i] }))
    .filter((c): c is { at: number; seen: number } => c.at >= result.posted && c.at < result.answered && c.seen !== undefined);
  const gap = longestGap(frames, result.posted, result.answered);
  return {
    command: result.answered - result.posted,
    maxGap: gap.longest,
    frames: gap.count,
    slowestClick: during.length > 0 ? Math.max(...during.map((c) => c.seen - c.at)) : null,
    clicks: during.length,
  };
}

async function frameGapFigures(session: Session, runs: number) {
  const window = await session.window();
  await invoke(session, "setup_local_pin", { pin: "12345678" });
  // Notes of a few lines each bring the document to the size that a user's
  // 10,000 trades reach (about 12.8 MB).
  const journal = journalWithTrades(10_000);
  journal.trades = journal.trades.map((trade) => ({ ...trade, notes: trade.notes.repeat(11) }));
  const bytes = await session.execute<number>(
    "window.__benchJournal = arguments[0]; return JSON.stringify(arguments[0]).length;",
    journal,
  );
  figures["journal of the frame figures"] = `10,000 trades, ${(bytes / 1e6).toFixed(1)} MB`;
  const sampler = await startFrameSampler(session, window);
  try {
    const idleFrom = Date.now();
    await waitFor("a second of idle frames", async () => (Date.now() - idleFrom > 1000 ? true : undefined));
    const idle = longestGap(sampler.frames, idleFrom, Date.now());
    figures["frames while idle: longest gap over one second"] = `${idle.longest.toFixed(0)} ms (${idle.count} frames)`;
    const calls: Array<[string, string, string | null]> = [
      ["save_app_data", "JSON.stringify({ data: window.__benchJournal })", null],
      ["load_app_data", '"{}"', null],
      ["unlock_app", 'JSON.stringify({ pin: "12345678" })', "lock_app"],
    ];
    for (const [command, args, before] of calls) {
      const samples: Awaited<ReturnType<typeof frameGapsDuring>>[] = [];
      for (let i = 0; i < runs; i++) {
        if (before) await invoke(session, before);
        samples.push(await frameGapsDuring(session, window, sampler.frames, command, args));
      }
      const each = (pick: (s: (typeof samples)[number]) => string) => samples.map(pick).join(", ");
      figures[`${command} (each of ${runs} runs)`] =
        `command ${each((s) => s.command.toFixed(0))} ms; longest frame gap ${each((s) => s.maxGap.toFixed(0))} ms ` +
        `(${each((s) => String(s.frames))} frames); slowest of the clicks made meanwhile ` +
        `${each((s) => (s.slowestClick === null ? "-" : `${s.slowestClick.toFixed(0)} ms of ${s.clicks}`))}`;
    }
  } finally {
    sampler.stop();
  }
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
        await driver.stop();
      }
      // A fresh data directory, for a PIN of its own.
      const gapDriver = await Driver.start();
      try {
        const session = await gapDriver.newSession();
        await frameGapFigures(session, 3);
        await session.close();
      } finally {
        await gapDriver.stop();
      }
      console.log("\nDesktop shell figures:");
      for (const [name, value] of Object.entries(figures)) console.log(`  ${name}: ${value}`);
    },
    { iterations: 1, time: 0, warmupIterations: 0, warmupTime: 0 },
  );
});
