/*
 * Opens the SQLite file and runs the statements over its one-row tables. open_database prepares
 * the directory, the file and the schema, and the other functions work on the connection it
 * returns. insert_vault creates the auth_state and encrypted_state rows with id 1; the update
 * functions only alter those rows, and an UPDATE that finds no row changes nothing. Functions that
 * need several values to agree write them in one statement or one transaction.
 */
#include "lib/database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "lib/data_dir.h"
#include "lib/utf8.h"

namespace corvinalis {

namespace {

// Runs on each open, so each statement must be repeatable: IF NOT EXISTS and OR IGNORE leave
// existing tables and rows alone. secure_delete belongs to the connection, not the file, and has
// to be set again every time; it makes SQLite overwrite deleted content with zeros. CHECK (id = 1)
// on a primary key limits a table to one row.
constexpr const char* kSchemaSql =
    "PRAGMA secure_delete = ON;"
    "CREATE TABLE IF NOT EXISTS schema_migrations ("
    "  version INTEGER PRIMARY KEY,"
    "  applied_at TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS app_state ("
    "  id INTEGER PRIMARY KEY CHECK (id = 1),"
    "  schema_version INTEGER NOT NULL,"
    "  payload TEXT NOT NULL,"
    "  updated_at TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS encrypted_state ("
    "  id INTEGER PRIMARY KEY CHECK (id = 1),"
    "  schema_version INTEGER NOT NULL,"
    "  nonce BLOB NOT NULL,"
    "  ciphertext BLOB NOT NULL,"
    "  updated_at TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS auth_state ("
    "  id INTEGER PRIMARY KEY CHECK (id = 1),"
    "  pin_salt BLOB NOT NULL,"
    "  pin_nonce BLOB NOT NULL,"
    "  pin_wrapped_key BLOB NOT NULL,"
    "  recovery_salt BLOB NOT NULL,"
    "  recovery_nonce BLOB NOT NULL,"
    "  recovery_wrapped_key BLOB NOT NULL,"
    "  failed_attempts INTEGER NOT NULL DEFAULT 0,"
    "  blocked_until TEXT);"
    "INSERT OR IGNORE INTO schema_migrations(version, applied_at) VALUES (1, datetime('now'));"
    "INSERT OR IGNORE INTO schema_migrations(version, applied_at) VALUES (2, datetime('now'));"
    "INSERT OR IGNORE INTO schema_migrations(version, applied_at) VALUES (3, datetime('now'));";

// These markers change no table; they record the version alone. OR IGNORE keeps the applied_at of
// the first run.
constexpr const char* kLaterMarkers[] = {
    "INSERT OR IGNORE INTO schema_migrations(version, applied_at) VALUES (4, datetime('now'))",
    "INSERT OR IGNORE INTO schema_migrations(version, applied_at) VALUES (5, datetime('now'))",
    "INSERT OR IGNORE INTO schema_migrations(version, applied_at) VALUES (6, datetime('now'))",
};

// The file holds the wrapped keys: create it owner-only before SQLite does
// (SQLite's own journal files then copy its mode), and narrow an older one.
Status ensure_private_file(const std::string& path) {
  // The mode counts only when this call creates the file. Without O_EXCL an existing file is
  // opened with the mode it has, which is why fstat looks at it next.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return make_error(std::strerror(errno));
  struct stat info {};
  Status status = ok_status();
  // Failures are kept in `status` instead of returned at once, so the descriptor is closed on each
  // path.
  if (::fstat(fd, &info) != 0) {
    status = make_error(std::strerror(errno));
  } else if ((info.st_mode & 077) != 0 && ::fchmod(fd, 0600) != 0) {
    status = make_error(std::strerror(errno));
  }
  ::close(fd);
  return status;
}

// For SQL without parameters, since nothing is bound before the run.
Status run_statement(Database& db, const char* sql) {
  ASSIGN_OR_RETURN(auto statement, sqlite::Statement::prepare(db, sql));
  return statement.run();
}

// One statement whose ?1 and ?2 take the sealed journal's nonce and ciphertext.
Status write_sealed_state(Database& db, const char* sql, security::ByteView nonce, security::ByteView ciphertext) {
  ASSIGN_OR_RETURN(auto stmt, sqlite::Statement::prepare(db, sql));
  RETURN_IF_ERROR(stmt.bind_blob(1, nonce));
  RETURN_IF_ERROR(stmt.bind_blob(2, ciphertext));
  return stmt.run();
}

}  // namespace

Result<Database> open_database(const AppHandle& app) {
  // The directory must exist before ensure_private_file can create the file in it.
  RETURN_IF_ERROR(ensure_private_dir(app.data_dir));

  const std::string path = (app.data_dir / DATABASE_FILE_NAME).string();
  // SQLite takes the path as UTF-8 text ending at the first NUL. The check comes before the file
  // is created, so a path it refuses leaves no new file behind.
  if (!is_valid_utf8_without_nul(path)) return make_error(sqlite3_errstr(SQLITE_CANTOPEN));
  RETURN_IF_ERROR(ensure_private_file(path));

  // With NOMUTEX SQLite does no locking of its own around the connection, so two threads must not
  // use it at the same time.
  auto connection = Database::open(
      path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX);
  if (!connection) return connection;
  Database db = std::move(connection).value();
  // Lets a statement wait up to 5 seconds for another connection's lock before it fails as busy.
  // It is set before the schema runs, because that script needs locks too.
  sqlite3_busy_timeout(db.handle(), 5000);

  RETURN_IF_ERROR(db.exec(kSchemaSql));
  for (const char* marker : kLaterMarkers) {
    RETURN_IF_ERROR(run_statement(db, marker));
  }
  return db;
}

Result<std::optional<AuthRecord>> load_auth_record(Database& db) {
  ASSIGN_OR_RETURN(auto stmt, sqlite::Statement::prepare(
      db,
      "SELECT pin_salt, pin_nonce, pin_wrapped_key, recovery_salt, recovery_nonce, recovery_wrapped_key, "
      "failed_attempts, blocked_until FROM auth_state WHERE id = 1"));
  ASSIGN_OR_RETURN(auto row, stmt.step());
  // No row means that no vault has been set up, which is an ordinary answer and not an error.
  if (!row) return std::optional<AuthRecord>{};

  AuthRecord record;
  // The order must match the SELECT list, columns 0 to 5: a swapped pair would still load, but
  // with a salt or nonce in the wrong field. Columns 6 and 7 are read separately below.
  security::Bytes* blobs[] = {&record.pin_salt,      &record.pin_nonce,      &record.pin_wrapped_key,
                              &record.recovery_salt, &record.recovery_nonce, &record.recovery_wrapped_key};
  for (int i = 0; i < 6; ++i) {
    ASSIGN_OR_RETURN(auto blob, stmt.column_blob(i));
    *blobs[i] = std::move(blob);
  }
  ASSIGN_OR_RETURN(auto failed, stmt.column_int64(6));
  record.failed_attempts = failed;
  ASSIGN_OR_RETURN(auto blocked, stmt.column_optional_text(7));
  record.blocked_until = std::move(blocked);
  return std::optional<AuthRecord>(std::move(record));
}

Result<security::SealedData> read_encrypted_state(Database& db) {
  ASSIGN_OR_RETURN(auto stmt,
                   sqlite::Statement::prepare(db, "SELECT nonce, ciphertext FROM encrypted_state WHERE id = 1"));
  ASSIGN_OR_RETURN(auto row, stmt.step());
  // Unlike load_auth_record, a missing row is a failure here: the caller expects a sealed journal
  // to exist.
  if (!row) return make_error("Query returned no rows");
  ASSIGN_OR_RETURN(auto nonce, stmt.column_blob(0));
  ASSIGN_OR_RETURN(auto ciphertext, stmt.column_blob(1));
  return security::SealedData{std::move(nonce), std::move(ciphertext)};
}

Result<std::optional<std::string>> read_legacy_payload(Database& db) {
  ASSIGN_OR_RETURN(auto stmt, sqlite::Statement::prepare(db, "SELECT payload FROM app_state WHERE id = 1"));
  ASSIGN_OR_RETURN(auto row, stmt.step());
  // insert_vault deletes this row, so nothing is the normal answer once a vault has been set up.
  if (!row) return std::optional<std::string>{};
  ASSIGN_OR_RETURN(auto payload, stmt.column_text(0));
  return std::optional<std::string>(std::move(payload));
}

Status update_failed_attempts(Database& db, std::int64_t failed_attempts,
                              const std::optional<std::string>& blocked_until) {
  ASSIGN_OR_RETURN(auto stmt, sqlite::Statement::prepare(
                                  db, "UPDATE auth_state SET failed_attempts = ?1, blocked_until = ?2 WHERE id = 1"));
  // Both values are stored as given; counting up and choosing the blocking time are the caller's
  // work.
  RETURN_IF_ERROR(stmt.bind_int64(1, failed_attempts));
  RETURN_IF_ERROR(stmt.bind_optional_text(2, blocked_until));
  return stmt.run();
}

Status clear_failed_attempts(Database& db) {
  // Restores the values that insert_vault starts with: 0 attempts and no block.
  return run_statement(db, "UPDATE auth_state SET failed_attempts = 0, blocked_until = NULL WHERE id = 1");
}

Status update_pin_wrap(Database& db, security::ByteView pin_salt, const security::SealedData& pin_wrap) {
  // Salt, nonce and wrapped key belong together, so one statement replaces all three and resets
  // the counter with them. The recovery columns are not touched, so the recovery wrap stays as it
  // was.
  ASSIGN_OR_RETURN(auto stmt, sqlite::Statement::prepare(
      db,
      "UPDATE auth_state SET pin_salt = ?1, pin_nonce = ?2, pin_wrapped_key = ?3, failed_attempts = 0, "
      "blocked_until = NULL WHERE id = 1"));
  RETURN_IF_ERROR(stmt.bind_blob(1, pin_salt));
  RETURN_IF_ERROR(stmt.bind_blob(2, pin_wrap.nonce));
  RETURN_IF_ERROR(stmt.bind_blob(3, pin_wrap.ciphertext));
  return stmt.run();
}

Status update_encrypted_state(Database& db, const security::SealedData& state) {
  return update_encrypted_state(db, state.nonce, state.ciphertext);
}

Status update_encrypted_state(Database& db, security::ByteView nonce, security::ByteView ciphertext) {
  // Nonce and ciphertext change in the same statement, because a ciphertext opens only with the
  // nonce it was sealed under. The 9 is written whatever version the sealed document carries;
  // validate_journal accepts 1 to 9.
  return write_sealed_state(db,
                            "UPDATE encrypted_state SET schema_version = 9, nonce = ?1, ciphertext = ?2, "
                            "updated_at = datetime('now') WHERE id = 1",
                            nonce, ciphertext);
}

Status insert_vault(Database& db, const AuthRecord& auth, const security::SealedData& state) {
  ASSIGN_OR_RETURN(auto transaction, sqlite::Transaction::begin(db));

  {
    // A plain INSERT: if row 1 already exists the primary key refuses it, so an existing vault is
    // not overwritten. The attempt counter and block in `auth` are ignored in favour of 0 and
    // NULL.
    ASSIGN_OR_RETURN(auto stmt, sqlite::Statement::prepare(
        db,
        "INSERT INTO auth_state(id, pin_salt, pin_nonce, pin_wrapped_key, recovery_salt, recovery_nonce,\n"
        "  recovery_wrapped_key, failed_attempts, blocked_until)\n"
        "VALUES (1, ?1, ?2, ?3, ?4, ?5, ?6, 0, NULL)"));
    const security::Bytes* blobs[] = {&auth.pin_salt,      &auth.pin_nonce,      &auth.pin_wrapped_key,
                                      &auth.recovery_salt, &auth.recovery_nonce, &auth.recovery_wrapped_key};
    for (int i = 0; i < 6; ++i) {
      // SQL parameters count from 1 and the array from 0, so blobs[0] goes to ?1 and blobs[5] to
      // ?6.
      RETURN_IF_ERROR(stmt.bind_blob(i + 1, *blobs[i]));
    }
    RETURN_IF_ERROR(stmt.run());
  }
  if (auto s = write_sealed_state(db,
                                  "INSERT INTO encrypted_state(id, schema_version, nonce, ciphertext, updated_at)\n"
                                  "VALUES (1, 9, ?1, ?2, datetime('now'))",
                                  state.nonce, state.ciphertext);
      !s) {
    return s;
  }
  // Inside the transaction, so the plain journal goes only if its sealed successor is stored.
  // Having no such row is fine.
  RETURN_IF_ERROR(run_statement(db, "DELETE FROM app_state WHERE id = 1"));
  return transaction.commit();
}

// VACUUM fails inside an open transaction, so this may run only after insert_vault has committed.
Status compact_database(Database& db) { return db.exec("PRAGMA wal_checkpoint(TRUNCATE); VACUUM;"); }

}  // namespace corvinalis
