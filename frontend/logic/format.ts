// Display formats of the journal in the Indonesian locale: the only place where
// numbers are rounded. One Intl formatter per shape, built on first use.

const LOCALE = "id-ID";
const MAX_FRACTION_DIGITS = 20;

let rupiahFormatter: Intl.NumberFormat | undefined;
const numberFormatters = new Map<number, Intl.NumberFormat>();
let dateFormatter: Intl.DateTimeFormat | undefined;

// Zero of either sign shows as zero; a negative value that only rounds to zero
// keeps its minus sign (ICU does that itself).
function withoutNegativeZero(value: number): number {
  return Object.is(value, -0) ? 0 : value;
}

function fractionDigitsOf(digits: number): number {
  if (!Number.isFinite(digits)) return 0;
  return Math.min(MAX_FRACTION_DIGITS, Math.max(0, Math.trunc(digits)));
}

/** Whole Rupiah with the currency symbol: 1234567 -> "Rp 1.234.567" (no-break space). */
export function formatRupiah(value: number): string {
  rupiahFormatter ??= new Intl.NumberFormat(LOCALE, {
    style: "currency",
    currency: "IDR",
    minimumFractionDigits: 0,
    maximumFractionDigits: 0,
  });
  return rupiahFormatter.format(withoutNegativeZero(value));
}

/** The value with exactly `fractionDigits` fraction digits, grouped: 1234.5, 2 -> "1.234,50". */
export function formatNumber(value: number, fractionDigits = 0): string {
  const digits = fractionDigitsOf(fractionDigits);
  let formatter = numberFormatters.get(digits);
  if (!formatter) {
    formatter = new Intl.NumberFormat(LOCALE, {
      minimumFractionDigits: digits,
      maximumFractionDigits: digits,
    });
    numberFormatters.set(digits, formatter);
  }
  return formatter.format(withoutNegativeZero(value));
}

/** "+" for values >= 0, two fraction digits and "%": 12.345 -> "+12,35%". */
export function formatSignedPercent(value: number): string {
  const shown = withoutNegativeZero(value);
  return `${shown >= 0 ? "+" : ""}${formatNumber(shown, 2)}%`;
}

const CALENDAR_DATE = /^(\d{4})-(\d{2})-(\d{2})$/;

/**
 * Reads YYYY-MM-DD as local midnight of that day, so the shown day is the
 * stored day in every time zone (a UTC-midnight parse would shift it west of
 * Greenwich). Null for texts that are not a real calendar date.
 */
export function parseLocalDate(text: string): Date | null {
  const match = CALENDAR_DATE.exec(text);
  if (!match) return null;
  const year = Number(match[1]);
  const month = Number(match[2]) - 1;
  const day = Number(match[3]);
  const date = new Date(2000, 0, 1);
  // setFullYear keeps years below 100 literal (the Date constructor maps them to 19xx).
  date.setFullYear(year, month, day);
  if (date.getFullYear() !== year || date.getMonth() !== month || date.getDate() !== day) {
    return null;
  }
  return date;
}

/** Medium Indonesian date: "2026-12-05" -> "5 Des 2026"; "-" when missing or not a date. */
export function formatDate(text: string | null | undefined): string {
  if (typeof text !== "string" || text === "") return "-";
  const date = parseLocalDate(text);
  if (!date) return "-";
  dateFormatter ??= new Intl.DateTimeFormat(LOCALE, { dateStyle: "medium" });
  return dateFormatter.format(date);
}
