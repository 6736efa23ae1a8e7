import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { Autosave, AUTOSAVE_DELAY_MS, ERROR_TOAST_MS, IDLE_LOCK_MS, SAVED_TOAST_MS, watchIdle, type SaveStatus } from "./autosave";

interface Doc {
  n: number;
}

/** A small stand-in for the shell: `update` is `updateJournal`, `shown` is the journal on screen. */
function harness(save: (doc: Doc) => Promise<unknown> = async () => null) {
  const saves: Doc[] = [];
  const statuses: SaveStatus[] = [];
  const alerts: string[] = [];
  let shown: Doc = { n: 0 };
  const autosave: Autosave<Doc> = new Autosave<Doc>({
    save: (doc) => {
      saves.push(doc);
      return save(doc);
    },
    rollback: (doc) => show(doc),
    status: (status) => statuses.push(status),
    saveFailed: (message) => alerts.push(message),
  });
  // React redraws (and the effect reschedules) only when the document object changes.
  const show = (doc: Doc) => {
    if (doc === shown) return;
    shown = doc;
    autosave.schedule(doc);
  };
  const load = (doc: Doc) => {
    autosave.loaded(doc);
    show(doc);
  };
  const update = (n: number) => {
    autosave.changed();
    show({ n });
  };
  return { autosave, saves, statuses, alerts, load, update, shown: () => shown };
}

beforeEach(() => {
  vi.useFakeTimers();
});

afterEach(() => {
  vi.useRealTimers();
});

describe("autosave", () => {
  it("saves the loaded document once with no toast, and never before a load", async () => {
    const h = harness();
    h.autosave.schedule({ n: 1 });
    await vi.advanceTimersByTimeAsync(1000);
    expect(h.saves).toEqual([]);
    const loaded = { n: 5 };
    h.load(loaded);
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS);
    expect(h.saves).toEqual([loaded]);
    expect(h.statuses.filter((s) => s !== "saving")).toEqual([]);
  });

  it("a burst of three changes makes one save of the last document and one saved toast", async () => {
    const h = harness();
    h.load({ n: 0 });
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS);
    h.saves.length = 0;
    h.statuses.length = 0;
    h.update(1);
    await vi.advanceTimersByTimeAsync(100);
    h.update(2);
    await vi.advanceTimersByTimeAsync(200);
    h.update(3);
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS - 1);
    expect(h.saves).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(h.saves).toEqual([{ n: 3 }]);
    expect(h.statuses).toEqual(["saving", "saving", "saving", "saved"]);
    await vi.advanceTimersByTimeAsync(SAVED_TOAST_MS);
    expect(h.statuses.at(-1)).toBe("idle");
  });

  it("a change made while a save is under way makes a second save; only its end shows saved", async () => {
    let finishFirst!: () => void;
    let call = 0;
    const h = harness((doc) => (++call === 2 ? new Promise<void>((resolve) => (finishFirst = resolve)) : Promise.resolve(doc)));
    h.load({ n: 0 });
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS);
    h.statuses.length = 0;
    h.update(1);
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS);
    h.update(2);
    finishFirst();
    await vi.advanceTimersByTimeAsync(0);
    expect(h.statuses).toEqual(["saving", "saving"]);
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS);
    expect(h.saves.map((d) => d.n)).toEqual([0, 1, 2]);
    expect(h.statuses).toEqual(["saving", "saving", "saved"]);
  });

  it("a failed save rolls back to the last saved document and shows the host's message", async () => {
    let fail = false;
    const h = harness(async () => {
      if (fail) throw "Aplikasi terkunci.";
    });
    h.load({ n: 0 });
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS);
    h.update(1);
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS);
    const saved = h.shown();
    fail = true;
    h.update(2);
    h.update(3);
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS);
    expect(h.shown()).toBe(saved);
    expect(h.alerts).toEqual(["Aplikasi terkunci. Perubahan terakhir telah dibatalkan."]);
    expect(h.statuses.at(-1)).toBe("error");

    // The restored document is saved again; while that fails too, only the toast and the alert repeat.
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS);
    expect(h.saves.at(-1)).toBe(saved);
    expect(h.shown()).toBe(saved);
    expect(h.alerts).toHaveLength(2);
    await vi.advanceTimersByTimeAsync(ERROR_TOAST_MS);
    expect(h.statuses.at(-1)).toBe("idle");
    expect(h.saves).toHaveLength(4);
  });

  it("after a rollback the successful save of the restored document shows saved in place of the error", async () => {
    let fail = true;
    const h = harness(async () => {
      if (fail) {
        fail = false;
        throw new Error("disk penuh");
      }
    });
    const loaded = { n: 0 };
    h.autosave.loaded(loaded);
    h.update(1);
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS);
    expect(h.alerts).toEqual(["disk penuh Perubahan terakhir telah dibatalkan."]);
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS);
    expect(h.saves.at(-1)).toBe(loaded);
    expect(h.statuses.slice(-2)).toEqual(["error", "saved"]);
  });

  it("flush sends a change still inside its 250 ms and waits for it, so a lock cannot drop it", async () => {
    const h = harness();
    h.load({ n: 0 });
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS);
    h.update(7);
    await vi.advanceTimersByTimeAsync(100);
    await h.autosave.flush();
    expect(h.saves.at(-1)).toEqual({ n: 7 });
    h.autosave.dispose();
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS + SAVED_TOAST_MS);
    expect(h.saves).toHaveLength(2);
  });
});

describe("idle lock", () => {
  it("locks after 15 minutes; a key press at 899 s restarts them, mouse movement does not", () => {
    const target = new EventTarget();
    const onIdle = vi.fn();
    const stop = watchIdle(target, onIdle);
    vi.advanceTimersByTime(899_000);
    target.dispatchEvent(new Event("keydown"));
    vi.advanceTimersByTime(IDLE_LOCK_MS - 1);
    target.dispatchEvent(new Event("mousemove"));
    target.dispatchEvent(new Event("wheel"));
    expect(onIdle).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(onIdle).toHaveBeenCalledTimes(1);
    stop();
  });

  it.each(["mousedown", "touchstart"])("%s restarts the timer; after removal nothing fires", (name) => {
    const target = new EventTarget();
    const onIdle = vi.fn();
    const stop = watchIdle(target, onIdle);
    vi.advanceTimersByTime(IDLE_LOCK_MS - 10);
    target.dispatchEvent(new Event(name));
    vi.advanceTimersByTime(IDLE_LOCK_MS - 10);
    expect(onIdle).not.toHaveBeenCalled();
    stop();
    vi.advanceTimersByTime(IDLE_LOCK_MS);
    expect(onIdle).not.toHaveBeenCalled();
  });
});
