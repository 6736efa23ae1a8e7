// Stable sorts by two date keys (a calendar date, then a timestamp) in
// collation order. For real fixed-width dates (YYYY-MM-DD) and timestamps
// (YYYY-MM-DDTHH:MM:SS.sssZ) collation order is chronological order, so such
// keys are read once into instants; the entries are bucketed by their first
// key and each bucket is ordered by the second, without a comparator call per
// comparison. A list holding any other text (only older or hand-edited
// documents do) goes through the collator.

import { compareText } from "./values";

const DATE_LENGTH = 10;
const TIMESTAMP_LENGTH = 24;
const ZERO = 48;
const MS_PER_DAY = 86_400_000;
/** Buckets up to this size are ordered by insertion; larger ones by a sort of numbers. */
const INSERTION_LIMIT = 24;

/** Digits of text[from, to) as a number, or -1 when one is not a digit. */
function digitsOf(text: string, from: number, to: number): number {
  let value = 0;
  for (let index = from; index < to; index += 1) {
    const digit = text.charCodeAt(index) - ZERO;
    if (digit < 0 || digit > 9) return -1;
    value = value * 10 + digit;
  }
  return value;
}

function daysInMonth(year: number, month: number): number {
  if (month === 2) return (year % 4 === 0 && year % 100 !== 0) || year % 400 === 0 ? 29 : 28;
  return month === 4 || month === 6 || month === 9 || month === 11 ? 30 : 31;
}

/** Days from 0000-03-01 of a proleptic Gregorian date (valid year, month, day). */
function dayNumber(year: number, month: number, day: number): number {
  const y = month <= 2 ? year - 1 : year;
  const era = Math.floor(y / 400);
  const yearOfEra = y - era * 400;
  const dayOfYear = Math.floor((153 * (month + (month > 2 ? -3 : 9)) + 2) / 5) + day - 1;
  return era * 146097 + yearOfEra * 365 + Math.floor(yearOfEra / 4) - Math.floor(yearOfEra / 100) + dayOfYear;
}

/**
 * The instant of a real date or timestamp in milliseconds; a bare date lies
 * half a millisecond before its day's first timestamp, as the prefix of those
 * texts sorts before them. NaN for any other value.
 */
function instantOf(value: unknown): number {
  if (typeof value !== "string") return NaN;
  const length = value.length;
  if (length !== DATE_LENGTH && length !== TIMESTAMP_LENGTH) return NaN;
  if (value.charCodeAt(4) !== 45 || value.charCodeAt(7) !== 45) return NaN; // "-"
  const year = digitsOf(value, 0, 4);
  const month = digitsOf(value, 5, 7);
  const day = digitsOf(value, 8, 10);
  if (year < 0 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return NaN;
  const midnight = dayNumber(year, month, day) * MS_PER_DAY;
  if (length === DATE_LENGTH) return midnight - 0.5;
  if (
    value.charCodeAt(10) !== 84 || // "T"
    value.charCodeAt(13) !== 58 || // ":"
    value.charCodeAt(16) !== 58 ||
    value.charCodeAt(19) !== 46 || // "."
    value.charCodeAt(23) !== 90 // "Z"
  ) {
    return NaN;
  }
  const hours = digitsOf(value, 11, 13);
  const minutes = digitsOf(value, 14, 16);
  const seconds = digitsOf(value, 17, 19);
  const millis = digitsOf(value, 20, 23);
  if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59 || millis < 0) return NaN;
  return midnight + ((hours * 60 + minutes) * 60 + seconds) * 1000 + millis;
}

/** Dense ranks (0, 1, ...) of the values in ascending order, and how many distinct values there are. */
function denseRanks(values: Float64Array): { ranks: Float64Array; distinct: number } {
  const sorted = values.slice().sort();
  let distinct = 0;
  for (let index = 0; index < sorted.length; index += 1) {
    if (index === 0 || sorted[index] !== sorted[distinct - 1]) sorted[distinct++] = sorted[index]!;
  }
  const ranks = new Float64Array(values.length);
  for (let index = 0; index < values.length; index += 1) {
    let low = 0;
    let high = distinct - 1;
    const value = values[index]!;
    while (low < high) {
      const middle = (low + high) >>> 1;
      if (sorted[middle]! < value) low = middle + 1;
      else high = middle;
    }
    ranks[index] = low;
  }
  return { ranks, distinct };
}

/**
 * Ranks of bare dates without sorting: days after the earliest, and the span
 * of days as the count. Null when any key is a timestamp, or when the days are
 * so far apart that a bucket per day would cost more than sorting.
 */
function dayOffsets(values: Float64Array): { ranks: Float64Array; distinct: number } | null {
  let earliest = Infinity;
  let latest = -Infinity;
  for (const value of values) {
    if ((value + 0.5) % MS_PER_DAY !== 0) return null;
    if (value < earliest) earliest = value;
    if (value > latest) latest = value;
  }
  const span = values.length === 0 ? 0 : (latest - earliest) / MS_PER_DAY + 1;
  if (span > 2 * values.length + 32) return null;
  const ranks = new Float64Array(values.length);
  for (let index = 0; index < values.length; index += 1) ranks[index] = (values[index]! - earliest) / MS_PER_DAY;
  return { ranks, distinct: span };
}

/** Positions by rank, equal ranks in position order (a counting sort), and where each rank's run starts. */
function bucketed(ranks: Float64Array, distinct: number): { order: Uint32Array; starts: Uint32Array } {
  const starts = new Uint32Array(distinct + 1);
  // Every index below is in range: ranks lie in [0, distinct).
  for (const rank of ranks) starts[rank + 1]! += 1;
  for (let rank = 0; rank < distinct; rank += 1) starts[rank + 1]! += starts[rank]!;
  const next = starts.slice(0, distinct);
  const order = new Uint32Array(ranks.length);
  for (let index = 0; index < ranks.length; index += 1) order[next[ranks[index]!]!++] = index;
  return { order, starts };
}

/** Orders order[from, to) by key, equal keys keeping their order. */
function sortRun(order: Uint32Array, from: number, to: number, keys: Float64Array): void {
  const size = to - from;
  if (size <= INSERTION_LIMIT) {
    for (let index = from + 1; index < to; index += 1) {
      const entry = order[index]!;
      const key = keys[entry]!;
      let place = index;
      while (place > from && keys[order[place - 1]!]! > key) {
        order[place] = order[place - 1]!;
        place -= 1;
      }
      order[place] = entry;
    }
    return;
  }
  // One number per entry, (rank, place in the run), below size² and so exact;
  // sorting the numbers sorts the run, and the place keeps it stable.
  const run = order.slice(from, to);
  const runKeys = new Float64Array(size);
  for (let place = 0; place < size; place += 1) runKeys[place] = keys[run[place]!]!;
  const { ranks } = denseRanks(runKeys);
  const composite = new Float64Array(size);
  for (let place = 0; place < size; place += 1) composite[place] = ranks[place]! * size + place;
  composite.sort();
  for (let place = 0; place < size; place += 1) {
    const value = composite[place]!;
    order[from + place] = run[value - Math.floor(value / size) * size]!;
  }
}

/** A short list's positions by both keys, equal entries in position order. */
function insertionOrder(firstKeys: Float64Array, secondKeys: Float64Array): Uint32Array {
  const order = new Uint32Array(firstKeys.length);
  for (let index = 0; index < order.length; index += 1) {
    const first = firstKeys[index]!;
    const second = secondKeys[index]!;
    let place = index;
    while (place > 0) {
      const before = order[place - 1]!;
      const beforeFirst = firstKeys[before]!;
      if (beforeFirst < first || (beforeFirst === first && secondKeys[before]! <= second)) break;
      order[place] = before;
      place -= 1;
    }
    order[place] = index;
  }
  return order;
}

/**
 * The instants of the values, each distinct value read once: the first key of
 * a long list repeats (a journal's SELL dates are a few hundred shared
 * strings), and a lookup costs less than reading the text again.
 */
function instantsOf(values: readonly unknown[]): Float64Array {
  const instants = new Float64Array(values.length);
  const seen = new Map<unknown, number>();
  for (let index = 0; index < values.length; index += 1) {
    const value = values[index];
    let instant = seen.get(value);
    if (instant === undefined) {
      instant = instantOf(value);
      seen.set(value, instant);
    }
    instants[index] = instant;
  }
  return instants;
}

/**
 * The positions 0 to n-1 sorted by `firsts`, ties by `seconds` (two lists of n
 * keys), both in collation order; equal entries keep their order.
 */
export function orderByKeys(firsts: readonly unknown[], seconds: readonly unknown[]): ArrayLike<number> {
  const count = firsts.length;
  const short = count <= INSERTION_LIMIT;
  const firstKeys = short ? new Float64Array(count) : instantsOf(firsts);
  const secondKeys = new Float64Array(count);
  let readable = true;
  for (let index = 0; index < count && readable; index += 1) {
    if (short) firstKeys[index] = instantOf(firsts[index]);
    const second = instantOf(seconds[index]);
    secondKeys[index] = second;
    readable = !Number.isNaN(firstKeys[index]!) && !Number.isNaN(second);
  }
  if (!readable) {
    const order = Array.from({ length: count }, (_, position) => position);
    return order.sort((x, y) => compareText(firsts[x], firsts[y]) || compareText(seconds[x], seconds[y]));
  }
  if (short) return insertionOrder(firstKeys, secondKeys);
  // The first key is usually a calendar date: its days serve as ranks.
  const byFirst = dayOffsets(firstKeys) ?? denseRanks(firstKeys);
  const { order, starts } = bucketed(byFirst.ranks, byFirst.distinct);
  for (let rank = 0; rank < byFirst.distinct; rank += 1) {
    const from = starts[rank]!;
    const to = starts[rank + 1]!;
    if (to - from > 1) sortRun(order, from, to, secondKeys);
  }
  return order;
}

/**
 * The positions of the list's entries sorted by `first`, ties by `second`,
 * both in collation order; equal entries keep their order.
 */
export function orderByDates<T>(
  list: readonly T[],
  first: (item: T) => unknown,
  second: (item: T) => unknown,
): ArrayLike<number> {
  return orderByKeys(list.map((item) => first(item)), list.map((item) => second(item)));
}

/** A copy sorted by `first`, ties by `second`, both in collation order; equal entries keep their order. */
export function sortedByDates<T>(list: readonly T[], first: (item: T) => unknown, second: (item: T) => unknown): T[] {
  const order = orderByDates(list, first, second);
  const result = new Array<T>(order.length);
  for (let index = 0; index < order.length; index += 1) result[index] = list[order[index]!]!;
  return result;
}
