/*
 * Saves and loads journals through a real database and a real PIN vault. A save takes a parsed
 * document, checks it, writes it with sorted members, seals it and updates the single
 * encrypted_state row; a load opens that row and checks the text again. The fixture sets up the
 * PIN before each test, and its helpers reach behind the store to read the sealed row, open it, or
 * plant a text that a save would refuse. Helpers that need the data key work only while the vault
 * is unlocked.
 */
#include "lib/journal_store.h"

#include <gtest/gtest.h>

#include "lib/database.h"
#include "lib/json_io.h"
#include "lib/pin_lock.h"
#include "lib/runtime_security.h"
#include "security/sealing.h"
#include "support/vault_env.h"

namespace {

using namespace corvinalis;
using corvinalis::test::VaultEnv;

class JournalStore : public ::testing::Test {
 protected:
  // Creating the PIN leaves the vault unlocked, which is why the tests can save at once without
  // calling unlock_app.
  void SetUp() override { ASSERT_TRUE(setup_local_pin(env.app, env.security, "12345678")); }

  // A text that does not parse is a mistake in the test and fails it here. The returned Status
  // therefore speaks only of the store's own checks.
  Status save(std::string_view json) {
    auto doc = parse_json(json);
    EXPECT_TRUE(doc) << json;
    return save_app_data(env.app, env.security, doc.value());
  }

  // Reads nonce and ciphertext as stored, without the key, over a new connection that sees only
  // what has been committed.
  security::SealedData stored_row() {
    auto db = open_database(env.app);
    auto row = read_encrypted_state(db.value());
    EXPECT_TRUE(row);
    return row.value();
  }

  // Opens the row directly with the held key, bypassing the checks of load_app_data, so the tests
  // can compare a load with what was really stored.
  std::string stored_text() {
    const auto row = stored_row();
    auto key = require_unlocked_key(env.security);
    auto text = security::open_sealed(key.value(), row.nonce, row.ciphertext, security::APP_STATE_LABEL);
    EXPECT_TRUE(text);
    return std::string(text.value().begin(), text.value().end());
  }

  // Seals any text under the held key and skips the checks of save_app_data. The update needs an
  // existing row, which the set-up has made.
  void store_plaintext(std::string_view text) {
    auto key = require_unlocked_key(env.security);
    auto sealed = security::seal(key.value(), security::as_bytes(text), security::APP_STATE_LABEL);
    auto db = open_database(env.app);
    ASSERT_TRUE(update_encrypted_state(db.value(), sealed.value()));
  }

  VaultEnv env;
};

TEST_F(JournalStore, SavedTextIsSortedAndLoadsWithTheSameMembers) {
  ASSERT_TRUE(save(R"({"version":9,"trades":[],"settings":{"z":1,"a":{"y":2.5,"b":[3,{"d":0,"c":-1}]}},"rules":[]})"));
  // Members are sorted at every depth, while lists keep their order: 3 still stands before the
  // object in b, whose c and d have changed places.
  EXPECT_EQ(stored_text(), R"({"rules":[],"settings":{"a":{"b":[3,{"c":-1,"d":0}],"y":2.5},"z":1},"trades":[],"version":9})");
  auto loaded = load_app_data(env.app, env.security);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded.value(), stored_text());
}

TEST_F(JournalStore, OlderVersionIsKeptAsSent) {
  ASSERT_TRUE(save(R"({"version":5,"trades":[],"rules":[],"settings":{}})"));
  EXPECT_EQ(load_app_data(env.app, env.security).value(), R"({"rules":[],"settings":{},"trades":[],"version":5})");
  auto db = open_database(env.app);
  auto stmt = sqlite::Statement::prepare(db.value(), "SELECT schema_version FROM encrypted_state");
  ASSERT_TRUE(stmt.value().step().value());
  // The column carries the store's own version, 9, although the sealed document still says 5.
  EXPECT_EQ(stmt.value().column_int64(0).value(), 9);
}

TEST_F(JournalStore, RefusedSavesLeaveTheRowUnchangedEvenWhileLocked) {
  // Every save draws a new nonce, so finding this one again at the end proves that none of the
  // eight refused saves wrote the row.
  const auto before = stored_row();
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"version":10,"trades":[],"rules":[],"settings":{}})", "Data Corvinalis tidak valid atau tidak didukung."},
      {R"({"version":9,"trades":{},"rules":[],"settings":{}})", "Data Corvinalis tidak valid atau tidak didukung."},
      {"null", "Data Corvinalis tidak valid atau tidak didukung."},
      {R"({"version":9,"trades":[{"id":"t","lots":1,"buyFeeAmount":0,"sellExecutions":[],"status":"OPEN",)"
       R"("linkedPlanId":"p"}],"rules":[],"settings":{},"tradingPlans":[]})",
       "Trade tertaut ke Trading Plan yang tidak tersedia."},
  };
  // The second pass expects the same messages with the vault locked, so the document is checked
  // before the key is asked for. A valid document gets the locked message instead, as
  // LockedOrWithoutPinRecord shows.
  for (const bool locked : {false, true}) {
    if (locked) {
      ASSERT_TRUE(lock_app(env.security));
    }
    for (const auto& c : cases) {
      const auto status = save(c.json);
      ASSERT_FALSE(status) << c.json;
      EXPECT_EQ(status.error(), c.message) << c.json;
    }
  }
  ASSERT_TRUE(unlock_app(env.app, env.security, "12345678"));
  const auto after = stored_row();
  EXPECT_EQ(after.nonce, before.nonce);
  EXPECT_EQ(after.ciphertext, before.ciphertext);
}

TEST_F(JournalStore, EverySaveHasAFreshNonce) {
  const char* doc = R"({"version":9,"trades":[],"rules":[],"settings":{}})";
  ASSERT_TRUE(save(doc));
  const auto first = stored_row();
  // The same document is saved twice, so the ciphertexts can differ only because of how they were
  // sealed, not because of the text.
  ASSERT_TRUE(save(doc));
  const auto second = stored_row();
  EXPECT_NE(first.nonce, second.nonce);
  EXPECT_NE(first.ciphertext, second.ciphertext);
}

TEST_F(JournalStore, LockedOrWithoutPinRecord) {
  const char* doc = R"({"version":9,"trades":[],"rules":[],"settings":{}})";
  ASSERT_TRUE(lock_app(env.security));
  EXPECT_EQ(load_app_data(env.app, env.security).error(), "Aplikasi terkunci.");
  EXPECT_EQ(save(doc).error(), "Aplikasi terkunci.");

  VaultEnv other;  // a key held but no PIN record
  ASSERT_TRUE(store_data_key(other.security, security::SecretKey(security::Bytes(32, 4))));
  auto parsed = parse_json(doc);
  // An update that matches no row reports success. Without the check for a PIN record, this save
  // would seem to work and store nothing.
  EXPECT_EQ(save_app_data(other.app, other.security, parsed.value()).error(), "PIN lokal belum dibuat.");
  EXPECT_EQ(load_app_data(other.app, other.security).error(), "Query returned no rows");
}

TEST_F(JournalStore, DamagedStoredTextAnswersTheReadersMessage) {
  using namespace std::string_view_literals;
  struct Case {
    // A string_view carries its own length, so the case with a zero byte keeps the junk behind it.
    // As a C string it would end at the zero and be a valid journal.
    std::string_view stored;
    const char* message;
  } cases[] = {
      {R"({"version":9} {})", "The document root must not be followed by other values."},
      {"{\"version\":9,\"trades\":[],\"rules\":[],\"settings\":{}}\0 junk"sv,
       "The document root must not be followed by other values."},
      {R"({"version":9,"trades":[],"rules":[],"settings":{},"version":10})", kJsonDuplicateMemberMessage},
      {R"({"version":9,"trades":[],"rules":[],"settings":[]})", "Data Corvinalis tidak valid atau tidak didukung."},
  };
  for (const auto& c : cases) {
    store_plaintext(c.stored);
    // The last case parses but has a list for settings, so a load repeats the journal checks and
    // does not rely on the save having made them.
    EXPECT_EQ(load_app_data(env.app, env.security).error(), c.message) << c.stored;
  }
  // Sealed under another key: the cipher's message.
  auto sealed = security::seal(security::SecretKey(security::Bytes(32, 0x77)), security::as_bytes("{}"),
                               security::APP_STATE_LABEL);
  auto db = open_database(env.app);
  ASSERT_TRUE(update_encrypted_state(db.value(), sealed.value()));
  EXPECT_EQ(load_app_data(env.app, env.security).error(), "PIN, recovery key, atau data terenkripsi tidak valid.");
}

}  // namespace
