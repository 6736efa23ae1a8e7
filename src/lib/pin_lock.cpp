/*
 * Puts one random data key behind two secrets, the PIN and the recovery key. Each secret gives a
 * derived key through its own salt, that key seals a copy of the data key, and the data key seals
 * the journal. Set-up, PIN change and recovery make such copies with wrap_data_key; unlock, PIN
 * change and recovery open one to get the data key back. A new PIN therefore replaces only the PIN
 * copy and leaves the journal as it is. Set-up, unlock and recovery hand the data key to
 * RuntimeSecurity as their last step, so an earlier failure leaves the slot as it was.
 */
#include "lib/pin_lock.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "lib/clock.h"
#include "lib/database.h"
#include "lib/journal_store.h"
#include "lib/journal_validation.h"
#include "lib/json_io.h"
#include "lib/rfc3339.h"
#include "lib/runtime_security.h"
#include "lib/unlocked_vault.h"
#include "security/key_derivation.h"
#include "security/random.h"
#include "security/recovery_key.h"
#include "security/sealing.h"

namespace corvinalis {

namespace {

using security::Bytes;
using security::SecretKey;

constexpr std::int64_t kFreeAttempts = 4;  // the fifth consecutive failure starts the lockout

// When the random source fails the caller gets an error, not a salt of zeros.
Result<Bytes> random_salt() {
  Bytes salt(security::kSaltSize);
  if (!security::fill_random(salt.data(), salt.size())) return make_error(security::kRandomUnavailableMessage);
  return salt;
}

Result<SecretKey> random_data_key() {
  SecretKey key;
  if (!security::fill_random(key.data(), key.size())) return make_error(security::kRandomUnavailableMessage);
  return key;
}

// A fresh salt, the key derived from `secret` with it, and `data_key` sealed under that key.
struct Wrap {
  // Has to be stored with the sealed key: another salt would derive another key from the same
  // secret, and the copy could not be opened.
  Bytes salt;
  security::SealedData sealed;
};

// Set-up calls this twice with one data key, once for each secret, so either secret alone leads
// back to the same key.
Result<Wrap> wrap_data_key(std::string_view secret, const SecretKey& data_key) {
  ASSIGN_OR_RETURN(auto salt, random_salt());
  ASSIGN_OR_RETURN(auto derived, security::derive_key(secret, salt));
  ASSIGN_OR_RETURN(auto sealed, security::seal(derived, data_key.view(), security::KEY_WRAP_LABEL));
  return Wrap{std::move(salt), std::move(sealed)};
}

// The journal the first PIN set-up seals: the older plain one when present, else
// the default; checked but never re-serialised.
Result<security::SecretText> journal_to_migrate(Database& db) {
  ASSIGN_OR_RETURN(auto legacy, read_legacy_payload(db));
  security::SecretText text =
      legacy ? security::SecretText(std::move(*legacy)) : security::SecretText(default_journal_json());
  // The parsed value serves the checks only; the text itself is returned, so its member order and
  // number spelling survive. The default journal passes the same checks as an older one.
  auto parsed = parse_json(text);
  if (!parsed) return make_error(kLegacyJournalMessage);
  RETURN_IF_ERROR(validate_journal(parsed.value()));
  return text;
}

// The sealed journal, opened again and compared before anything is stored.
Result<security::SealedData> seal_checked(const SecretKey& data_key, std::string_view journal) {
  const auto journal_bytes = security::as_bytes(journal);
  ASSIGN_OR_RETURN(auto state, security::seal(data_key, journal_bytes, security::APP_STATE_LABEL));
  ASSIGN_OR_RETURN(auto check, security::open_sealed(data_key, state.nonce, state.ciphertext,
                                                     security::APP_STATE_LABEL));
  // The form of std::equal with both ends also compares the lengths, so a shorter or longer result
  // fails instead of being read past its end.
  if (!std::equal(check.begin(), check.end(), journal_bytes.begin(), journal_bytes.end())) {
    return make_error(kMigrationCheckMessage);
  }
  return state;
}

// Stores the count after one more wrong PIN, and the end of the lockout if there is one. With 3
// failures on record n is 4 and no end is stored; with 4 it is 5 and the lockout is 30 s. The
// count stays at the largest 64-bit value, since adding one there would overflow.
Status record_failed_unlock(Database& db, const AuthRecord& record, std::chrono::system_clock::time_point now) {
  const std::int64_t n = record.failed_attempts == std::numeric_limits<std::int64_t>::max()
                             ? record.failed_attempts
                             : record.failed_attempts + 1;
  std::optional<std::string> blocked_until;
  if (n > kFreeAttempts) {
    // The caller read `now` before deriving the key, so the lockout runs from the start of the
    // attempt.
    blocked_until = format_rfc3339_utc(now + std::chrono::seconds(lockout_duration_seconds(n)));
  }
  return update_failed_attempts(db, n, blocked_until);
}

}  // namespace

Status validate_pin_format(std::string_view pin) {
  if (pin.size() < 8 || pin.size() > 12) return make_error(kPinFormatMessage);
  // Compares bytes and not characters of a locale: digits of other scripts take several UTF-8
  // bytes, all outside '0' to '9', and are refused.
  if (!std::all_of(pin.begin(), pin.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return make_error(kPinFormatMessage);
  }
  return ok_status();
}

std::int64_t lockout_duration_seconds(std::int64_t failures) {
  // 5 failures give exponent 0 and 30 s, 7 give 2 and 120 s, 10 or more give 5 and 960 s. The
  // lower bound keeps the shift count from going negative for fewer than 5.
  const std::int64_t exponent = std::clamp<std::int64_t>(failures - 5, 0, 5);
  return std::int64_t{30} << exponent;
}

Result<SetupPinResult> setup_local_pin(const AppHandle& app, RuntimeSecurity& security, std::string_view pin) {
  RETURN_IF_ERROR(validate_pin_format(pin));
  ASSIGN_OR_RETURN(auto db, open_database(app));
  ASSIGN_OR_RETURN(auto existing, load_auth_record(db));
  // A second set-up would make a new data key, which cannot open a journal sealed under the first.
  if (existing) return make_error(kPinAlreadySetMessage);

  ASSIGN_OR_RETURN(auto data_key, random_data_key());
  ASSIGN_OR_RETURN(auto pin_wrap, wrap_data_key(pin, data_key));
  ASSIGN_OR_RETURN(auto recovery_key, security::generate_recovery_key());
  // Derived from the normalised form, as in recover_with_key; both sides must normalise alike or
  // the typed key would derive something else.
  ASSIGN_OR_RETURN(auto recovery_wrap,
                   wrap_data_key(security::normalize_recovery_key(recovery_key).view(), data_key));

  ASSIGN_OR_RETURN(auto journal, journal_to_migrate(db));
  ASSIGN_OR_RETURN(auto state, seal_checked(data_key, journal));

  AuthRecord record;
  record.pin_salt = std::move(pin_wrap.salt);
  record.pin_nonce = std::move(pin_wrap.sealed.nonce);
  record.pin_wrapped_key = std::move(pin_wrap.sealed.ciphertext);
  record.recovery_salt = std::move(recovery_wrap.salt);
  record.recovery_nonce = std::move(recovery_wrap.sealed.nonce);
  record.recovery_wrapped_key = std::move(recovery_wrap.sealed.ciphertext);
  // The wraps and the sealed journal exist only in memory until this call, so a failure above
  // stores none of them.
  RETURN_IF_ERROR(insert_vault(db, record, state));
  RETURN_IF_ERROR(compact_database(db));
  RETURN_IF_ERROR(store_data_key(security, data_key));
  return SetupPinResult{std::move(recovery_key)};
}

Result<UnlockResult> unlock_app(const AppHandle& app, RuntimeSecurity& security, std::string_view pin) {
  ASSIGN_OR_RETURN(auto db, open_database(app));
  ASSIGN_OR_RETURN(const auto auth, require_auth_record(db));

  // Before any derivation: a refused attempt costs nothing and is not counted.
  const auto now = app.clock.now();
  if (const auto left = remaining_lockout_seconds(auth.blocked_until, now); left > 0) {
    return make_error("Terlalu banyak percobaan. Coba lagi dalam " + std::to_string(left) + " detik.");
  }

  ASSIGN_OR_RETURN(auto pin_key, security::derive_key(pin, auth.pin_salt));
  // No PIN is stored to compare with: a wrong one derives a different key, and the wrapped key
  // does not open. A failure of the derivation itself returns above and is not counted as a wrong
  // PIN.
  auto data_key = security::unwrap_data_key(pin_key, auth.pin_nonce, auth.pin_wrapped_key);
  if (!data_key) {
    RETURN_IF_ERROR(record_failed_unlock(db, auth, now));
    return make_error(kWrongPinMessage);
  }

  // Proof that the key opens the stored journal.
  ASSIGN_OR_RETURN(auto state, read_encrypted_state(db));
  RETURN_IF_ERROR(security::open_sealed(data_key.value(), state.nonce, state.ciphertext, security::APP_STATE_LABEL));

  // The count is cleared only once the PIN has opened the data key and the data key has opened the
  // journal.
  RETURN_IF_ERROR(clear_failed_attempts(db));
  RETURN_IF_ERROR(store_data_key(security, data_key.value()));
  return UnlockResult{};
}

Status lock_app(RuntimeSecurity& security) { return discard_data_key(security); }

Status change_pin(const AppHandle& app, RuntimeSecurity& security, std::string_view current_pin,
                  std::string_view new_pin) {
  RETURN_IF_ERROR(validate_pin_format(new_pin));
  ASSIGN_OR_RETURN(auto vault, open_unlocked_vault(app, security));

  ASSIGN_OR_RETURN(auto current_key, security::derive_key(current_pin, vault.auth.pin_salt));
  auto unwrapped = security::unwrap_data_key(current_key, vault.auth.pin_nonce, vault.auth.pin_wrapped_key);
  // Opening the wrap is not enough: the key inside must equal the one now in use, or the new PIN
  // would wrap a key other than the one the record was opened with.
  if (!unwrapped || !unwrapped.value().equals(vault.key)) return make_error(kWrongCurrentPinMessage);

  ASSIGN_OR_RETURN(auto wrap, wrap_data_key(new_pin, vault.key));
  // The data key stays the same, so the recovery wrap, the journal and the key in memory need no
  // change.
  return update_pin_wrap(vault.db, wrap.salt, wrap.sealed);
}

Result<UnlockResult> recover_with_key(const AppHandle& app, RuntimeSecurity& security,
                                      std::string_view recovery_key, std::string_view new_pin) {
  // Checked first, so that a malformed new PIN is refused before the database is opened or a key
  // derived.
  RETURN_IF_ERROR(validate_pin_format(new_pin));
  ASSIGN_OR_RETURN(auto db, open_database(app));
  ASSIGN_OR_RETURN(const auto auth, require_auth_record(db));

  ASSIGN_OR_RETURN(auto recovery_derived,
                   security::derive_key(security::normalize_recovery_key(recovery_key).view(), auth.recovery_salt));
  auto data_key = security::unwrap_data_key(recovery_derived, auth.recovery_nonce, auth.recovery_wrapped_key);
  if (!data_key) return make_error(kInvalidRecoveryKeyMessage);

  ASSIGN_OR_RETURN(auto wrap, wrap_data_key(new_pin, data_key.value()));
  // Stored before the key is put in memory: if the write fails, the app is not unlocked by this
  // call with a PIN that was not saved.
  RETURN_IF_ERROR(update_pin_wrap(db, wrap.salt, wrap.sealed));
  RETURN_IF_ERROR(store_data_key(security, data_key.value()));
  return UnlockResult{};
}

}  // namespace corvinalis
