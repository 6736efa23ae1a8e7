// The page's one way into the host: the typed map of the ten commands and the
// call through the bridge object that the desktop shell injects.

/** Name of the object the desktop shell puts on the window before page scripts run. */
export const BRIDGE_PROPERTY = "__CORVINALIS_BRIDGE__";

export type LockState = "NEEDS_PIN_SETUP" | "LOCKED" | "UNLOCKED";

export interface BootState {
  state: LockState;
  retryAfterSeconds: number;
}

export interface SetupPinResult {
  recoveryKey: string;
}

export interface UnlockResult {
  state: LockState;
}

type NoArgs = Record<string, never>;

/** Every command with the argument object it sends and the answer it resolves with. */
export interface CommandMap {
  get_boot_state: { args: NoArgs; answer: BootState };
  setup_local_pin: { args: { pin: string }; answer: SetupPinResult };
  unlock_app: { args: { pin: string }; answer: UnlockResult };
  lock_app: { args: NoArgs; answer: null };
  change_pin: { args: { currentPin: string; newPin: string }; answer: null };
  recover_with_key: { args: { recoveryKey: string; newPin: string }; answer: UnlockResult };
  /** The stored journal document as the host answered it (normalised by the wrapper). */
  load_app_data: { args: NoArgs; answer: unknown };
  save_app_data: { args: { data: unknown }; answer: null };
  /** Path of the written backup file, "" when the Save dialog was cancelled. */
  backup_app_data: { args: NoArgs; answer: string };
  /** The restored document, null when the Open dialog was cancelled. */
  restore_app_data: { args: { recoveryKey: string }; answer: unknown };
}

export type CommandName = keyof CommandMap;

/** The injected object: resolves with the parsed answer or rejects with the host's message string. */
export interface HostBridge {
  invoke(command: string, args: object, options?: object): Promise<unknown>;
}

function hostBridge(): HostBridge | undefined {
  return (globalThis as Record<string, unknown>)[BRIDGE_PROPERTY] as HostBridge | undefined;
}

/** True inside the desktop window. Asked at every call: the object is never cached. */
export function isDesktopShell(): boolean {
  return BRIDGE_PROPERTY in globalThis;
}

/**
 * Sends one command and returns the host's promise unchanged: no time-out,
 * retry or queue, and a rejection keeps the host's plain message string.
 */
export function invokeCommand<K extends CommandName>(
  command: K,
  args?: CommandMap[K]["args"],
  options?: object,
): Promise<CommandMap[K]["answer"]> {
  const bridge = hostBridge();
  if (bridge === undefined || typeof bridge.invoke !== "function") {
    return Promise.reject(new Error("Jembatan aplikasi desktop tidak tersedia."));
  }
  return bridge.invoke(command, args ?? {}, options) as Promise<CommandMap[K]["answer"]>;
}

/** The text of a rejection: the message of an error object, else the value as text. */
export function errorText(reason: unknown): string {
  if (reason instanceof Error) return reason.message;
  if (typeof reason === "string") return reason;
  if (reason !== null && typeof reason === "object" && typeof (reason as { message?: unknown }).message === "string") {
    return (reason as { message: string }).message;
  }
  return String(reason);
}
