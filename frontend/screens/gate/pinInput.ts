// The PIN fields' rules: only the digits 0 to 9, at most 12 of them; a valid PIN has 8 to 12.

export const PIN_MAX_DIGITS = 12;
export const PIN_MIN_DIGITS = 8;

export function pinDigits(typed: string): string {
  return typed.replace(/[^0-9]/g, "").slice(0, PIN_MAX_DIGITS);
}

export function isValidPin(pin: string): boolean {
  return /^[0-9]{8,12}$/.test(pin);
}

/** Why a new PIN and its confirmation cannot be used, or null when they can. */
export function newPinMessage(pin: string, confirmation: string): string | null {
  if (!isValidPin(pin)) return "PIN baru harus terdiri dari 8 sampai 12 digit.";
  if (pin !== confirmation) return "Konfirmasi PIN baru tidak sama.";
  return null;
}
