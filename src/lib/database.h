// The local database: opening sequence, schema, and every statement the vault runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/result.h"
#include "lib/app_handle.h"
#include "lib/sqlite.h"
#include "security/sealing.h"

namespace corvinalis {

inline constexpr const char* DATABASE_FILE_NAME = "corvinalis.sqlite3";

using Database = sqlite::Connection;

// The auth_state row in memory.
struct AuthRecord {
  security::Bytes pin_salt;
  security::Bytes pin_nonce;
  security::Bytes pin_wrapped_key;
  security::Bytes recovery_salt;
  security::Bytes recovery_nonce;
  security::Bytes recovery_wrapped_key;
  std::int64_t failed_attempts = 0;
  std::optional<std::string> blocked_until;
};

// Creates the data directory (0700) and the file (0600) when missing, opens it
// and brings the schema and its version markers up to date.
Result<Database> open_database(const AppHandle& app);

// Nothing when there is no row with id 1.
Result<std::optional<AuthRecord>> load_auth_record(Database& db);
// A missing row is the error "Query returned no rows".
Result<security::SealedData> read_encrypted_state(Database& db);
// The plain journal an older version stored, or nothing.
Result<std::optional<std::string>> read_legacy_payload(Database& db);

Status update_failed_attempts(Database& db, std::int64_t failed_attempts,
                              const std::optional<std::string>& blocked_until);
Status clear_failed_attempts(Database& db);
Status update_pin_wrap(Database& db, security::ByteView pin_salt, const security::SealedData& pin_wrap);
Status update_encrypted_state(Database& db, const security::SealedData& state);
Status update_encrypted_state(Database& db, security::ByteView nonce, security::ByteView ciphertext);

// PIN setup's transaction: the auth_state row, the encrypted_state row, the
// deletion of the plain app_state row; all or nothing.
Status insert_vault(Database& db, const AuthRecord& auth, const security::SealedData& state);

// After setup: empties any write-ahead log and rebuilds the file from live rows,
// so no page of the deleted plain journal survives.
Status compact_database(Database& db);

}  // namespace corvinalis
