// Display formats of the journal in the Indonesian locale: the only place where
// numbers are rounded. One Intl formatter per shape, built on first use.

const LOCALE = "id-ID";
const MAX_FRACTION_DIGITS = 20;

let rupiahFormatter: Intl.NumberFormat | undefined;
const numberFormatters = new Map<string, Intl.NumberFormat>();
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
  return numberFormatter(LOCALE, fractionDigitsOf(fractionDigits)).format(withoutNegativeZero(value));
}

/** One formatter per locale and digit count (grouped for "id-ID", plain for "en-US"). */
function numberFormatter(locale: string, digits: number): Intl.NumberFormat {
  const key = `${locale}:${digits}`;
  let formatter = numberFormatters.get(key);
  if (!formatter) {
    formatter = new Intl.NumberFormat(locale, {
      useGrouping: locale === LOCALE,
      minimumFractionDigits: digits,
      maximumFractionDigits: digits,
    });
    numberFormatters.set(key, formatter);
  }
  return formatter;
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

/** The calendar day as UTC midnight, years below 100 literal; null when it is no valid date. */
function utcCalendarDay(text: string): Date | null {
  const match = CALENDAR_DATE.exec(text);
  if (!match) return null;
  const year = Number(match[1]);
  const month = Number(match[2]) - 1;
  const day = Number(match[3]);
  const date = new Date(0);
  date.setUTCFullYear(year, month, day);
  return date.getUTCFullYear() === year && date.getUTCMonth() === month && date.getUTCDate() === day ? date : null;
}

/**
 * Medium Indonesian date: "2026-12-05" -> "5 Des 2026"; "-" when missing or
 * not a date. The day is read and shown in UTC, so the shown day is the
 * stored day whatever the machine's time zone is now or was when the
 * formatter was made.
 */
export function formatDate(text: string | null | undefined): string {
  if (typeof text !== "string" || text === "") return "-";
  const date = utcCalendarDay(text);
  if (!date) return "-";
  dateFormatter ??= new Intl.DateTimeFormat(LOCALE, { dateStyle: "medium", timeZone: "UTC" });
  return dateFormatter.format(date);
}

/** A DES status as shown to the user: its underscore as a hyphen ("NON_SYARIAH" -> "NON-SYARIAH"). */
export function formatDesStatus(status: unknown): string {
  return String(status ?? "").replaceAll("_", "-");
}

/** Adds one unit in the last place of a digit string. */
function incremented(digitText: string): string {
  let index = digitText.length - 1;
  while (index >= 0 && digitText.charCodeAt(index) === 57) index -= 1; // trailing "9"s become "0"s
  const zeros = "0".repeat(digitText.length - 1 - index);
  if (index < 0) return `1${zeros}`;
  return digitText.slice(0, index) + String.fromCharCode(digitText.charCodeAt(index) + 1) + zeros;
}

/**
 * Plain decimals for the discipline messages: a dot and fixed decimals, no
 * grouping, rounded like the display formats (half away from zero, applied to
 * the shortest decimal form): 2.5, 2 -> "2.50"; 1.005, 2 -> "1.01". Done on
 * the digits, since an Intl call per message would dominate checking many
 * trades; Intl serves the rest (infinities, NaN, exponent forms).
 */
export function formatPlainDecimal(value: number, fractionDigits: number): string {
  const digits = fractionDigitsOf(fractionDigits);
  const shortest = String(Math.abs(value));
  if (!Number.isFinite(value) || shortest.includes("e")) return numberFormatter("en-US", digits).format(value);
  const point = shortest.indexOf(".");
  const whole = point < 0 ? shortest : shortest.slice(0, point);
  const fraction = point < 0 ? "" : shortest.slice(point + 1);
  let kept = whole + fraction.slice(0, digits).padEnd(digits, "0");
  if (fraction.length > digits && fraction.charCodeAt(digits) >= 53) kept = incremented(kept); // "5" or more
  const wholeLength = kept.length - digits;
  const text = digits > 0 ? `${kept.slice(0, wholeLength)}.${kept.slice(wholeLength)}` : kept;
  return value < 0 ? `-${text}` : text;
}
