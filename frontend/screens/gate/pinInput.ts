// The PIN fields' rules: only the digits 0 to 9, at most 12 of them; a valid PIN has 8 to 12.

export const PIN_MAX_DIGITS = 12;
export const PIN_MIN_DIGITS = 8;

export function pinDigits(typed: string): string {
  return typed.replace(/[^0-9]/g, "").slice(0, PIN_MAX_DIGITS);
}

export function isValidPin(pin: string): boolean {
  return /^[0-9]{8,12}$/.test(pin);
}
