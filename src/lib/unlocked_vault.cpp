/*
 * Gathers the held key, the database and the PIN record in that order; each step returns its error
 * at once, so a locked app never gets as far as opening the database.
 */
#include "lib/unlocked_vault.h"

#include "lib/boot_state.h"
#include "lib/runtime_security.h"

namespace corvinalis {

Result<AuthRecord> require_auth_record(Database& db) {
  ASSIGN_OR_RETURN(auto record, load_auth_record(db));
  if (!record) return missing_auth_error();
  return std::move(*record);
}

Result<UnlockedVault> open_unlocked_vault(const AppHandle& app, RuntimeSecurity& security) {
  ASSIGN_OR_RETURN(auto key, require_unlocked_key(security));
  ASSIGN_OR_RETURN(auto db, open_database(app));
  ASSIGN_OR_RETURN(auto auth, require_auth_record(db));
  return UnlockedVault{std::move(key), std::move(db), std::move(auth)};
}

}  // namespace corvinalis
