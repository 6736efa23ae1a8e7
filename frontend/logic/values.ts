// Value conventions shared by all journal logic: missing versus falsy,
// number and text readings of stored values, trimming, collation, stable sorts.

import type { JsonObject } from "./types";

/** Absent or null. */
export function isMissing(value: unknown): value is null | undefined {
  return value === undefined || value === null;
}

/** Missing, false, zero of either sign, NaN or the empty text. */
export function isFalsy(value: unknown): boolean {
  return !value;
}

/** "x, else y": y only when x is missing. */
export function orElse<T, F>(value: T | null | undefined, fallback: F): T | F {
  return value === undefined || value === null ? fallback : value;
}

/**
 * Load boundary only: a stored field passed on unconverted, read with the type
 * of the field it fills. Stored documents were written by this page or its
 * older releases, so the value has that type; an odd value of a hand-edited
 * file travels on as it is, and the readers below absorb it where it is read.
 */
export function storedAs<T>(value: unknown): T {
  return value as T;
}

/** Load boundary only: "stored, else y", read with the type of y (see `storedAs`). */
export function storedElse<T>(value: unknown, fallback: T): T {
  return value === undefined || value === null ? fallback : (value as T);
}

/** "x or y": y whenever x is falsy. */
export function orFalsy<T, F>(value: T, fallback: F): T | F {
  return value ? value : fallback;
}

export function isObject(value: unknown): value is JsonObject {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

/** A value that is already a number and neither NaN nor an infinity. */
export function isFiniteNumber(value: unknown): value is number {
  return typeof value === "number" && Number.isFinite(value);
}

/**
 * Numeric reading of a stored value. Texts follow the JavaScript numeric
 * grammar (trimmed; "" is 0; decimals, exponents, signed "Infinity",
 * unsigned 0x/0o/0b integers). Objects are NaN without touching their keys, so
 * a stored object with keys such as "valueOf" cannot make the reading throw.
 */
export function toNumber(value: unknown): number {
  switch (typeof value) {
    case "undefined":
      return NaN;
    case "number":
      return value;
    case "boolean":
      return value ? 1 : 0;
    case "string":
      return Number(value);
    case "object":
      if (value === null) return 0;
      if (Array.isArray(value)) {
        if (value.length === 0) return 0;
        if (value.length !== 1) return NaN;
        return listElementNumber(value[0]);
      }
      return NaN;
    default:
      return NaN;
  }
}

// A one-element list reads as its element's text form: null gives "" (0),
// true/false give "true"/"false" (NaN), a nested list its own joined text.
function listElementNumber(element: unknown): number {
  if (isMissing(element)) return 0;
  if (typeof element === "boolean") return NaN;
  return toNumber(element);
}

/**
 * Text form: texts as they are, numbers in shortest round-trip form, true and
 * false as words. Missing values, lists and objects have no text form
 * (undefined), so callers fall back as they do for a missing value.
 */
export function textForm(value: unknown): string | undefined {
  switch (typeof value) {
    case "string":
      return value;
    case "number":
      return String(value);
    case "boolean":
      return value ? "true" : "false";
    default:
      return undefined;
  }
}

/** Text form, else the fallback. */
export function textOr(value: unknown, fallback: string): string {
  const text = textForm(value);
  return text === undefined ? fallback : text;
}

/**
 * Removes white space at both ends: the JavaScript white-space set is exactly
 * space, tab, LF, CR, U+2028, U+2029, VT, FF, no-break space, U+FEFF and every
 * other Unicode space separator.
 */
export function trimText(text: string): string {
  return text.trim();
}

/** Full Unicode upper-case mapping, independent of the locale. */
export function upperCase(text: string): string {
  return text.toUpperCase();
}

/** Trimmed text form of any value; "" when it has none. */
export function trimmedText(value: unknown): string {
  const text = textForm(value);
  return text === undefined ? "" : text.trim();
}

/** True when the value has no text or only white space. */
export function isBlank(value: unknown): boolean {
  return trimmedText(value) === "";
}

/**
 * A ticker compared as the host compares it: texts trimmed and upper-cased;
 * two non-texts are equal, a text never equals a non-text.
 */
export function sameTicker(a: unknown, b: unknown): boolean {
  const aText = typeof a === "string";
  const bText = typeof b === "string";
  if (aText && bText) return normalizeTicker(a as string) === normalizeTicker(b as string);
  return !aText && !bText;
}

export function normalizeTicker(code: string): string {
  return code.trim().toUpperCase();
}

// One collator for the page's default locale; creating Intl objects is costly.
const collator = new Intl.Collator();

/** Collation order of two texts; non-texts compare by their text form ("" when none). */
export function compareText(a: unknown, b: unknown): number {
  const left = typeof a === "string" ? a : textOr(a, "");
  const right = typeof b === "string" ? b : textOr(b, "");
  if (left === right) return 0;
  const quick = compareSameShape(left, right);
  return quick === undefined ? collator.compare(left, right) : quick;
}

function isDigit(code: number): boolean {
  return code >= 48 && code <= 57;
}

// Separators of calendar dates and timestamps ("-", ":", ".", "T", "Z").
function isStampSeparator(code: number): boolean {
  return code === 45 || code === 58 || code === 46 || code === 84 || code === 90;
}

/**
 * Dates and timestamps are sorted often (every execution list at every load),
 * and the collator is slow for them. Two texts of the same length made of
 * digits and the same separators in the same places differ first in a digit,
 * and every one of these characters has its own primary weight, so the
 * collation order is that of the first differing digit. Any other pair:
 * undefined, and the collator decides.
 */
function compareSameShape(left: string, right: string): number | undefined {
  if (left.length !== right.length || left.length > 32) return undefined;
  let order = 0;
  for (let index = 0; index < left.length; index += 1) {
    const l = left.charCodeAt(index);
    const r = right.charCodeAt(index);
    if (isDigit(l) && isDigit(r)) {
      if (order === 0 && l !== r) order = l < r ? -1 : 1;
    } else if (l !== r || !isStampSeparator(l)) {
      return undefined;
    }
  }
  return order;
}

/** A sorted copy; entries that compare equal keep their order (Array sort is stable). */
export function stableSorted<T>(list: readonly T[], compare: (a: T, b: T) => number): T[] {
  return list.slice().sort(compare);
}

/** A stable sorted copy by a text key in collation order. */
export function sortedByText<T>(list: readonly T[], key: (item: T) => unknown): T[] {
  return stableSorted(list, (a, b) => compareText(key(a), key(b)));
}

/** Freezes a value and everything inside it; used for shared built-in records. */
export function deepFreeze<T>(value: T): T {
  if (typeof value === "object" && value !== null && !Object.isFrozen(value)) {
    Object.freeze(value);
    for (const key of Object.keys(value)) deepFreeze((value as JsonObject)[key]);
  }
  return value;
}

// Per set of known keys, the last key list seen that holds only known keys.
// Stored records of one kind mostly share one key list (the host writes keys
// sorted), so comparing against it spares the set lookups.
const knownOnlyKeys = new WeakMap<ReadonlySet<string>, string[]>();

function sameKeys(a: string[], b: string[] | undefined): boolean {
  if (b === undefined || a.length !== b.length) return false;
  for (let index = 0; index < a.length; index += 1) if (a[index] !== b[index]) return false;
  return true;
}

/**
 * Copies the source's keys outside `known` onto the target, so records keep
 * keys the page does not know. Used where a record is rebuilt field by field:
 * a literal of known keys is several times faster than a spread of a large
 * parsed object. A stored "__proto__" key stays a plain key.
 */
export function copyUnknownKeys(record: object, stored: object, known: ReadonlySet<string>): void {
  // The one place where keys the record type does not name are written.
  const target = record as JsonObject;
  const source = stored as JsonObject;
  const keys = Object.keys(source);
  if (sameKeys(keys, knownOnlyKeys.get(known))) return;
  let unknown = false;
  for (const key of keys) {
    if (known.has(key)) continue;
    unknown = true;
    if (key === "__proto__") {
      Object.defineProperty(target, key, { value: source[key], enumerable: true, writable: true, configurable: true });
    } else {
      target[key] = source[key];
    }
  }
  if (!unknown) knownOnlyKeys.set(known, keys);
}
