import fc from "fast-check";
import { describe, expect, test } from "vitest";
import { sortedByDates } from "./dateOrder";
import { compareText, stableSorted } from "./values";

interface Row {
  id: number;
  date: unknown;
  stamp: unknown;
}

function byCollator(rows: Row[]): Row[] {
  return stableSorted(rows, (a, b) => compareText(a.date, b.date) || compareText(a.stamp, b.stamp));
}

// Few distinct values, so that ties (and the stable order) really occur.
const DAYS = ["2026-01-01", "2026-01-02", "2025-12-31", "2026-10-01", "1999-09-09", "2024-02-29", "0050-03-01", "2000-02-29", "2026-03-01"];
const TIMES = ["00:00:00.000", "09:30:00.000", "09:30:00.001", "23:59:59.999"];
const OTHERS: unknown[] = ["2026-02-30", "2025-02-29", "2026-13-01", "2026-00-10", "2026-01-01T24:00:00.000Z", "", " 2026-01-01", "2026-1-1", "abc", "2026-01-01T09:30:00Z", "\uff12\uff10\uff12\uff16-01-01", null, 7];

function randomLists(withOthers: boolean, check: (rows: Row[]) => void): void {
  const stamp = fc.tuple(fc.constantFrom(...DAYS), fc.constantFrom(...TIMES)).map(([d, t]) => `${d}T${t}Z`);
  const plain = [fc.constantFrom(...DAYS), stamp];
  const key = withOthers ? fc.oneof(...plain, fc.constantFrom(...OTHERS)) : fc.oneof(...plain);
  fc.assert(
    fc.property(fc.array(fc.tuple(key, key), { maxLength: 40 }), (pairs) => {
      check(pairs.map(([date, stampKey], id) => ({ id, date, stamp: stampKey })));
    }),
    { numRuns: 300 },
  );
}

describe("sortedByDates", () => {
  test("orders fixed-width dates and timestamps exactly as the collator does, stably", () => {
    randomLists(false, (rows) => {
      expect(sortedByDates(rows, (r) => r.date, (r) => r.stamp)).toEqual(byCollator(rows));
    });
  });

  test("falls back to the collator for any other text, with the same result", () => {
    randomLists(true, (rows) => {
      expect(sortedByDates(rows, (r) => r.date, (r) => r.stamp)).toEqual(byCollator(rows));
    });
  });

  test("orders long runs of one day exactly as the collator does, stably", () => {
    const stamp = fc.tuple(fc.constantFrom(...DAYS), fc.constantFrom(...TIMES)).map(([d, t]) => `${d}T${t}Z`);
    const second = fc.oneof(stamp, fc.constantFrom(...DAYS));
    fc.assert(
      fc.property(fc.array(fc.tuple(fc.constantFrom(DAYS[0], DAYS[1]), second), { minLength: 30, maxLength: 300 }), (pairs) => {
        const rows = pairs.map(([date, stampKey], id) => ({ id, date, stamp: stampKey }));
        expect(sortedByDates(rows, (r) => r.date, (r) => r.stamp)).toEqual(byCollator(rows));
      }),
      { numRuns: 100 },
    );
  });

  test("a date that does not exist keeps its text order (it does not roll over into the next month)", () => {
    const dates = ["2026-03-01", "2026-02-30", "2025-03-01", "2025-02-29", "2024-02-29", "2026-04-31", "2026-04-30"];
    const rows = dates.map((date, id) => ({ id, date, stamp: "2026-01-01T00:00:00.000Z" }));
    expect(sortedByDates(rows, (r) => r.date, (r) => r.stamp).map((r) => r.date)).toEqual([
      "2024-02-29",
      "2025-02-29",
      "2025-03-01",
      "2026-02-30",
      "2026-03-01",
      "2026-04-30",
      "2026-04-31",
    ]);
  });

  test("a bare date sorts before the timestamps of its day", () => {
    const rows = [
      { id: 0, date: "2026-01-01", stamp: "2026-01-01T00:00:00.000Z" },
      { id: 1, date: "2026-01-01", stamp: "2026-01-01" },
    ];
    expect(sortedByDates(rows, (r) => r.date, (r) => r.stamp).map((r) => r.id)).toEqual([1, 0]);
  });
});
