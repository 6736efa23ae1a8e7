#include "lib/pin_lock.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "lib/clock.h"
#include "lib/database.h"
#include "lib/journal_validation.h"
#include "lib/json_io.h"
#include "lib/rfc3339.h"
#include "lib/runtime_security.h"
#include "security/key_derivation.h"
#include "security/random.h"
#include "security/recovery_key.h"
#include "security/sealing.h"

namespace corvinalis {

namespace {

using security::Bytes;
using security::SecretKey;

constexpr std::int64_t kFreeAttempts = 4;  // the fifth consecutive failure starts the lockout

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
  Bytes salt;
  security::SealedData sealed;
};

Result<Wrap> wrap_data_key(std::string_view secret, const SecretKey& data_key) {
  auto salt = random_salt();
  if (!salt) return make_error(salt.error());
  auto derived = security::derive_key(secret, salt.value());
  if (!derived) return make_error(derived.error());
  auto sealed = security::seal(derived.value(), data_key.view(), security::KEY_WRAP_LABEL);
  if (!sealed) return make_error(sealed.error());
  return Wrap{std::move(salt).value(), std::move(sealed).value()};
}

Result<AuthRecord> require_auth_record(Database& db) {
  auto record = load_auth_record(db);
  if (!record) return make_error(record.error());
  if (!record.value()) return missing_auth_error();
  return std::move(*record.value());
}

// The journal the first PIN set-up seals: the older plain one when present, else
// the default; checked but never re-serialised.
Result<std::string> journal_to_migrate(Database& db) {
  auto legacy = read_legacy_payload(db);
  if (!legacy) return make_error(legacy.error());
  std::string text = legacy.value() ? std::move(*legacy.value()) : std::string(default_journal_json());
  auto parsed = parse_json(text);
  if (!parsed) return make_error(kLegacyJournalMessage);
  auto valid = validate_journal(parsed.value());
  if (!valid) return make_error(valid.error());
  return text;
}

Status record_failed_unlock(Database& db, const AuthRecord& record, std::chrono::system_clock::time_point now) {
  const std::int64_t n = record.failed_attempts == std::numeric_limits<std::int64_t>::max()
                             ? record.failed_attempts
                             : record.failed_attempts + 1;
  std::optional<std::string> blocked_until;
  if (n > kFreeAttempts) {
    blocked_until = format_rfc3339_utc(now + std::chrono::seconds(lockout_duration_seconds(n)));
  }
  return update_failed_attempts(db, n, blocked_until);
}

}  // namespace

Status validate_pin_format(std::string_view pin) {
  if (pin.size() < 8 || pin.size() > 12) return make_error(kPinFormatMessage);
  if (!std::all_of(pin.begin(), pin.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return make_error(kPinFormatMessage);
  }
  return ok_status();
}

std::int64_t lockout_duration_seconds(std::int64_t failures) {
  const std::int64_t exponent = std::clamp<std::int64_t>(failures - 5, 0, 5);
  return std::int64_t{30} << exponent;
}

Result<SetupPinResult> setup_local_pin(const AppHandle& app, RuntimeSecurity& security, std::string_view pin) {
  if (auto s = validate_pin_format(pin); !s) return make_error(s.error());
  auto db = open_database(app);
  if (!db) return make_error(db.error());
  auto existing = load_auth_record(db.value());
  if (!existing) return make_error(existing.error());
  if (existing.value()) return make_error(kPinAlreadySetMessage);

  auto data_key = random_data_key();
  if (!data_key) return make_error(data_key.error());
  auto pin_wrap = wrap_data_key(pin, data_key.value());
  if (!pin_wrap) return make_error(pin_wrap.error());

  auto recovery_key = security::generate_recovery_key();
  if (!recovery_key) return make_error(recovery_key.error());
  auto recovery_wrap = wrap_data_key(security::normalize_recovery_key(recovery_key.value()), data_key.value());
  if (!recovery_wrap) return make_error(recovery_wrap.error());

  auto journal = journal_to_migrate(db.value());
  if (!journal) return make_error(journal.error());
  auto state = security::seal(data_key.value(), security::as_bytes(journal.value()), security::APP_STATE_LABEL);
  if (!state) return make_error(state.error());
  auto check = security::open_sealed(data_key.value(), state.value().nonce, state.value().ciphertext,
                                     security::APP_STATE_LABEL);
  if (!check) return make_error(check.error());
  const auto journal_bytes = security::as_bytes(journal.value());
  if (!std::equal(check.value().begin(), check.value().end(), journal_bytes.begin(), journal_bytes.end())) {
    return make_error(kMigrationCheckMessage);
  }

  AuthRecord record;
  record.pin_salt = std::move(pin_wrap.value().salt);
  record.pin_nonce = std::move(pin_wrap.value().sealed.nonce);
  record.pin_wrapped_key = std::move(pin_wrap.value().sealed.ciphertext);
  record.recovery_salt = std::move(recovery_wrap.value().salt);
  record.recovery_nonce = std::move(recovery_wrap.value().sealed.nonce);
  record.recovery_wrapped_key = std::move(recovery_wrap.value().sealed.ciphertext);
  if (auto s = insert_vault(db.value(), record, state.value()); !s) return make_error(s.error());
  if (auto s = compact_database(db.value()); !s) return make_error(s.error());
  if (auto s = store_data_key(security, data_key.value()); !s) return make_error(s.error());
  return SetupPinResult{std::move(recovery_key).value()};
}

Result<UnlockResult> unlock_app(const AppHandle& app, RuntimeSecurity& security, std::string_view pin) {
  auto db = open_database(app);
  if (!db) return make_error(db.error());
  auto record = require_auth_record(db.value());
  if (!record) return make_error(record.error());
  const AuthRecord& auth = record.value();

  // Before any derivation: a refused attempt costs nothing and is not counted.
  const auto now = app.clock.now();
  if (const auto left = remaining_lockout_seconds(auth.blocked_until, now); left > 0) {
    return make_error("Terlalu banyak percobaan. Coba lagi dalam " + std::to_string(left) + " detik.");
  }

  auto pin_key = security::derive_key(pin, auth.pin_salt);
  if (!pin_key) return make_error(pin_key.error());
  auto data_key = security::unwrap_data_key(pin_key.value(), auth.pin_nonce, auth.pin_wrapped_key);
  if (!data_key) {
    if (auto s = record_failed_unlock(db.value(), auth, now); !s) return make_error(s.error());
    return make_error(kWrongPinMessage);
  }

  // Proof that the key opens the stored journal.
  auto state = read_encrypted_state(db.value());
  if (!state) return make_error(state.error());
  auto opened = security::open_sealed(data_key.value(), state.value().nonce, state.value().ciphertext,
                                      security::APP_STATE_LABEL);
  if (!opened) return make_error(opened.error());

  if (auto s = clear_failed_attempts(db.value()); !s) return make_error(s.error());
  if (auto s = store_data_key(security, data_key.value()); !s) return make_error(s.error());
  return UnlockResult{};
}

Status lock_app(RuntimeSecurity& security) { return discard_data_key(security); }

Status change_pin(const AppHandle& app, RuntimeSecurity& security, std::string_view current_pin,
                  std::string_view new_pin) {
  if (auto s = validate_pin_format(new_pin); !s) return s;
  auto held = require_unlocked_key(security);
  if (!held) return make_error(held.error());
  auto db = open_database(app);
  if (!db) return make_error(db.error());
  auto record = require_auth_record(db.value());
  if (!record) return make_error(record.error());
  const AuthRecord& auth = record.value();

  auto current_key = security::derive_key(current_pin, auth.pin_salt);
  if (!current_key) return make_error(current_key.error());
  auto unwrapped = security::unwrap_data_key(current_key.value(), auth.pin_nonce, auth.pin_wrapped_key);
  if (!unwrapped || !unwrapped.value().equals(held.value())) return make_error(kWrongCurrentPinMessage);

  auto wrap = wrap_data_key(new_pin, held.value());
  if (!wrap) return make_error(wrap.error());
  return update_pin_wrap(db.value(), wrap.value().salt, wrap.value().sealed);
}

Result<UnlockResult> recover_with_key(const AppHandle& app, RuntimeSecurity& security,
                                      std::string_view recovery_key, std::string_view new_pin) {
  if (auto s = validate_pin_format(new_pin); !s) return make_error(s.error());
  auto db = open_database(app);
  if (!db) return make_error(db.error());
  auto record = require_auth_record(db.value());
  if (!record) return make_error(record.error());
  const AuthRecord& auth = record.value();

  auto recovery_derived = security::derive_key(security::normalize_recovery_key(recovery_key), auth.recovery_salt);
  if (!recovery_derived) return make_error(recovery_derived.error());
  auto data_key =
      security::unwrap_data_key(recovery_derived.value(), auth.recovery_nonce, auth.recovery_wrapped_key);
  if (!data_key) return make_error(kInvalidRecoveryKeyMessage);

  auto wrap = wrap_data_key(new_pin, data_key.value());
  if (!wrap) return make_error(wrap.error());
  if (auto s = update_pin_wrap(db.value(), wrap.value().salt, wrap.value().sealed); !s) return make_error(s.error());
  if (auto s = store_data_key(security, data_key.value()); !s) return make_error(s.error());
  return UnlockResult{};
}

}  // namespace corvinalis
