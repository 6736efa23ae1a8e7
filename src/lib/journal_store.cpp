#include "lib/journal_store.h"

#include "lib/database.h"
#include "lib/journal_validation.h"
#include "lib/json_io.h"
#include "lib/runtime_security.h"
#include "lib/unlocked_vault.h"
#include "security/sealing.h"

namespace corvinalis {

Result<std::string> load_app_data(const AppHandle& app, RuntimeSecurity& security) {
  ASSIGN_OR_RETURN(auto key, require_unlocked_key(security));
  ASSIGN_OR_RETURN(auto db, open_database(app));
  ASSIGN_OR_RETURN(auto state, read_encrypted_state(db));
  ASSIGN_OR_RETURN(auto plaintext,
                   security::open_sealed(key, state.nonce, state.ciphertext, security::APP_STATE_LABEL));

  const std::string_view text(reinterpret_cast<const char*>(plaintext.data()), plaintext.size());
  ASSIGN_OR_RETURN(auto document, parse_json(text));
  RETURN_IF_ERROR(validate_journal(document));
  // The stored text is the document: the page reads the same value from it as
  // from any text written again from the parse (a save stored it compact).
  return std::string(text);
}

Status save_app_data(const AppHandle& app, RuntimeSecurity& security, const JsonValue& data,
                     std::size_t sent_size) {
  // The document is checked before the lock state or the database is looked at.
  RETURN_IF_ERROR(validate_journal(data));
  RETURN_IF_ERROR(validate_plan_trade_links(data));
  ASSIGN_OR_RETURN(auto vault, open_unlocked_vault(app, security));

  // Written into one buffer and sealed there: the journal in plain and its
  // ciphertext are never held side by side.
  security::SecretBytes text = write_sorted_compact_bytes(data, sent_size + security::kTagSize);
  ASSIGN_OR_RETURN(auto nonce, security::seal_in_place(vault.key, text, security::APP_STATE_LABEL));
  return update_encrypted_state(vault.db, nonce, text);
}

}  // namespace corvinalis
