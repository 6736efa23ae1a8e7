// The first steps that several commands share: the held data key, the
// database and the PIN record.
#pragma once

#include "common/result.h"
#include "lib/app_handle.h"
#include "lib/database.h"
#include "security/secret.h"

namespace corvinalis {

// The PIN record, or the missing-PIN error when the database holds none.
Result<AuthRecord> require_auth_record(Database& db);

struct UnlockedVault {
  security::SecretKey key;  // a copy of the held data key, wiped with the vault
  Database db;
  AuthRecord auth;
};

// "Aplikasi terkunci." while locked; then the database and the PIN record.
Result<UnlockedVault> open_unlocked_vault(const AppHandle& app, RuntimeSecurity& security);

}  // namespace corvinalis
