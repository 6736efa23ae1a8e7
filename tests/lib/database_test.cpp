/*
 * Opens a database in a VaultEnv of its own per test and checks what that leaves on disk and in
 * the tables, then works the row functions over the same connection. Permissions are read back
 * with stat and the migration markers by plain SQL, so those checks do not lean on the functions
 * under test. The vault tests write a record and a sealed state with insert_vault, read them back
 * through the loaders, then change or damage rows by raw SQL to see which reads and writes are
 * refused.
 */
#include "lib/database.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/vault_env.h"

namespace {

using namespace corvinalis;
using corvinalis::test::VaultEnv;

// Pairs each version with its applied_at text. Comparing two such lists therefore shows a
// migration that was stamped again as well as one that was added or lost.
std::vector<std::pair<std::int64_t, std::string>> markers(Database& db) {
  auto stmt = sqlite::Statement::prepare(db, "SELECT version, applied_at FROM schema_migrations ORDER BY version");
  EXPECT_TRUE(stmt);
  std::vector<std::pair<std::int64_t, std::string>> out;
  // step() yields true while it stands on a row and false after the last, so the columns are read
  // only while a row is current.
  while (stmt.value().step().value()) {
    out.emplace_back(stmt.value().column_int64(0).value(), stmt.value().column_text(1).value());
  }
  return out;
}

// The setting belongs to the connection: every open must turn it on.
std::int64_t secure_delete(Database& db) {
  auto stmt = sqlite::Statement::prepare(db, "PRAGMA secure_delete");
  EXPECT_TRUE(stmt);
  EXPECT_TRUE(stmt.value().step().value());
  return stmt.value().column_int64(0).value();
}

// Every field gets its own fill byte, 1 to 6. The PIN and recovery fields have equal lengths in
// pairs, so a mix-up of the two 48-byte wrapped keys would show only in the bytes: 3 against 6.
AuthRecord sample_auth() {
  AuthRecord r;
  r.pin_salt = security::Bytes(16, 1);
  r.pin_nonce = security::Bytes(12, 2);
  r.pin_wrapped_key = security::Bytes(48, 3);
  r.recovery_salt = security::Bytes(16, 4);
  r.recovery_nonce = security::Bytes(12, 5);
  r.recovery_wrapped_key = security::Bytes(48, 6);
  return r;
}

TEST(OpenDatabase, FirstOpenCreatesPrivateFilesSchemaAndMarkers) {
  VaultEnv env;
  auto first = open_database(env.app);
  ASSERT_TRUE(first) << first.error();
  const auto before = markers(first.value());
  ASSERT_EQ(before.size(), 6u);
  // The list is sorted by version, so version v must stand at index v - 1. The size check above
  // keeps index 5 in range.
  for (std::int64_t v = 1; v <= 6; ++v) EXPECT_EQ(before[static_cast<std::size_t>(v - 1)].first, v);

  struct stat dir_info {};
  struct stat file_info {};
  ASSERT_EQ(::stat(env.app.data_dir.c_str(), &dir_info), 0);
  ASSERT_EQ(::stat(env.database_path().c_str(), &file_info), 0);
  // st_mode also carries the file type, so the mask keeps just the nine permission bits: 040700 &
  // 0777 is 0700.
  EXPECT_EQ(dir_info.st_mode & 0777, 0700u);
  EXPECT_EQ(file_info.st_mode & 0777, 0600u);

  auto second = open_database(env.app);
  ASSERT_TRUE(second);
  // The first connection is still open here. Equal lists mean the second open kept the six markers
  // with their first applied_at values.
  EXPECT_EQ(markers(second.value()), before);
}

// Freed pages are zeroed, so no old sealed journal (nor, after a failed clean-up
// at set-up, the old plain one) stays readable in the file.
TEST(OpenDatabase, EveryOpenTurnsOnSecureDelete) {
  VaultEnv env;
  for (int open = 1; open <= 2; ++open) {
    auto db = open_database(env.app);
    ASSERT_TRUE(db) << db.error();
    // 1 is full overwriting. SQLite answers 0 for off and 2 for its fast mode, which can leave old
    // content in free pages, so a test for non-zero would be too weak.
    EXPECT_EQ(secure_delete(db.value()), 1) << "open " << open;
  }
}

TEST(OpenDatabase, NarrowsAnOlderWorldReadableDirectoryAndFile) {
  VaultEnv env;
  // The directory must exist before the stream below can create the file. SQLite takes an empty
  // file as a new database, so the open further down succeeds and has only the modes to narrow.
  std::filesystem::create_directories(env.app.data_dir);
  { std::ofstream(env.database_path()).flush(); }
  ::chmod(env.app.data_dir.c_str(), 0755);
  ::chmod(env.database_path().c_str(), 0644);
  ASSERT_TRUE(open_database(env.app));
  struct stat info {};
  ASSERT_EQ(::stat(env.app.data_dir.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(env.database_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Under umask 000 mkdir would make every missing parent readable and writable by all.
TEST(OpenDatabase, MissingParentsAreOwnerOnlyWhateverTheUmask) {
  VaultEnv base;
  const std::filesystem::path parents = base.root.path() / "home" / ".local" / "share";
  // Only the root exists. The data directory lies four levels below it, so the open has to create
  // home, .local, share and the directory itself.
  AppHandle app{parents / "com.corvinalis.desktop", base.dialogs, base.clock};
  ::chmod(base.root.path().c_str(), 0755);
  // The umask belongs to the whole process. It is put back before the first assertion, since a
  // failing ASSERT returns at once and would leave later tests running with umask 0.
  const mode_t previous = ::umask(0);
  auto db = open_database(app);
  ::umask(previous);
  ASSERT_TRUE(db) << db.error();
  for (const auto& folder : {base.root.path() / "home", base.root.path() / "home" / ".local", parents, app.data_dir}) {
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0) << folder;
    EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
  }
  // An existing parent is the user's own: left as it is.
  struct stat root {};
  ASSERT_EQ(::stat(base.root.path().c_str(), &root), 0);
  EXPECT_EQ(root.st_mode & 0777, 0755u);
}

TEST(OpenDatabase, NonUtf8PathFails) {
  VaultEnv env;
  // The byte 0xff occurs in no UTF-8 text. The literal is split because d is a hex digit, and
  // "\xffdir" would be read as one longer escape.
  AppHandle app{env.root.path() / "bad\xff" "dir", env.dialogs, env.clock};
  auto db = open_database(app);
  ASSERT_FALSE(db);
  EXPECT_EQ(db.error(), "unable to open database file");
}

// A new database is an ordinary state for two of the readers: no PIN record and no legacy payload
// come back as empty optionals. A missing encrypted state is an error instead.
TEST(Readers, EmptyDatabase) {
  VaultEnv env;
  auto db = open_database(env.app);
  ASSERT_TRUE(db);
  auto auth = load_auth_record(db.value());
  ASSERT_TRUE(auth);
  EXPECT_FALSE(auth.value().has_value());
  auto state = read_encrypted_state(db.value());
  ASSERT_FALSE(state);
  EXPECT_EQ(state.error(), "Query returned no rows");
  auto legacy = read_legacy_payload(db.value());
  ASSERT_TRUE(legacy);
  EXPECT_FALSE(legacy.value().has_value());
  // An UPDATE that matches no row succeeds and stores nothing.
  EXPECT_TRUE(update_encrypted_state(db.value(), security::SealedData{security::Bytes(12), security::Bytes(20)}));
  EXPECT_FALSE(read_encrypted_state(db.value()));
}

TEST(Readers, VaultRowsRoundTripAndSecondRowIsRefused) {
  VaultEnv env;
  auto db = open_database(env.app);
  ASSERT_TRUE(db);
  ASSERT_TRUE(db.value().exec("INSERT INTO app_state VALUES (1, 8, '{\"version\":8}', 'x')"));
  const auto auth = sample_auth();
  const security::SealedData state{security::Bytes(12, 7), security::Bytes(30, 8)};
  ASSERT_TRUE(insert_vault(db.value(), auth, state));

  auto loaded = load_auth_record(db.value());
  // Two checks in one: the query succeeded, and the optional inside it holds a record.
  ASSERT_TRUE(loaded && loaded.value());
  EXPECT_EQ(loaded.value()->pin_wrapped_key, auth.pin_wrapped_key);
  EXPECT_EQ(loaded.value()->recovery_salt, auth.recovery_salt);
  EXPECT_EQ(loaded.value()->failed_attempts, 0);
  EXPECT_FALSE(loaded.value()->blocked_until);
  auto read = read_encrypted_state(db.value());
  ASSERT_TRUE(read);
  EXPECT_EQ(read.value().ciphertext, state.ciphertext);
  // The app_state row inserted at the start gives no payload any more once insert_vault has run.
  EXPECT_FALSE(read_legacy_payload(db.value()).value());

  // The block time is stored and returned as plain text. Nothing on the way parses it, so even a
  // text that is no date survives.
  ASSERT_TRUE(update_failed_attempts(db.value(), 5, std::string("not a date")));
  loaded = load_auth_record(db.value());
  EXPECT_EQ(loaded.value()->failed_attempts, 5);
  EXPECT_EQ(loaded.value()->blocked_until, std::optional<std::string>("not a date"));

  // The first and third statements use id 2, the second repeats id 1, which insert_vault has
  // already filled. Each of these tables holds one row at most.
  for (const char* sql : {"INSERT INTO auth_state(id, pin_salt, pin_nonce, pin_wrapped_key, recovery_salt, "
                          "recovery_nonce, recovery_wrapped_key) VALUES (2, x'', x'', x'', x'', x'', x'')",
                          "INSERT INTO encrypted_state VALUES (1, 9, x'', x'', 'x')",
                          "INSERT INTO app_state VALUES (2, 1, '', '')"}) {
    EXPECT_FALSE(db.value().exec(sql)) << sql;
  }
}

TEST(Readers, MistypedAuthColumnFailsWithItsName) {
  VaultEnv env;
  auto db = open_database(env.app);
  ASSERT_TRUE(db);
  ASSERT_TRUE(insert_vault(db.value(), sample_auth(), security::SealedData{security::Bytes(12), security::Bytes(16)}));
  // Column indexes in the messages count from 0, so the six key fields take 0 to 5 and
  // failed_attempts is 6. SQLite keeps 1.5 as Real even in an integer column, because it cannot
  // become an integer without loss.
  struct Case {
    const char* update;
    const char* message;
  } cases[] = {
      {"UPDATE auth_state SET pin_nonce = 'text'", "Invalid column type Text at index: 1, name: pin_nonce"},
      {"UPDATE auth_state SET failed_attempts = 1.5", "Invalid column type Real at index: 6, name: failed_attempts"},
      {"UPDATE auth_state SET blocked_until = x'31'", "Invalid column type Blob at index: 7, name: blocked_until"},
  };
  for (const auto& c : cases) {
    // Each case damages the row inside a savepoint, so the next one starts from a valid record and
    // its message names its own column.
    ASSERT_TRUE(db.value().exec("SAVEPOINT s"));
    ASSERT_TRUE(db.value().exec(c.update));
    auto loaded = load_auth_record(db.value());
    ASSERT_FALSE(loaded) << c.update;
    EXPECT_EQ(loaded.error(), c.message);
    // ROLLBACK TO undoes the change but keeps the savepoint open; RELEASE then ends it, so the
    // next round can start one under the same name.
    ASSERT_TRUE(db.value().exec("ROLLBACK TO s; RELEASE s"));
  }
}

TEST(InsertVault, FailureInsideTheTransactionChangesNothing) {
  VaultEnv env;
  auto db = open_database(env.app);
  ASSERT_TRUE(db);
  ASSERT_TRUE(db.value().exec("INSERT INTO app_state VALUES (1, 8, 'old', 'x')"));
  // A stray encrypted_state row makes the second INSERT fail after the first ran.
  ASSERT_TRUE(db.value().exec("INSERT INTO encrypted_state VALUES (1, 9, x'00', x'00', 'x')"));
  auto status = insert_vault(db.value(), sample_auth(), security::SealedData{security::Bytes(12), security::Bytes(16)});
  ASSERT_FALSE(status);
  // SQLite adds the table and column after this text, so only the fixed part is searched for.
  EXPECT_NE(status.error().find("UNIQUE constraint failed"), std::string::npos) << status.error();
  // The auth row written by the first INSERT is gone and the legacy payload is still there: the
  // failure took back the whole step, and the old journal was not lost.
  EXPECT_FALSE(load_auth_record(db.value()).value());
  EXPECT_EQ(read_legacy_payload(db.value()).value(), std::optional<std::string>("old"));
  // The connection is usable again: no transaction was left open.
  EXPECT_TRUE(db.value().exec("BEGIN DEFERRED; COMMIT;"));
}

}  // namespace
