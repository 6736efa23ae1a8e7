// The shell's timing rules, free of React so they can run under fake timers:
// autosave 250 ms after the last change, the save toast, rollback on a failed
// save, and the idle lock after 15 minutes without a press.
import { errorText } from "../../bridge/commandBridge";

export const AUTOSAVE_DELAY_MS = 250;
export const SAVED_TOAST_MS = 2200;
export const ERROR_TOAST_MS = 4500;
export const IDLE_LOCK_MS = 900_000;

export type SaveStatus = "idle" | "saving" | "saved" | "error";

export interface AutosaveHooks<D> {
  save(document: D): Promise<unknown>;
  /** Puts the last saved document back in place of everything changed since. */
  rollback(document: D): void;
  status(status: SaveStatus): void;
  /** Tells the user why the save failed (the alert "Data Tidak Tersimpan"). */
  saveFailed(message: string): void;
}

export class Autosave<D> {
  private lastSaved: D | undefined;
  private changeCount = 0;
  private timer: ReturnType<typeof setTimeout> | undefined;
  private noted: { document: D; count: number } | undefined;
  private toastTimer: ReturnType<typeof setTimeout> | undefined;
  private readonly running = new Set<Promise<void>>();
  private disposed = false;

  constructor(private readonly hooks: AutosaveHooks<D>) {}

  /** The load succeeded: the answered document is the rollback target. Before this nothing is saved. */
  loaded(document: D): void {
    this.lastSaved = document;
  }

  get isLoaded(): boolean {
    return this.lastSaved !== undefined;
  }

  /** A change through `updateJournal`: counted, and the toast shows "saving" until its save ends. */
  changed(): void {
    // A dialog answered after a lock removed the shell changes nothing.
    if (this.disposed) return;
    this.changeCount += 1;
    this.setStatus("saving");
  }

  /** The shown document is now `document`: (re)start the timer, so only the last of a burst is saved. */
  schedule(document: D): void {
    if (this.disposed || this.lastSaved === undefined) return;
    clearTimeout(this.timer);
    this.noted = { document, count: this.changeCount };
    this.timer = setTimeout(() => this.fire(), AUTOSAVE_DELAY_MS);
  }

  /** Sends a change still waiting for its timer and waits for every save under way (used before a lock). */
  async flush(): Promise<void> {
    if (this.timer !== undefined) {
      clearTimeout(this.timer);
      this.fire();
    }
    await Promise.all([...this.running]);
  }

  /** The shell is removed: no timer may fire afterwards. */
  dispose(): void {
    this.disposed = true;
    clearTimeout(this.timer);
    clearTimeout(this.toastTimer);
    this.timer = undefined;
  }

  setStatus(status: SaveStatus, durationMs?: number): void {
    clearTimeout(this.toastTimer);
    this.toastTimer = undefined;
    this.hooks.status(status);
    if (durationMs !== undefined) {
      this.toastTimer = setTimeout(() => {
        this.toastTimer = undefined;
        if (!this.disposed) this.hooks.status("idle");
      }, durationMs);
    }
  }

  private fire(): void {
    this.timer = undefined;
    const noted = this.noted;
    this.noted = undefined;
    if (noted === undefined) return;
    const run = this.saveNoted(noted.document, noted.count);
    this.running.add(run);
    void run.finally(() => this.running.delete(run));
  }

  private async saveNoted(document: D, count: number): Promise<void> {
    try {
      await this.hooks.save(document);
    } catch (reason) {
      if (this.disposed) return;
      if (this.lastSaved !== undefined) this.hooks.rollback(this.lastSaved);
      this.setStatus("error", ERROR_TOAST_MS);
      this.hooks.saveFailed(`${errorText(reason)} Perubahan terakhir telah dibatalkan.`);
      return;
    }
    this.lastSaved = document;
    if (this.disposed) return;
    if (count > 0 && count === this.changeCount) this.setStatus("saved", SAVED_TOAST_MS);
  }
}

const IDLE_EVENTS = ["mousedown", "keydown", "touchstart"] as const;

/**
 * Calls `onIdle` after `IDLE_LOCK_MS` without a mouse press, key press or touch
 * on `target`; pointer movement, scrolling and wheel turns do not count.
 * Returns the function that removes the timer and the listeners.
 */
export function watchIdle(target: EventTarget, onIdle: () => void, idleMs = IDLE_LOCK_MS): () => void {
  let timer = setTimeout(onIdle, idleMs);
  const restart = () => {
    clearTimeout(timer);
    timer = setTimeout(onIdle, idleMs);
  };
  for (const name of IDLE_EVENTS) target.addEventListener(name, restart, { passive: true });
  return () => {
    clearTimeout(timer);
    for (const name of IDLE_EVENTS) target.removeEventListener(name, restart);
  };
}
