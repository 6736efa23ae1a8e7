// A journal database made without a window: the build's command driver runs
// the host's own commands (PIN set-up, then the save of a document) on the
// data directory that the app will open.
import { spawn } from "node:child_process";
import { join } from "node:path";

const BUILD_DIR = process.env.CORVINALIS_BUILD_DIR ?? "";

/** Answers of the calls, one per line, as the driver printed them. */
export async function runCommands(dataHome: string, calls: ReadonlyArray<{ cmd: string; args?: unknown }>): Promise<string[]> {
  if (!BUILD_DIR) throw new Error("CORVINALIS_BUILD_DIR must name the test build");
  const child = spawn(join(BUILD_DIR, "tools", "command-driver"), [], {
    env: { ...process.env, XDG_DATA_HOME: dataHome },
    stdio: ["pipe", "pipe", "inherit"],
  });
  let output = "";
  child.stdout.setEncoding("utf8").on("data", (chunk: string) => (output += chunk));
  const ended = new Promise<number | null>((resolve) => child.on("close", resolve));
  for (const call of calls) child.stdin.write(`${JSON.stringify(call)}\n`);
  child.stdin.end();
  const code = await ended;
  if (code !== 0) throw new Error(`command-driver ended with ${code}`);
  return output.trim().split("\n");
}

/** A database behind `pin` that holds `journal`, in the app's data directory under `dataHome`. */
export async function makeJournalDatabase(dataHome: string, pin: string, journal: unknown): Promise<void> {
  const answers = await runCommands(dataHome, [
    { cmd: "setup_local_pin", args: { pin } },
    { cmd: "save_app_data", args: { data: journal } },
  ]);
  const refused = answers.find((answer) => answer.startsWith('{"err"'));
  if (refused !== undefined || answers.length !== 2) throw new Error(`the journal was not stored: ${refused ?? answers.join(" ")}`);
}
