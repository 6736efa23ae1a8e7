// The simulated PIN lock of the browser preview: the record in local storage,
// holding the PIN and the recovery key only as salted PBKDF2 digests.

export const BROWSER_PREVIEW_AUTH_KEY = "corvinalis_browser_auth_v1";

/**
 * PBKDF2-HMAC-SHA-256 cost: 600,000 iterations, the OWASP Password Storage
 * Cheat Sheet recommendation for this function. Same cost for every record.
 */
export const PREVIEW_PBKDF2_ITERATIONS = 600_000;
const SALT_BYTES = 16;
const DIGEST_BITS = 256;

export interface PreviewAuthRecord {
  pinSalt: string;
  pinDigest: string;
  recoveryKeySalt: string;
  recoveryKeyDigest: string;
  unlocked: boolean;
}

function storage(): Storage {
  return globalThis.localStorage;
}

function toBase64(bytes: Uint8Array): string {
  let binary = "";
  for (const byte of bytes) binary += String.fromCharCode(byte);
  return btoa(binary);
}

function fromBase64(text: string): Uint8Array<ArrayBuffer> {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i += 1) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

async function pbkdf2(secret: string, salt: Uint8Array<ArrayBuffer>): Promise<string> {
  // WebCrypto exists only in a secure context (https, localhost, the app's own scheme).
  if (globalThis.crypto?.subtle === undefined) {
    throw new Error("Pratinjau browser memerlukan alamat aman (https atau localhost) untuk menyimpan PIN.");
  }
  const key = await crypto.subtle.importKey("raw", new TextEncoder().encode(secret), "PBKDF2", false, ["deriveBits"]);
  const bits = await crypto.subtle.deriveBits(
    { name: "PBKDF2", hash: "SHA-256", salt, iterations: PREVIEW_PBKDF2_ITERATIONS },
    key,
    DIGEST_BITS,
  );
  return toBase64(new Uint8Array(bits));
}

/** A fresh salt and the digest of the secret under it. */
export async function digestSecret(secret: string): Promise<{ salt: string; digest: string }> {
  const salt = crypto.getRandomValues(new Uint8Array(SALT_BYTES));
  return { salt: toBase64(salt), digest: await pbkdf2(secret, salt) };
}

/** Hashes the entered value with the stored salt and compares without an early exit. */
export async function secretMatches(secret: string, salt: string, digest: string): Promise<boolean> {
  const actual = await pbkdf2(secret, fromBase64(salt));
  if (actual.length !== digest.length) return false;
  let difference = 0;
  for (let i = 0; i < actual.length; i += 1) difference |= actual.charCodeAt(i) ^ digest.charCodeAt(i);
  return difference === 0;
}

/** The form in which the recovery key is hashed: every "-" removed, upper case. */
export function normalizeRecoveryKey(key: string): string {
  return key.replaceAll("-", "").toUpperCase();
}

export async function makePreviewAuthRecord(pin: string, recoveryKey: string, unlocked: boolean): Promise<PreviewAuthRecord> {
  const [pinHash, keyHash] = await Promise.all([digestSecret(pin), digestSecret(normalizeRecoveryKey(recoveryKey))]);
  return {
    pinSalt: pinHash.salt,
    pinDigest: pinHash.digest,
    recoveryKeySalt: keyHash.salt,
    recoveryKeyDigest: keyHash.digest,
    unlocked,
  };
}

function isText(value: unknown): value is string {
  return typeof value === "string";
}

function isDigestRecord(value: Record<string, unknown>): boolean {
  return (
    isText(value.pinSalt) &&
    isText(value.pinDigest) &&
    isText(value.recoveryKeySalt) &&
    isText(value.recoveryKeyDigest) &&
    typeof value.unlocked === "boolean"
  );
}

export function writePreviewAuth(record: PreviewAuthRecord): void {
  storage().setItem(BROWSER_PREVIEW_AUTH_KEY, JSON.stringify(record));
}

/**
 * The stored record, or null when there is none. A record of the earlier form
 * (PIN and recovery key in clear text) is converted and rewritten at once, so
 * the clear values leave the storage at their first read.
 */
export async function readPreviewAuth(): Promise<PreviewAuthRecord | null> {
  const text = storage().getItem(BROWSER_PREVIEW_AUTH_KEY);
  if (text === null) return null;
  const value: unknown = JSON.parse(text);
  if (value === null || typeof value !== "object" || Array.isArray(value)) {
    throw new Error("Data PIN pratinjau tidak valid.");
  }
  const stored = value as Record<string, unknown>;
  if (isDigestRecord(stored)) {
    const { pinSalt, pinDigest, recoveryKeySalt, recoveryKeyDigest, unlocked } = stored as unknown as PreviewAuthRecord;
    return { pinSalt, pinDigest, recoveryKeySalt, recoveryKeyDigest, unlocked };
  }
  if (isText(stored.pin) && isText(stored.recoveryKey)) {
    const converted = await makePreviewAuthRecord(stored.pin, stored.recoveryKey, stored.unlocked === true);
    writePreviewAuth(converted);
    return converted;
  }
  throw new Error("Data PIN pratinjau tidak valid.");
}
