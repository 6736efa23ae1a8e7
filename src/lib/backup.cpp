/*
 * Carries the journal out of the vault and back as a file. Backing up copies the sealed state row
 * and the recovery-wrapped data key into a record of base64 text, so nothing is decrypted on that
 * path. Restoring picks the plain or the encrypted reader from the file's name; both end in
 * read_journal, so parsed text passes validate_journal before it is handed on. The restored
 * journal goes back to the caller as compact JSON and is not stored here.
 */
#include "lib/backup.h"

#include <chrono>
#include <ctime>
#include <limits>

#include "lib/boot_state.h"
#include "lib/clock.h"
#include "lib/database.h"
#include "lib/file_dialogs.h"
#include "lib/file_io.h"
#include "lib/journal_validation.h"
#include "lib/json_io.h"
#include "lib/rfc3339.h"
#include "lib/runtime_security.h"
#include "lib/unlocked_vault.h"
#include "lib/utf8.h"
#include "security/base64.h"
#include "security/key_derivation.h"
#include "security/recovery_key.h"
#include "security/sealing.h"

namespace corvinalis {
namespace {

using Value = JsonValue;

constexpr const char* kSaveFilterName = "Corvinalis Encrypted Backup";
constexpr const char* kOpenFilterName = "Corvinalis Backup";
// Written without its dot, as the dialog filters take it; default_backup_name adds the dot itself.
constexpr const char* kBackupExtension = "cvbackup";

// "corvinalis-backup-" + the local calendar date + ".cvbackup".
std::string default_backup_name(std::chrono::system_clock::time_point now) {
  // If the local time cannot be worked out, date stays empty and the name becomes
  // "corvinalis-backup-.cvbackup", which the user can still edit in the dialog.
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  char date[32] = "";
  if (::localtime_r(&seconds, &local) != nullptr) std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  return std::string("corvinalis-backup-") + date + "." + kBackupExtension;
}

// False both for a missing member and for one that is not a string, with out left as it was. The
// explicit length keeps text after an embedded NUL.
bool read_text_member(const Value& object, std::string_view key, std::string& out) {
  const Value* value = find_member(object, key);
  if (value == nullptr || !value->IsString()) return false;
  out.assign(value->GetString(), value->GetStringLength());
  return true;
}

// A parse failure is reported with the caller's message, while a failed journal check keeps its
// own, more exact one.
Result<JsonDocument> read_journal(std::string_view text, const char* unreadable_message) {
  auto document = parse_json(text);
  if (!document) return make_error(unreadable_message);
  RETURN_IF_ERROR(validate_journal(document.value()));
  return document;
}

// Steps after the record is read: derive, unwrap, open, parse, check.
Result<std::string> open_encrypted_backup(const EncryptedBackup& backup, std::string_view recovery_key) {
  // Checked before the key derivation, the costly step, so a file of another version is refused at
  // once.
  if (backup.format != BACKUP_FORMAT || backup.version != BACKUP_VERSION) {
    return make_error(kBackupUnsupportedMessage);
  }
  // The order of these steps decides which message the user sees: with a wrong recovery key and an
  // undecodable stateCiphertext, the recovery key is what gets reported, because the state fields
  // are decoded only after the unwrap.
  ASSIGN_OR_RETURN(auto salt, decode_backup_field(backup.recovery_salt));
  // The normalized key is a temporary that lives until derive_key returns. Keeping only its view
  // in a variable would leave that view dangling.
  ASSIGN_OR_RETURN(auto recovery_key_key,
                   security::derive_key(security::normalize_recovery_key(recovery_key).view(), salt));

  ASSIGN_OR_RETURN(auto recovery_nonce, decode_backup_field(backup.recovery_nonce));
  ASSIGN_OR_RETURN(auto wrapped_key, decode_backup_field(backup.recovery_wrapped_key));
  // Used only to open this backup's journal; never stored or held.
  auto data_key = security::unwrap_data_key(recovery_key_key, recovery_nonce, wrapped_key);
  // Each unwrap failure gets this one message; the cause given by the unwrap is dropped.
  if (!data_key) return make_error(kBackupRecoveryKeyMessage);

  ASSIGN_OR_RETURN(auto state_nonce, decode_backup_field(backup.state_nonce));
  ASSIGN_OR_RETURN(auto state_ciphertext, decode_backup_field(backup.state_ciphertext));
  // The file holds the database row's ciphertext unchanged, so the label here has to be the one
  // the row was sealed under.
  ASSIGN_OR_RETURN(auto plaintext,
                   security::open_sealed(data_key.value(), state_nonce, state_ciphertext, security::APP_STATE_LABEL));

  // Borrows plaintext, which stays alive until the compact text has been written.
  const std::string_view text(reinterpret_cast<const char*>(plaintext.data()), plaintext.size());
  ASSIGN_OR_RETURN(auto document, read_journal(text, kBackupJournalInvalidMessage));
  return write_compact(document);
}

}  // namespace

std::string encode_backup_field(security::ByteView bytes) { return security::encode_base64_unpadded(bytes); }

Result<security::Bytes> decode_backup_field(std::string_view text) {
  auto bytes = security::decode_base64_unpadded(text);
  if (!bytes) return make_error(kBackupFieldInvalidMessage);
  return std::move(*bytes);
}

std::string write_encrypted_backup(const EncryptedBackup& backup) {
  JsonDocument record(rapidjson::kObjectType);
  auto& allocator = record.GetAllocator();
  const auto add_text = [&](const char* key, const std::string& text) {
    // StringRef stores the key's pointer without copying it, so add_text may only be given
    // literals; the text itself is copied into the record's allocator.
    record.AddMember(rapidjson::StringRef(key), Value(text.data(), static_cast<rapidjson::SizeType>(text.size()), allocator),
                     allocator);
  };
  add_text("format", backup.format);
  record.AddMember("version", Value(backup.version), allocator);
  add_text("createdAt", backup.created_at);
  add_text("stateNonce", backup.state_nonce);
  add_text("stateCiphertext", backup.state_ciphertext);
  add_text("recoverySalt", backup.recovery_salt);
  add_text("recoveryNonce", backup.recovery_nonce);
  add_text("recoveryWrappedKey", backup.recovery_wrapped_key);
  return write_pretty(record);
}

Result<EncryptedBackup> read_encrypted_backup(std::string_view bytes) {
  // The reader refuses repeated members; its own message is dropped.
  auto parsed = parse_json(bytes);
  // The object test has to come before the member lookups below, which work on objects only.
  if (!parsed || !parsed.value().IsObject()) return make_error(kBackupInvalidMessage);
  const Value& object = parsed.value();

  EncryptedBackup backup;
  // Points into parsed, which must therefore outlive the last use of version below.
  const Value* version = find_member(object, "version");
  // An unsigned integer written without sign, fraction or exponent ("-0" reads as a double).
  const bool read = read_text_member(object, "format", backup.format) && version != nullptr &&
                    version->IsUint64() && version->GetUint64() <= std::numeric_limits<std::uint32_t>::max() &&
                    read_text_member(object, "createdAt", backup.created_at) &&
                    read_text_member(object, "stateNonce", backup.state_nonce) &&
                    read_text_member(object, "stateCiphertext", backup.state_ciphertext) &&
                    read_text_member(object, "recoverySalt", backup.recovery_salt) &&
                    read_text_member(object, "recoveryNonce", backup.recovery_nonce) &&
                    read_text_member(object, "recoveryWrappedKey", backup.recovery_wrapped_key);
  if (!read) return make_error(kBackupInvalidMessage);
  // The range check above makes this cast lossless; without it 4294967297 would become 1 and pass
  // for the current version. A version such as 2 is still read here and is refused later by
  // open_encrypted_backup, with the message for unsupported versions.
  backup.version = static_cast<std::uint32_t>(version->GetUint64());
  return backup;
}

bool is_plain_backup_name(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  // Only the last dot counts and case matters: "a.cvbackup.json" is plain, while "a.JSON", "json"
  // and ".json" (dot at 0) go to the encrypted reader.
  const std::size_t dot = name.rfind('.');
  return dot != std::string::npos && dot != 0 && name.compare(dot + 1, std::string::npos, "json") == 0;
}

Result<std::string> restore_backup_bytes(std::string_view bytes, bool plain, std::string_view recovery_key) {
  // recovery_key plays no part for a plain backup.
  if (plain) {
    ASSIGN_OR_RETURN(auto document, read_journal(bytes, kPlainBackupInvalidMessage));
    return write_compact(document);
  }
  ASSIGN_OR_RETURN(auto backup, read_encrypted_backup(bytes));
  return open_encrypted_backup(backup, recovery_key);
}

Result<std::string> backup_app_data(const AppHandle& app, RuntimeSecurity& security) {
  ASSIGN_OR_RETURN(auto vault, open_unlocked_vault(app, security));
  ASSIGN_OR_RETURN(auto state, read_encrypted_state(vault.db));
  const AuthRecord& auth = vault.auth;

  // One reading of the clock serves both stamps, but createdAt is in UTC and the file name uses
  // the local date: at UTC+7, 20:00 UTC on the 1st gives a name dated the 2nd.
  const auto now = app.clock.now();
  EncryptedBackup backup;
  backup.format = BACKUP_FORMAT;
  backup.version = BACKUP_VERSION;
  backup.created_at = format_rfc3339_utc(now);
  backup.state_nonce = encode_backup_field(state.nonce);
  backup.state_ciphertext = encode_backup_field(state.ciphertext);
  // The salt, nonce and wrapped key travel with the state, so opening the file needs the recovery
  // key but not this vault's PIN record.
  backup.recovery_salt = encode_backup_field(auth.recovery_salt);
  backup.recovery_nonce = encode_backup_field(auth.recovery_nonce);
  backup.recovery_wrapped_key = encode_backup_field(auth.recovery_wrapped_key);

  // The record is complete before the dialog opens, so the file holds the journal as it was when
  // the command ran, however long the user takes.
  const auto path = app.dialogs.save_file(default_backup_name(now), FileFilter{kSaveFilterName, {kBackupExtension}});
  if (!path) return std::string();
  // Written beside the target and renamed over it: a failed write never costs
  // the user an earlier backup of the same name.
  RETURN_IF_ERROR(replace_file_atomically(*path, write_encrypted_backup(backup)));
  // The file already exists under its exact path; only the reported name may differ, where the
  // path is not valid UTF-8.
  return to_utf8_lossy(path->string());
}

Result<std::string> restore_app_data(const AppHandle& app, RuntimeSecurity& security,
                                     std::string_view recovery_key) {
  // The connection stays open while the dialog is shown, and closes on return.
  ASSIGN_OR_RETURN(const auto vault, open_unlocked_vault(app, security));

  // Reached only once the vault has opened, so a failure there ends the call before any dialog
  // appears. Nothing below uses the vault's key or record.
  const auto path = app.dialogs.open_file(FileFilter{kOpenFilterName, {kBackupExtension, "json"}});
  // Already JSON text, like the journal it stands in for, so the caller must not quote it.
  if (!path) return std::string("null");
  // Longer files are cut one byte past the reader's bound, which then refuses them.
  const bool plain = is_plain_backup_name(*path);
  const char* not_a_file_message = plain ? kPlainBackupInvalidMessage : kBackupInvalidMessage;
  ASSIGN_OR_RETURN(auto bytes, read_file_bytes(*path, kMaxJsonTextBytes, not_a_file_message));
  return restore_backup_bytes(bytes, plain, recovery_key);
}

}  // namespace corvinalis
