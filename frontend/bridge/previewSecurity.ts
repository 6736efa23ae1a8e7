// Browser-preview stand-ins for the six lock commands. They simulate the lock
// so every screen can be tried without the host; there is no lockout here.
import { newId } from "../logic/ids";
import type { BootState, SetupPinResult, UnlockResult } from "./commandBridge";
import {
  digestSecret,
  makePreviewAuthRecord,
  normalizeRecoveryKey,
  readPreviewAuth,
  secretMatches,
  writePreviewAuth,
} from "./previewAuth";

/** Six groups of six upper-case hexadecimal digits joined by "-" (41 characters). */
export function makePreviewRecoveryKey(): string {
  return Array.from({ length: 6 }, () => newId().slice(0, 6).toUpperCase()).join("-");
}

export async function previewGetBootState(): Promise<BootState> {
  const record = await readPreviewAuth();
  if (record === null) return { state: "NEEDS_PIN_SETUP", retryAfterSeconds: 0 };
  return { state: record.unlocked ? "UNLOCKED" : "LOCKED", retryAfterSeconds: 0 };
}

export async function previewSetupLocalPin(pin: string): Promise<SetupPinResult> {
  const recoveryKey = makePreviewRecoveryKey();
  writePreviewAuth(await makePreviewAuthRecord(pin, recoveryKey, true));
  return { recoveryKey };
}

export async function previewUnlockApp(pin: string): Promise<UnlockResult> {
  const record = await readPreviewAuth();
  if (record === null || !(await secretMatches(pin, record.pinSalt, record.pinDigest))) {
    throw new Error("PIN salah.");
  }
  writePreviewAuth({ ...record, unlocked: true });
  return { state: "UNLOCKED" };
}

export async function previewLockApp(): Promise<null> {
  const record = await readPreviewAuth();
  if (record !== null) writePreviewAuth({ ...record, unlocked: false });
  return null;
}

export async function previewChangePin(currentPin: string, newPin: string): Promise<null> {
  const record = await readPreviewAuth();
  if (record === null || !(await secretMatches(currentPin, record.pinSalt, record.pinDigest))) {
    throw new Error("PIN saat ini salah.");
  }
  const { salt, digest } = await digestSecret(newPin);
  writePreviewAuth({ ...record, pinSalt: salt, pinDigest: digest });
  return null;
}

export async function previewRecoverWithKey(recoveryKey: string, newPin: string): Promise<UnlockResult> {
  const record = await readPreviewAuth();
  if (
    record === null ||
    !(await secretMatches(normalizeRecoveryKey(recoveryKey), record.recoveryKeySalt, record.recoveryKeyDigest))
  ) {
    throw new Error("Recovery key tidak valid.");
  }
  const { salt, digest } = await digestSecret(newPin);
  writePreviewAuth({ ...record, pinSalt: salt, pinDigest: digest, unlocked: true });
  return { state: "UNLOCKED" };
}
