// Encrypted backup files: the two commands that write and restore them, and the
// file's reader, which works on bytes so it can be tested and fuzzed without dialogs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/result.h"
#include "lib/app_handle.h"
#include "security/secret.h"

namespace corvinalis {

inline constexpr const char* BACKUP_FORMAT = "corvinalis-encrypted-backup";
inline constexpr std::uint32_t BACKUP_VERSION = 1;

inline constexpr const char* kBackupInvalidMessage = "File backup Corvinalis tidak valid.";
inline constexpr const char* kBackupUnsupportedMessage = "Versi backup Corvinalis tidak didukung.";
inline constexpr const char* kBackupFieldInvalidMessage = "Isi backup terenkripsi tidak valid.";
inline constexpr const char* kBackupRecoveryKeyMessage = "Recovery key untuk backup ini tidak valid.";
inline constexpr const char* kBackupJournalInvalidMessage = "Data jurnal dalam backup tidak valid.";
inline constexpr const char* kPlainBackupInvalidMessage = "Backup JSON lama tidak valid.";

// The backup file's record. The byte fields are kept as their base64 text: the
// restore decodes them one by one, in its own order.
struct EncryptedBackup {
  std::string format;
  std::uint32_t version = 0;
  std::string created_at;
  std::string state_nonce;
  std::string state_ciphertext;
  std::string recovery_salt;
  std::string recovery_nonce;
  std::string recovery_wrapped_key;
};

std::string encode_backup_field(security::ByteView bytes);
// "Isi backup terenkripsi tidak valid." unless strict unpadded standard base64.
Result<security::Bytes> decode_backup_field(std::string_view text);

// The pretty-printed file text, members in the record's order.
std::string write_encrypted_backup(const EncryptedBackup& backup);

// One JSON object with each of the eight members exactly once and of its kind
// (other members are skipped); else "File backup Corvinalis tidak valid.".
Result<EncryptedBackup> read_encrypted_backup(std::string_view bytes);

// Whether the restore reads the chosen file as an older plain JSON backup: its
// extension is exactly "json".
bool is_plain_backup_name(const std::filesystem::path& path);

// The restore after the file is read: the journal as compact JSON text, or the
// message of the first failed step.
Result<std::string> restore_backup_bytes(std::string_view bytes, bool plain, std::string_view recovery_key);

// The path of the written file, or "" when the user cancelled the Save dialog.
Result<std::string> backup_app_data(const AppHandle& app, RuntimeSecurity& security);

// The restored journal as compact JSON text, or "null" when the user cancelled
// the Open dialog.
Result<std::string> restore_app_data(const AppHandle& app, RuntimeSecurity& security,
                                     std::string_view recovery_key);

}  // namespace corvinalis
