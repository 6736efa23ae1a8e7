// A small W3C WebDriver client for driving the real desktop executable through
// WebKitWebDriver, plus the X11 tools (xdotool, xprop, xwininfo) used to act on
// its window and native dialogs the way a person would.
import { execFile, spawn, type ChildProcess } from "node:child_process";
import { readFileSync } from "node:fs";
import { mkdtemp } from "node:fs/promises";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { promisify } from "node:util";

const run = promisify(execFile);

export const APP = process.env.CORVINALIS_APP ?? "";
export const WINDOW_TITLE = "Corvinalis - Trading Journal";

export async function freePort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const address = server.address();
      server.close(() => (typeof address === "object" && address ? resolve(address.port) : reject(new Error("no port"))));
    });
  });
}

export const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

export async function waitFor<T>(what: string, probe: () => Promise<T | undefined>, timeoutMs = 15_000): Promise<T> {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await probe().catch(() => undefined);
    if (value !== undefined) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

export function elementText(session: Session, selector: string): Promise<string | null> {
  return session.execute<string | null>(`return document.querySelector(arguments[0])?.textContent ?? null;`, selector);
}

/** Waits until the element matching `selector` shows exactly `expected` (or matches it); answers the text. */
export function waitForElementText(session: Session, selector: string, expected: string | RegExp, timeoutMs = 20_000): Promise<string> {
  return waitFor(
    `${selector} = ${expected}`,
    async () => {
      const text = await elementText(session, selector);
      if (text === null) return undefined;
      return (typeof expected === "string" ? text === expected : expected.test(text)) ? text : undefined;
    },
    timeoutMs,
  );
}

function isRunning(pid: number): boolean {
  try {
    // The state follows the command name in parentheses; a zombie has exited.
    const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
    return stat.slice(stat.lastIndexOf(")") + 2, stat.lastIndexOf(")") + 3) !== "Z";
  } catch {
    return false;
  }
}

/** Waits until the process has exited; a process that does not is a failure, never ignored. */
export async function processEnded(pid: number, what: string, timeoutMs = 15_000): Promise<void> {
  await waitFor(`the end of ${what}`, async () => (isRunning(pid) ? undefined : true), timeoutMs);
}

function childPids(pid: number | undefined): number[] {
  if (pid === undefined) return [];
  try {
    return readFileSync(`/proc/${pid}/task/${pid}/children`, "utf8").trim().split(/\s+/).filter(Boolean).map(Number);
  } catch {
    return [];  // the process has already ended
  }
}

// The W3C web element identifier.
const ELEMENT_KEY = "element-6066-11e4-a52e-4f735466cecf";

interface WireAnswer {
  value: unknown;
}

export class Session {
  constructor(
    private readonly base: string,
    readonly id: string,
    /** The app process the driver started for this session. */
    readonly appPid: number,
  ) {}

  async command(method: string, path: string, body?: unknown): Promise<unknown> {
    const response = await fetch(`${this.base}/session/${this.id}${path}`, {
      method,
      headers: { "Content-Type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = (await response.json()) as WireAnswer;
    if (!response.ok) throw new Error(`${method} ${path}: ${JSON.stringify(answer.value)}`);
    return answer.value;
  }

  execute<T>(script: string, ...args: unknown[]): Promise<T> {
    return this.command("POST", "/execute/sync", { script, args }) as Promise<T>;
  }

  // The script's last argument is the callback that ends the call.
  executeAsync<T>(script: string, ...args: unknown[]): Promise<T> {
    return this.command("POST", "/execute/async", { script, args }) as Promise<T>;
  }

  /**
   * Replaces a field's text as a person would: Backspace over what is there,
   * then the new text. Each key press reaches the page's state; Element Clear
   * empties the field behind it, and a render in between (a save's toast) puts
   * the old text back.
   */
  async typeOver(element: string | undefined, text: string): Promise<void> {
    if (element === undefined) throw new Error("no element to type into");
    const length = await this.execute<number>("return arguments[0].value.length;", { [ELEMENT_KEY]: element });
    await this.command("POST", `/element/${element}/value`, { text: `\uE010${"\uE003".repeat(length)}${text}` });
  }

  title(): Promise<string> {
    return this.command("GET", "/title") as Promise<string>;
  }

  url(): Promise<string> {
    return this.command("GET", "/url") as Promise<string>;
  }

  async screenshot(): Promise<Buffer> {
    // Two animation frames, so what is shown has been painted.
    await this.executeAsync("const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done(null)));");
    return Buffer.from((await this.command("GET", "/screenshot")) as string, "base64");
  }

  /**
   * This session's own app window. Found by the app's process, never by the
   * title alone: the window of a session that has just ended may still be shown.
   */
  window(): Promise<string> {
    return waitFor(`the window of the app (pid ${this.appPid})`, async () => {
      const out = await x11("xdotool", "search", "--onlyvisible", "--pid", String(this.appPid), "--name", `^${WINDOW_TITLE}$`);
      return out.split("\n").find(Boolean);
    });
  }

  /** Ends the session; returns once its app has exited, so its window is gone. */
  async close(): Promise<void> {
    await this.command("DELETE", "");
    await processEnded(this.appPid, `the app (pid ${this.appPid}) after its session ended`);
  }
}

export class Driver {
  private readonly sessions: Session[] = [];

  private constructor(
    private readonly process: ChildProcess,
    readonly base: string,
    readonly dataHome: string,
  ) {}

  // A driver whose app gets a fresh data and cache directory (the app has no
  // options of its own; it inherits the driver's environment).
  static async start(): Promise<Driver> {
    const home = await mkdtemp(join(tmpdir(), "corvinalis-e2e-"));
    const port = await freePort();
    const child = spawn("WebKitWebDriver", [`--port=${port}`, "--host=127.0.0.1"], {
      env: {
        ...process.env,
        XDG_DATA_HOME: join(home, "data"),
        XDG_CACHE_HOME: join(home, "cache"),
        XDG_CONFIG_HOME: join(home, "config"),
        GSETTINGS_BACKEND: "memory",
      },
      stdio: "ignore",
    });
    const base = `http://127.0.0.1:${port}`;
    const driver = new Driver(child, base, join(home, "data"));
    await waitFor("WebKitWebDriver", async () => {
      const status = (await (await fetch(`${base}/status`)).json()) as { value: { ready: boolean } };
      return status.value.ready ? true : undefined;
    });
    return driver;
  }

  async newSession(): Promise<Session> {
    const before = childPids(this.process.pid);
    const response = await fetch(`${this.base}/session`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({
        capabilities: { alwaysMatch: { "webkitgtk:browserOptions": { binary: APP, args: [] } } },
      }),
    });
    const answer = (await response.json()) as { value: { sessionId: string; capabilities: Record<string, unknown> } };
    if (!response.ok) throw new Error(`new session: ${JSON.stringify(answer.value)}`);
    const app = childPids(this.process.pid).find((pid) => !before.includes(pid) && isRunning(pid));
    if (app === undefined) throw new Error("new session: the driver started no app process");
    const session = new Session(this.base, answer.value.sessionId, app);
    this.sessions.push(session);
    await session.command("POST", "/timeouts", { script: 120_000, pageLoad: 30_000 });
    return session;
  }

  /**
   * Ends the driver and any app a session left open, and waits until all of
   * them have exited, so that no window outlives its test file.
   */
  async stop(): Promise<void> {
    const apps = this.sessions.map((session) => session.appPid).filter(isRunning);
    for (const pid of apps) process.kill(pid, "SIGTERM");
    this.process.kill();
    for (const pid of apps) await processEnded(pid, `the app (pid ${pid}) when its driver stopped`);
    await waitFor("the end of WebKitWebDriver", async () =>
      this.process.exitCode !== null || this.process.signalCode !== null ? true : undefined,
    );
  }
}

// --- the window and its native dialogs, through X11 -------------------------

export async function x11(tool: string, ...args: string[]): Promise<string> {
  const { stdout } = await run(tool, args, { env: process.env });
  return stdout;
}

export async function visibleWindows(): Promise<string[]> {
  const out = await x11("xdotool", "search", "--onlyvisible", "--name", ".*").catch(() => "");
  return out.split("\n").filter(Boolean);
}

async function isDialogSized(window: string): Promise<boolean> {
  const info = await x11("xwininfo", "-id", window);
  const width = Number(/Width: (\d+)/.exec(info)?.[1] ?? 0);
  const height = Number(/Height: (\d+)/.exec(info)?.[1] ?? 0);
  return width >= 300 && height >= 200;
}

// The first visible window that was not there before and is large enough to be
// a dialog (tooltips and input-method windows are not).
export async function newWindow(before: string[], timeoutMs = 15_000): Promise<string> {
  return waitFor(
    "a new dialog window",
    async () => {
      for (const id of await visibleWindows()) {
        if (!before.includes(id) && (await isDialogSized(id))) return id;
      }
      return undefined;
    },
    timeoutMs,
  );
}

// Types into a GTK file chooser as a person would: Ctrl+L opens its location
// field (in Save dialogs it selects the name field), the path, then Enter.
export async function answerFileDialog(window: string, path: string): Promise<void> {
  await x11("xdotool", "windowactivate", "--sync", window).catch(() => x11("xdotool", "windowfocus", "--sync", window));
  await sleep(300);
  await x11("xdotool", "key", "--clearmodifiers", "ctrl+l");
  await sleep(200);
  await x11("xdotool", "key", "--clearmodifiers", "ctrl+a");
  await x11("xdotool", "type", "--delay", "5", path);
  await sleep(500);
  await x11("xdotool", "key", "Return");
}

// Keeps the name that the Save dialog suggests and puts the folder in front of it.
export async function saveInFolder(window: string, folder: string): Promise<void> {
  await x11("xdotool", "windowactivate", "--sync", window).catch(() => x11("xdotool", "windowfocus", "--sync", window));
  await sleep(300);
  await x11("xdotool", "key", "--clearmodifiers", "Home");
  await x11("xdotool", "type", "--delay", "5", folder.endsWith("/") ? folder : `${folder}/`);
  await sleep(500);
  await x11("xdotool", "key", "Return");
}

export async function cancelFileDialog(window: string): Promise<void> {
  await x11("xdotool", "windowactivate", "--sync", window).catch(() => x11("xdotool", "windowfocus", "--sync", window));
  await sleep(300);
  await x11("xdotool", "key", "Escape");
}
