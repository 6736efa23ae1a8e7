/*
 * Runs the PIN commands end to end on the database, clock and key holder of a VaultEnv. Setup
 * stores the auth record and the sealed journal and leaves the app unlocked; lock_app drops the
 * held key, so a later unlock or recovery has to regain it from the stored record. After a command
 * the tests open the database again and read the record, judging what was stored and not just what
 * was returned. Time stands still until a test moves env.clock, so lockouts are passed without
 * waiting.
 */
#include "lib/pin_lock.h"

#include <gtest/gtest.h>

#include "lib/database.h"
#include "lib/journal_store.h"
#include "lib/journal_validation.h"
#include "lib/json_io.h"
#include "lib/rfc3339.h"
#include "lib/runtime_security.h"
#include "security/sealing.h"
#include "support/test_files.h"
#include "support/vault_env.h"

namespace {

using namespace corvinalis;
using corvinalis::test::VaultEnv;
using std::chrono::milliseconds;
using std::chrono::seconds;

// Eight digits, the shortest PIN that is accepted.
constexpr const char* kPin = "12345678";

// Opens the database anew on each call, so it sees what a command really stored. Call it only
// after a PIN has been set up: GoogleTest's ASSERT macros need a void function, so the checks here
// report a missing record but don't stop the test.
AuthRecord auth_of(VaultEnv& env) {
  auto db = open_database(env.app);
  EXPECT_TRUE(db);
  auto record = load_auth_record(db.value());
  EXPECT_TRUE(record && record.value());
  return *record.value();
}

// Leaves the app unlocked, so tests of unlocking must call lock_app afterwards. The recovery key
// is copied into a plain string because the result holding it ends with this function; a failed
// setup gives an empty string.
std::string setup(VaultEnv& env, const char* pin = kPin) {
  auto result = setup_local_pin(env.app, env.security, pin);
  EXPECT_TRUE(result) << result.error();
  return result ? std::string(result.value().recovery_key.view()) : std::string();
}

// Both ends of the range count as valid, 8 and 12 digits, while 7 and 13 are refused. A PIN is
// text and not a number, so leading zeros matter. The cases with a blank or a line feed are 9
// bytes long and would pass a check of length alone.
TEST(ValidatePinFormat, Table) {
  struct Case {
    const char* pin;
    bool ok;
  } cases[] = {
      {"12345678", true},        {"000000000000", true},  {"00123456", true},  {"1234567", false},
      {"1234567890123", false},  {"1234 5678", false},    {"1234567a", false}, {"", false},
      {"\xD9\xA1\xD9\xA2\xD9\xA3\xD9\xA4", false},  // Arabic-Indic digits: 8 bytes, not ASCII digits
      {"12345678\n", false},
  };
  for (const auto& c : cases) {
    const auto status = validate_pin_format(c.pin);
    EXPECT_EQ(status.ok(), c.ok) << c.pin;
    if (!c.ok) {
      EXPECT_EQ(status.error(), "PIN harus terdiri dari 8 sampai 12 digit.") << c.pin;
    }
  }
}

// The duration is 30 * 2^(n-5) seconds: n=7 gives 30*4 = 120, and n=10 gives 30*32 = 960, where it
// stays. The case 1000 shows that the doubling is bounded before the number could overflow.
TEST(LockoutDuration, DoublesFromThirtyAndStopsAt960) {
  const std::pair<std::int64_t, std::int64_t> table[] = {{5, 30},   {6, 60},   {7, 120},  {8, 240},
                                                         {9, 480},  {10, 960}, {11, 960}, {1000, 960}};
  for (const auto& [n, s] : table) EXPECT_EQ(lockout_duration_seconds(n), s) << n;
}

TEST(DefaultJournal, Is668BytesAndPassesTheStructuralCheck) {
  EXPECT_EQ(default_journal_json().size(), 668u);
  auto doc = parse_json(default_journal_json());
  ASSERT_TRUE(doc);
  EXPECT_TRUE(validate_journal(doc.value()));
  // The built-in text is already in the form write_compact produces, so parsing and writing it
  // back changes no byte.
  EXPECT_EQ(write_compact(doc.value()), default_journal_json());
}

TEST(SetupLocalPin, EmptyDatabaseStoresTheDefaultJournalAndUnlocks) {
  VaultEnv env;
  const std::string recovery_key = setup(env);
  EXPECT_EQ(recovery_key.size(), 39u);
  // No unlock_app in between: loading works at once because setup leaves the data key held.
  auto loaded = load_app_data(env.app, env.security);
  ASSERT_TRUE(loaded) << loaded.error();
  EXPECT_EQ(loaded.value(), default_journal_json());

  const auto auth = auth_of(env);
  EXPECT_EQ(auth.pin_salt.size(), 16u);
  EXPECT_EQ(auth.pin_nonce.size(), 12u);
  EXPECT_EQ(auth.pin_wrapped_key.size(), 48u);
  EXPECT_EQ(auth.recovery_wrapped_key.size(), 48u);
  // PIN and recovery key each wrap with a salt of their own.
  EXPECT_NE(auth.pin_salt, auth.recovery_salt);

  // A second setup must be refused even with a valid new PIN, as it may not replace the existing
  // record.
  auto again = setup_local_pin(env.app, env.security, "99999999");
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error(), "PIN lokal sudah dibuat.");
}

TEST(SetupLocalPin, SealsAnOlderPlainJournalByteForByteAndLeavesNoPlainCopy) {
  VaultEnv env;
  // Odd member order, a blank, number forms and a marker that must vanish from the file.
  const std::string plain =
      R"({"settings":{}, "rules":[],"version":3,"trades":[{"price":1.50,"lots":2e0}],)"
      R"("notes":"PLAIN-JOURNAL-MARKER-7f3a91 )" + std::string(3000, 'x') + R"("})";
  {
    // The block closes the statement and this connection before setup opens the database itself.
    auto db = open_database(env.app);
    ASSERT_TRUE(db);
    auto stmt = sqlite::Statement::prepare(db.value(), "INSERT INTO app_state VALUES (1, 3, ?1, 'then')");
    ASSERT_TRUE(stmt);
    ASSERT_TRUE(stmt.value().bind_text(1, plain));
    ASSERT_TRUE(stmt.value().run());
  }
  setup(env);

  auto db = open_database(env.app);
  ASSERT_TRUE(db);
  EXPECT_FALSE(read_legacy_payload(db.value()).value());
  auto state = read_encrypted_state(db.value());
  ASSERT_TRUE(state);
  auto key = require_unlocked_key(env.security);
  ASSERT_TRUE(key);
  // Opened by hand with the held key instead of through load_app_data, so the comparison is with
  // the very bytes that were sealed. Parsing and rewriting the journal would already lose the
  // blank and turn 1.50 into 1.5.
  auto opened = security::open_sealed(key.value(), state.value().nonce, state.value().ciphertext,
                                      security::APP_STATE_LABEL);
  ASSERT_TRUE(opened);
  EXPECT_EQ(std::string(opened.value().begin(), opened.value().end()), plain);

  const std::string file = corvinalis::test::read_file_bytes(env.database_path());
  // Searches the raw file because SQLite can leave deleted content in free space where no query
  // shows it. The long run of x is looked for as well, since a remnant of the payload need not
  // include the marker.
  EXPECT_EQ(file.find("PLAIN-JOURNAL-MARKER"), std::string::npos);
  EXPECT_EQ(file.find(std::string(64, 'x')), std::string::npos);
  // SQLite's rollback journal holds earlier page contents, so a leftover one could still contain
  // the plain text.
  EXPECT_FALSE(std::filesystem::exists(env.database_path().string() + "-journal"));
}

TEST(SetupLocalPin, RefusedOlderJournalWritesNothing) {
  using namespace std::string_view_literals;
  // The first four payloads fail as JSON: broken syntax, a NUL byte with more text after it, a
  // repeated version member and trailing text. The last one parses but has version 10, so it gets
  // the other message, from the check of the journal's content.
  struct Case {
    std::string_view payload;
    const char* message;
  } cases[] = {
      {"{not json", "Data jurnal lama tidak valid."},
      {"{\"version\":9,\"trades\":[],\"rules\":[],\"settings\":{}}\0{}"sv, "Data jurnal lama tidak valid."},
      {R"({"version":9,"trades":[],"rules":[],"settings":{},"version":10})", "Data jurnal lama tidak valid."},
      {R"({"version":9} trailing)", "Data jurnal lama tidak valid."},
      {R"({"version":10,"trades":[],"rules":[],"settings":{}})", "Data Corvinalis tidak valid atau tidak didukung."},
  };
  for (const auto& c : cases) {
    VaultEnv env;
    {
      auto db = open_database(env.app);
      ASSERT_TRUE(db);
      auto stmt = sqlite::Statement::prepare(db.value(), "INSERT INTO app_state VALUES (1, 3, ?1, 'then')");
      ASSERT_TRUE(stmt.value().bind_text(1, c.payload));
      ASSERT_TRUE(stmt.value().run());
    }
    auto result = setup_local_pin(env.app, env.security, kPin);
    ASSERT_FALSE(result) << c.payload;
    EXPECT_EQ(result.error(), c.message);
    auto db = open_database(env.app);
    // A refusal must change nothing: no auth record, the old payload still there byte for byte,
    // including the part after a NUL, and no key held. Setup can then be tried again on the same
    // data.
    EXPECT_FALSE(load_auth_record(db.value()).value());
    EXPECT_EQ(read_legacy_payload(db.value()).value(), std::optional<std::string>(c.payload));
    EXPECT_EQ(require_unlocked_key(env.security).error(), "Aplikasi terkunci.");
  }
}

TEST(UnlockApp, LockoutScheduleIsExactAndCostsNoAttempt) {
  VaultEnv env;
  env.clock.advance(milliseconds(250));  // between whole seconds
  setup(env);
  ASSERT_TRUE(lock_app(env.security));

  // The first four failures are counted and stored but set no lockout.
  for (int i = 1; i <= 4; ++i) {
    auto r = unlock_app(env.app, env.security, "00000000");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "PIN salah.");
    EXPECT_EQ(auth_of(env).failed_attempts, i);
    EXPECT_FALSE(auth_of(env).blocked_until);
  }

  // Failures 5 to 12: each waits out the previous lockout, then fails again.
  const std::int64_t expected[] = {30, 60, 120, 240, 480, 960, 960, 960};
  for (std::int64_t n = 5; n <= 12; ++n) {
    auto r = unlock_app(env.app, env.security, "");  // a malformed PIN is tried and counted too
    ASSERT_FALSE(r) << n;
    EXPECT_EQ(r.error(), "PIN salah.");
    const auto auth = auth_of(env);
    EXPECT_EQ(auth.failed_attempts, n);
    // The table starts at the fifth failure, so n=5 reads index 0, which is 30.
    const auto lockout = expected[n - 5];
    EXPECT_EQ(auth.blocked_until, format_rfc3339_utc(env.clock.now() + seconds(lockout))) << n;

    env.clock.advance(milliseconds(10500));
    auto refused = unlock_app(env.app, env.security, kPin);  // even the right PIN
    ASSERT_FALSE(refused);
    // After 10.5 s of a 30 s lockout 19.5 s are left, shown without the fraction as 19, which is
    // 30 - 11.
    EXPECT_EQ(refused.error(), "Terlalu banyak percobaan. Coba lagi dalam " + std::to_string(lockout - 11) + " detik.");
    EXPECT_EQ(auth_of(env).failed_attempts, n);
    // Completes the lockout exactly: 30 - 10.5 = 19.5 s more. At that instant the next attempt is
    // already let through, and after the last round this allows the right PIN below.
    env.clock.advance(seconds(lockout) - milliseconds(10500));
  }

  ASSERT_TRUE(unlock_app(env.app, env.security, kPin));
  const auto cleared = auth_of(env);
  EXPECT_EQ(cleared.failed_attempts, 0);
  EXPECT_FALSE(cleared.blocked_until);
  EXPECT_TRUE(require_unlocked_key(env.security));
}

TEST(UnlockApp, LockoutRefusesUntilUnderOneSecondIsLeft) {
  struct Case {
    std::int64_t left_ms;
    const char* refusal;  // nullptr: the attempt goes through
  };
  // The time left is cut to whole seconds and an attempt is refused only if at least 1 remains:
  // 999 ms gives 0 and passes, 1400 ms gives 1 and is refused.
  const Case cases[] = {
      {400, nullptr},
      {999, nullptr},
      {1000, "Terlalu banyak percobaan. Coba lagi dalam 1 detik."},
      {1400, "Terlalu banyak percobaan. Coba lagi dalam 1 detik."},
      {2000, "Terlalu banyak percobaan. Coba lagi dalam 2 detik."},
  };
  VaultEnv env;
  setup(env);
  for (const Case& c : cases) {
    // An earlier case may have unlocked the app and cleared the lockout, so each round locks again
    // and writes a fresh lockout into the record.
    ASSERT_TRUE(lock_app(env.security));
    {
      auto db = open_database(env.app);
      ASSERT_TRUE(update_failed_attempts(db.value(), 5, format_rfc3339_utc(env.clock.now() + milliseconds(c.left_ms))));
    }
    auto r = unlock_app(env.app, env.security, kPin);
    if (c.refusal == nullptr) {
      EXPECT_TRUE(r) << c.left_ms << " ms: " << r.error();
    } else {
      ASSERT_FALSE(r) << c.left_ms << " ms";
      EXPECT_EQ(r.error(), c.refusal) << c.left_ms << " ms";
    }
  }
}

TEST(UnlockApp, DamagedJournalIsAnsweredButNotCounted) {
  VaultEnv env;
  setup(env);
  ASSERT_TRUE(lock_app(env.security));
  {
    auto db = open_database(env.app);
    // The PIN record stays intact, so the right PIN still matches; only the journal can't be
    // opened. The answer therefore differs from "PIN salah.", the attempt isn't counted, and the
    // app must stay locked.
    ASSERT_TRUE(db.value().exec("UPDATE encrypted_state SET ciphertext = x'00112233445566778899aabbccddeeff00'"));
  }
  auto r = unlock_app(env.app, env.security, kPin);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(), "PIN, recovery key, atau data terenkripsi tidak valid.");
  EXPECT_EQ(auth_of(env).failed_attempts, 0);
  EXPECT_EQ(require_unlocked_key(env.security).error(), "Aplikasi terkunci.");
}

TEST(PinCommands, WithoutAPinRecordAnswerTheMissingPinMessage) {
  VaultEnv env;
  EXPECT_EQ(unlock_app(env.app, env.security, kPin).error(), "PIN lokal belum dibuat.");
  EXPECT_EQ(recover_with_key(env.app, env.security, "x", "87654321").error(), "PIN lokal belum dibuat.");
  // change_pin asks for an unlocked app before it looks for a record. Storing a key by hand on the
  // next line gets past that first check, and the missing record is then reported.
  EXPECT_EQ(change_pin(env.app, env.security, kPin, "87654321").error(), "Aplikasi terkunci.");
  ASSERT_TRUE(store_data_key(env.security, security::SecretKey(security::Bytes(32, 1))));
  EXPECT_EQ(change_pin(env.app, env.security, kPin, "87654321").error(), "PIN lokal belum dibuat.");
}

TEST(ChangePin, WrongCurrentPinKeepsTheOldOneRightOneReplacesIt) {
  VaultEnv env;
  const std::string recovery_key = setup(env);
  const auto before = auth_of(env);

  EXPECT_EQ(change_pin(env.app, env.security, kPin, "123").error(), "PIN harus terdiri dari 8 sampai 12 digit.");
  EXPECT_EQ(change_pin(env.app, env.security, "11111111", "87654321").error(), "PIN saat ini salah.");
  const auto unchanged = auth_of(env);
  EXPECT_EQ(unchanged.pin_wrapped_key, before.pin_wrapped_key);
  // A wrong current PIN given to change_pin does not count towards the lockout, unlike one given
  // to unlock_app.
  EXPECT_EQ(unchanged.failed_attempts, 0);

  ASSERT_TRUE(change_pin(env.app, env.security, kPin, "87654321"));
  const auto after = auth_of(env);
  EXPECT_NE(after.pin_salt, before.pin_salt);
  // Only the PIN's wrapping of the data key is renewed. The recovery wrapping stays as it was, so
  // the recovery key from setup still works at the end of this test.
  EXPECT_EQ(after.recovery_wrapped_key, before.recovery_wrapped_key);
  EXPECT_TRUE(require_unlocked_key(env.security));  // the held key stays

  ASSERT_TRUE(lock_app(env.security));
  EXPECT_EQ(unlock_app(env.app, env.security, kPin).error(), "PIN salah.");
  ASSERT_TRUE(unlock_app(env.app, env.security, "87654321"));
  EXPECT_EQ(load_app_data(env.app, env.security).value(), default_journal_json());
  ASSERT_TRUE(lock_app(env.security));
  EXPECT_TRUE(recover_with_key(env.app, env.security, recovery_key, "55555555"));
}

TEST(RecoverWithKey, AnyCaseAndSeparatorsDuringALockout) {
  VaultEnv env;
  const std::string recovery_key = setup(env);
  ASSERT_TRUE(lock_app(env.security));
  {
    auto db = open_database(env.app);
    // Sets a lockout with 100 s to run. The clock isn't moved afterwards, so the recovery below
    // succeeds while unlock_app would still refuse.
    ASSERT_TRUE(update_failed_attempts(db.value(), 7, format_rfc3339_utc(env.clock.now() + seconds(100))));
  }
  std::string typed;
  for (const char c : recovery_key) {
    // Drops the dashes and lowers the case. The cast to unsigned char is needed because
    // std::tolower is undefined for negative char values.
    if (c != '-') typed.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }

  EXPECT_EQ(recover_with_key(env.app, env.security, typed, "1").error(), "PIN harus terdiri dari 8 sampai 12 digit.");
  EXPECT_EQ(recover_with_key(env.app, env.security, "", "87654321").error(), "Recovery key tidak valid.");
  auto r = recover_with_key(env.app, env.security, typed, "87654321");
  ASSERT_TRUE(r) << r.error();
  const auto auth = auth_of(env);
  // Recovery also ends the lockout and clears the count, so the new PIN can be used at once.
  EXPECT_EQ(auth.failed_attempts, 0);
  EXPECT_FALSE(auth.blocked_until);
  EXPECT_EQ(load_app_data(env.app, env.security).value(), default_journal_json());

  ASSERT_TRUE(lock_app(env.security));
  EXPECT_EQ(unlock_app(env.app, env.security, kPin).error(), "PIN salah.");
  ASSERT_TRUE(unlock_app(env.app, env.security, "87654321"));
  ASSERT_TRUE(lock_app(env.security));
  // The same recovery key works a second time, now as first issued with its dashes, so using it
  // does not spend it.
  EXPECT_TRUE(recover_with_key(env.app, env.security, recovery_key, "22222222"));
}

}  // namespace
