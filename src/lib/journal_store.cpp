#include "lib/journal_store.h"

#include "lib/boot_state.h"
#include "lib/database.h"
#include "lib/journal_validation.h"
#include "lib/json_io.h"
#include "lib/runtime_security.h"
#include "security/sealing.h"

namespace corvinalis {

Result<std::string> load_app_data(const AppHandle& app, RuntimeSecurity& security) {
  auto key = require_unlocked_key(security);
  if (!key) return make_error(key.error());
  auto db = open_database(app);
  if (!db) return make_error(db.error());
  auto state = read_encrypted_state(db.value());
  if (!state) return make_error(state.error());
  auto plaintext = security::open_sealed(key.value(), state.value().nonce, state.value().ciphertext,
                                         security::APP_STATE_LABEL);
  if (!plaintext) return make_error(plaintext.error());

  const std::string_view text(reinterpret_cast<const char*>(plaintext.value().data()), plaintext.value().size());
  auto document = parse_json(text);
  if (!document) return make_error(document.error());
  if (auto s = validate_journal(document.value()); !s) return make_error(s.error());
  return write_compact(document.value());
}

Status save_app_data(const AppHandle& app, RuntimeSecurity& security, const rapidjson::Value& data) {
  // The document is checked before the lock state or the database is looked at.
  if (auto s = validate_journal(data); !s) return s;
  if (auto s = validate_plan_trade_links(data); !s) return s;
  auto key = require_unlocked_key(security);
  if (!key) return make_error(key.error());
  auto db = open_database(app);
  if (!db) return make_error(db.error());
  auto record = load_auth_record(db.value());
  if (!record) return make_error(record.error());
  if (!record.value()) return missing_auth_error();

  const std::string text = write_sorted_compact(data);
  auto sealed = security::seal(key.value(), security::as_bytes(text), security::APP_STATE_LABEL);
  if (!sealed) return make_error(sealed.error());
  return update_encrypted_state(db.value(), sealed.value());
}

}  // namespace corvinalis
