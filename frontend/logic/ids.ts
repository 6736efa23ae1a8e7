// Identifiers and clock readings for new records.

/** ISO 8601 UTC timestamp with milliseconds (24 characters). */
export function nowTimestamp(): string {
  return new Date().toISOString();
}

/** Today's calendar date in UTC: the first 10 characters of the current timestamp. */
export function todayIsoDate(): string {
  return nowTimestamp().slice(0, 10);
}

/** A random version-4 UUID, lower-case, 8-4-4-4-12, from the strong random source. */
export function newId(): string {
  const source = globalThis.crypto;
  if (typeof source.randomUUID === "function") return source.randomUUID();
  // randomUUID needs a secure context; getRandomValues does not.
  const bytes = source.getRandomValues(new Uint8Array(16));
  bytes[6] = (bytes[6]! & 0x0f) | 0x40;
  bytes[8] = (bytes[8]! & 0x3f) | 0x80;
  const hex = Array.from(bytes, (b) => b.toString(16).padStart(2, "0")).join("");
  return `${hex.slice(0, 8)}-${hex.slice(8, 12)}-${hex.slice(12, 16)}-${hex.slice(16, 20)}-${hex.slice(20)}`;
}
