// The real desktop executable under Xvfb, driven through WebKitWebDriver: its
// window, the page's confinement to the app's own origin, downloads and the
// command bridge.
import { afterAll, beforeAll, describe, expect, test } from "vitest";
import { createServer, type Server } from "node:http";
import { mkdir, mkdtemp, readFile, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import {
  APP,
  Driver,
  Session,
  saveInFolder,
  cancelFileDialog,
  newWindow,
  sleep,
  visibleWindows,
  waitFor,
  WINDOW_TITLE,
  x11,
} from "../support/webdriver";
import { invoke } from "../support/bridge";

const ARTIFACTS = fileURLToPath(new URL("../artifacts/", import.meta.url));

let driver: Driver;
let session: Session;
let outside: Server;
let outsideUrl = "";
const outsideHits: string[] = [];

beforeAll(async () => {
  if (!APP) throw new Error("CORVINALIS_APP must name the test build of the desktop executable");
  // Another origin that the page must never reach; every request is recorded.
  outside = createServer((req, res) => {
    outsideHits.push(req.url ?? "");
    res.writeHead(200, { "Content-Type": "text/javascript", "Access-Control-Allow-Origin": "*" });
    res.end("window.__outsideRan = true;");
  });
  await new Promise<void>((resolve) => outside.listen(0, "127.0.0.1", resolve));
  const address = outside.address();
  outsideUrl = `http://127.0.0.1:${typeof address === "object" && address ? address.port : 0}`;
  await mkdir(ARTIFACTS, { recursive: true });
  driver = await Driver.start();
  session = await driver.newSession();
  await waitFor("the page", async () => ((await session.execute<string>("return document.readyState;")) === "complete" ? true : undefined));
});

afterAll(async () => {
  await session?.close().catch(() => undefined);
  await driver?.stop();
  await new Promise((resolve) => outside?.close(resolve));
});

describe("the window", () => {
  test("is titled, 1280 x 800, centred, at least 1000 x 650, with a 32 x 32 icon", async () => {
    const window = await session.window();
    const info = await x11("xwininfo", "-id", window);
    expect(info).toMatch(/Width: 1280\b/);
    expect(info).toMatch(/Height: 800\b/);
    // Xvfb's screen is 1600 x 1000 (scripts/xvfb.sh).
    expect(info).toMatch(/Absolute upper-left X: +160\b/);
    expect(info).toMatch(/Absolute upper-left Y: +100\b/);
    const hints = await x11("xprop", "-id", window, "WM_NORMAL_HINTS", "WM_NAME", "_NET_WM_ICON");
    expect(hints).toContain(`WM_NAME(STRING) = "${WINDOW_TITLE}"`);
    expect(hints).toMatch(/minimum size: 1000 by 650/);
    expect(hints).toMatch(/Icon \(32 x 32\)/);
  });

  test("shows index.html of the app's own origin", async () => {
    expect(await session.url()).toBe("app://localhost/index.html");
    expect(await session.title()).toBe("Corvinalis");
    const page = await session.execute<{ lang: string; theme: string | null; root: boolean }>(
      `return { lang: document.documentElement.lang,
                theme: document.querySelector('meta[name="theme-color"]')?.getAttribute("content") ?? null,
                root: document.getElementById("root") !== null };`,
    );
    expect(page).toEqual({ lang: "id", theme: "#0d1117", root: true });
  });
});

describe("page files", () => {
  test("are served with their types and the policy header; unknown paths answer 404", async () => {
    const answers = await session.executeAsync<Array<{ path: string; status: number; type: string | null; csp: string | null }>>(
      `const done = arguments[arguments.length - 1];
       const script = document.querySelector('script[type="module"]').getAttribute("src");
       Promise.all(["index.html", script, "no/such/file.js", "assets/"].map(async (path) => {
         const r = await fetch(new URL(path, location.href));
         return { path, status: r.status, type: r.headers.get("content-type"), csp: r.headers.get("content-security-policy") };
       })).then(done, (e) => done(String(e)));`,
    );
    expect(answers.map((a) => [a.status, a.type?.split(";")[0]])).toEqual([
      [200, "text/html"],
      [200, "text/javascript"],
      [404, "text/plain"],
      [404, "text/plain"],
    ]);
    expect(answers[0]!.csp).toBe(
      "default-src 'self'; style-src 'self' 'unsafe-inline'; font-src 'self'; img-src 'self' data: blob:; connect-src 'self'",
    );
  });
});

describe("confinement to the app's own origin", () => {
  test("a script, an image or a connection to another origin is refused", async () => {
    const hitsBefore = outsideHits.length;
    const result = await session.executeAsync<{ script: string; image: string; fetch: string; ran: boolean; violations: string[] }>(
      `const [origin, done] = arguments;
       const violations = [];
       document.addEventListener("securitypolicyviolation", (e) => violations.push(e.violatedDirective));
       const load = (element) => new Promise((resolve) => {
         element.onload = () => resolve("loaded");
         element.onerror = () => resolve("refused");
         document.body.appendChild(element);
       });
       const script = document.createElement("script");
       script.src = origin + "/outside.js";
       const image = document.createElement("img");
       image.src = origin + "/outside.png";
       Promise.all([
         load(script),
         load(image),
         fetch(origin + "/outside.json").then(() => "loaded", () => "refused"),
       ]).then(([s, i, f]) => setTimeout(() => done({ script: s, image: i, fetch: f, ran: window.__outsideRan === true, violations }), 100));`,
      outsideUrl,
    );
    expect(result).toMatchObject({ script: "refused", image: "refused", fetch: "refused", ran: false });
    expect(result.violations.map((d) => d.replace(/-elem$/, ""))).toEqual(expect.arrayContaining(["script-src", "img-src", "connect-src"]));
    expect(outsideHits.length).toBe(hitsBefore);
  });

  test("inline script does not run", async () => {
    const ran = await session.executeAsync<boolean>(
      `const done = arguments[0];
       const s = document.createElement("script");
       s.textContent = "window.__inlineRan = true;";
       document.body.appendChild(s);
       setTimeout(() => done(window.__inlineRan === true), 50);`,
    );
    expect(ran).toBe(false);
  });

  test("navigation elsewhere and new windows are refused", async () => {
    const windowsBefore = await visibleWindows();
    await session.execute(`window.open(arguments[0] + "/popup", "_blank"); return null;`, outsideUrl);
    await session.execute(
      `const a = document.createElement("a"); a.href = arguments[0] + "/link"; a.target = "_blank";
       document.body.appendChild(a); a.click(); a.remove(); return null;`,
      outsideUrl,
    );
    await session.execute(`location.href = arguments[0] + "/away"; return null;`, outsideUrl);
    await session.execute(`location.href = "file:///etc/passwd"; return null;`);
    await sleep(500);
    expect(await session.url()).toBe("app://localhost/index.html");
    expect(await visibleWindows()).toEqual(windowsBefore);
    expect(outsideHits.filter((h) => ["/popup", "/link", "/away"].includes(h))).toEqual([]);
  });
});

describe("downloads and the file picker", () => {
  test("a blob download opens a Save dialog with the suggested name and writes the file", async () => {
    const folder = await mkdtemp(join(tmpdir(), "corvinalis-download-"));
    const target = join(folder, "corvinalis-trades-2026-01-02.csv");
    const before = await visibleWindows();
    await session.execute(
      `const blob = new Blob(["\\ufeff\\"code\\"\\r\\n\\"BBCA\\"\\r\\n"], { type: "text/csv;charset=utf-8" });
       const a = document.createElement("a");
       a.href = URL.createObjectURL(blob);
       a.download = "corvinalis-trades-2026-01-02.csv";
       document.body.appendChild(a); a.click(); a.remove(); return null;`,
    );
    const dialog = await newWindow(before);
    const name = await x11("xdotool", "getwindowname", dialog);
    expect(name.trim()).not.toBe(WINDOW_TITLE);
    await saveInFolder(dialog, folder);
    const written = await waitFor("the downloaded file", () => readFile(target, "utf8").then((text) => (text.length > 0 ? text : undefined)));
    expect(written).toBe('\ufeff"code"\r\n"BBCA"\r\n');
    expect(await session.url()).toBe("app://localhost/index.html");
  });

  test("a cancelled Save dialog closes and the page stays", async () => {
    const before = await visibleWindows();
    await session.execute(
      `const a = document.createElement("a");
       a.href = URL.createObjectURL(new Blob(["x"], { type: "application/pdf" }));
       a.download = "corvinalis-report.pdf";
       document.body.appendChild(a); a.click(); a.remove(); return null;`,
    );
    const dialog = await newWindow(before);
    await cancelFileDialog(dialog);
    await waitFor("the dialog to close", async () => ((await visibleWindows()).includes(dialog) ? undefined : true));
    expect(await session.url()).toBe("app://localhost/index.html");
  });
});

describe("the command bridge", () => {
  test("is a frozen object with invoke", async () => {
    const shape = await session.execute<{ frozen: boolean; keys: string[]; writable: boolean }>(
      `const b = window.__CORVINALIS_BRIDGE__;
       const d = Object.getOwnPropertyDescriptor(window, "__CORVINALIS_BRIDGE__");
       return { frozen: Object.isFrozen(b), keys: Object.keys(b), writable: d.writable || d.configurable };`,
    );
    expect(shape).toEqual({ frozen: true, keys: ["invoke"], writable: false });
  });

  test.each([
    ["no_such_command", "Command no_such_command not found"],
    ["Get_Boot_State", "Command Get_Boot_State not found"],
    ["get_boot_state ", "Command get_boot_state  not found"],
    ["", "Command  not found"],
  ])("an unknown name %j is rejected with a plain string", async (name, message) => {
    const answer = await invoke(session, name, {});
    expect(answer).toEqual({ ok: false, error: message, type: "string" });
  });

  test("arguments that are not JSON are rejected without reaching the host", async () => {
    const answer = await session.executeAsync<{ type: string; error: string }>(
      `const done = arguments[0];
       window.__CORVINALIS_BRIDGE__.invoke("get_boot_state", { n: 1n }).then(
         () => done({ type: "resolved", error: "" }), (e) => done({ type: typeof e, error: e }));`,
    );
    expect(answer.type).toBe("string");
    expect(answer.error).toMatch(/BigInt/i);
  });

  test("a malformed message posted straight to the handler is answered", async () => {
    const answers = await session.executeAsync<string[]>(
      `const done = arguments[0];
       const post = (message) => window.webkit.messageHandlers.corvinalis.postMessage(message).then(() => "resolved", (e) => e.message);
       Promise.all([
         { junk: true },
         ["get_boot_state", "{}"],  // the argument text must come in pieces
         ["get_boot_state", ["{", 7, "}"]],
         [42, ["{}"]],
       ].map(post)).then(done);`,
    );
    expect(answers).toEqual(Array(4).fill("invalid bridge message"));
  });

  test("the window as the person sees it: the PIN set-up card, whole, in a picture of the full view", async () => {
    const picture = await session.screenshot();
    await writeFile(join(ARTIFACTS, "desktop-window.png"), picture);
    const view = await session.execute<{ width: number; height: number; heading: string | null; inView: boolean }>(
      `const card = document.querySelector(".auth-card");
       const box = card?.getBoundingClientRect();
       return {
         width: innerWidth,
         height: innerHeight,
         heading: card?.querySelector("h1")?.textContent ?? null,
         inView: !!box && box.width > 0 && box.left >= 0 && box.top >= 0 && box.right <= innerWidth && box.bottom <= innerHeight,
       };`,
    );
    expect(view).toEqual({ width: 1280, height: 800, heading: "Buat PIN Corvinalis", inView: true });
    // A PNG's header chunk holds its width and height as big-endian integers at bytes 16 and 20.
    expect([picture.readUInt32BE(16), picture.readUInt32BE(20)]).toEqual([view.width, view.height]);
  });
});
