// A small RAII layer over the sqlite3 C API: a connection closes itself, a
// statement finalises itself, a transaction rolls back unless committed.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/result.h"
#include "security/secret.h"

namespace corvinalis::sqlite {

class Connection {
 public:
  // Opens `path` with the given sqlite3_open_v2 flags; the library's text on failure.
  static Result<Connection> open(const std::string& path, int flags);

  Connection(Connection&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}
  Connection& operator=(Connection&& other) noexcept;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection();

  sqlite3* handle() const noexcept { return db_; }
  std::string error_text() const;

  // Runs a batch of statements; rows they return are ignored.
  Status exec(const char* sql);

 private:
  explicit Connection(sqlite3* db) noexcept : db_(db) {}
  sqlite3* db_ = nullptr;
};

class Statement {
 public:
  static Result<Statement> prepare(Connection& connection, std::string_view sql);

  Statement(Statement&& other) noexcept
      : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)) {}
  Statement& operator=(Statement&&) = delete;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() { sqlite3_finalize(stmt_); }

  // Positional parameters, counted from 1 (?1, ?2, ...). A blob is not copied:
  // its bytes must stay alive and unchanged until the statement has run (the
  // sealed journal is megabytes long).
  Status bind_blob(int index, security::ByteView bytes);
  Status bind_text(int index, std::string_view text);
  Status bind_int64(int index, std::int64_t value);
  Status bind_null(int index);
  Status bind_optional_text(int index, const std::optional<std::string>& text);

  // True when a row is ready, false when the statement is done.
  Result<bool> step();
  // Steps a statement that returns no rows to its end.
  Status run();

  // Columns of the current row, counted from 0. Each refuses a NULL or a value
  // of another storage class with a text naming the column.
  Result<security::Bytes> column_blob(int index) const;
  Result<std::string> column_text(int index) const;
  Result<std::int64_t> column_int64(int index) const;
  // NULL reads as nothing; any other class but TEXT is refused.
  Result<std::optional<std::string>> column_optional_text(int index) const;

 private:
  Statement(sqlite3* db, sqlite3_stmt* stmt) noexcept : db_(db), stmt_(stmt) {}
  Status check_bind(int rc) const;
  Error column_type_error(int index) const;
  sqlite3* db_;
  sqlite3_stmt* stmt_;
};

// "BEGIN DEFERRED" on construction; "ROLLBACK" on destruction unless committed.
class Transaction {
 public:
  static Result<Transaction> begin(Connection& connection);
  Transaction(Transaction&& other) noexcept
      : connection_(std::exchange(other.connection_, nullptr)) {}
  Transaction& operator=(Transaction&&) = delete;
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction();

  Status commit();

 private:
  explicit Transaction(Connection* connection) noexcept : connection_(connection) {}
  Connection* connection_;
};

}  // namespace corvinalis::sqlite
