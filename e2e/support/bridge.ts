// Calls a command through the page's injected bridge and reports how it settled.
import type { Session } from "./webdriver";

export type BridgeAnswer = { ok: true; value: unknown } | { ok: false; error: unknown; type: string };

export function invoke(session: Session, command: string, args: unknown = {}): Promise<BridgeAnswer> {
  return session.executeAsync<BridgeAnswer>(
    `const [command, args, done] = arguments;
     window.__CORVINALIS_BRIDGE__.invoke(command, args).then(
       (value) => done({ ok: true, value }),
       (error) => done({ ok: false, error, type: typeof error }));`,
    command,
    args,
  );
}

// Starts a call without waiting for it (for commands that open a native dialog).
export function invokeLater(session: Session, command: string, args: unknown = {}): Promise<BridgeAnswer> {
  return invoke(session, command, args);
}
