/*
 * Wraps SQLite's C interface in types for a connection, a prepared statement and a transaction,
 * and turns its result codes into errors with SQLite's own text. A statement is prepared on a
 * connection, bound, stepped, and read by column while step reports a row. Parameter indexes start
 * at 1, column indexes at 0. A Transaction points to its Connection object, which must stay in
 * place until the transaction has ended.
 */
#include "lib/sqlite.h"

#include <limits>

namespace corvinalis::sqlite {

namespace {

const char* storage_class_name(int type) {
  switch (type) {
    case SQLITE_INTEGER: return "Integer";
    case SQLITE_FLOAT: return "Real";
    case SQLITE_TEXT: return "Text";
    case SQLITE_BLOB: return "Blob";
    default: return "Null";
  }
}

}  // namespace

Result<Connection> Connection::open(const std::string& path, int flags) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  Connection connection(db);  // closes even a half-opened handle
  if (rc != SQLITE_OK) {
    // SQLite leaves the handle null when it cannot allocate one, and then only the code can be
    // turned into text. The message is copied into the error before `connection` closes the handle
    // it belongs to.
    return make_error(db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  }
  return connection;
}

Connection& Connection::operator=(Connection&& other) noexcept {
  if (this != &other) {
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = std::exchange(other.db_, nullptr);
  }
  return *this;
}

Connection::~Connection() {
  // With statements still unfinalised, sqlite3_close_v2 puts off the closing until the last is
  // gone, where sqlite3_close would refuse and leave the connection open.
  if (db_ != nullptr) sqlite3_close_v2(db_);
}

std::string Connection::error_text() const {
  return db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(SQLITE_MISUSE);
}

Status Connection::exec(const char* sql) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    // The message belongs to SQLite's allocator, so it is copied before sqlite3_free releases it.
    std::string text = message != nullptr ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return make_error(std::move(text));
  }
  return ok_status();
}

Result<Statement> Statement::prepare(Connection& connection, std::string_view sql) {
  // The length is passed as an int. A larger size could turn negative in the cast, which SQLite
  // takes to mean text up to the first zero byte.
  if (sql.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    return make_error(sqlite3_errstr(SQLITE_TOOBIG));
  }
  sqlite3_stmt* stmt = nullptr;
  // With no pointer asked for the remaining text, only the first statement in `sql` is compiled
  // and anything after it is ignored.
  const int rc = sqlite3_prepare_v2(connection.handle(), sql.data(), static_cast<int>(sql.size()), &stmt,
                                    nullptr);
  Statement statement(connection.handle(), stmt);
  if (rc != SQLITE_OK) return make_error(connection.error_text());
  if (stmt == nullptr) return make_error(sqlite3_errstr(SQLITE_MISUSE));  // empty SQL
  return statement;
}

Status Statement::check_bind(int rc) const {
  if (rc != SQLITE_OK) return make_error(sqlite3_errmsg(db_));
  return ok_status();
}

// SQLITE_STATIC makes SQLite keep the pointer without copying, so `bytes` must stay alive and
// unchanged until the statement has run or the parameter is bound anew. bind_text has SQLite take
// a copy instead.
Status Statement::bind_blob(int index, security::ByteView bytes) {
  // A zero-length blob still binds as a BLOB, not as NULL.
  return check_bind(sqlite3_bind_blob64(stmt_, index, bytes.empty() ? "" : static_cast<const void*>(bytes.data()),
                                        bytes.size(), SQLITE_STATIC));
}

Status Statement::bind_text(int index, std::string_view text) {
  return check_bind(sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

Status Statement::bind_int64(int index, std::int64_t value) {
  return check_bind(sqlite3_bind_int64(stmt_, index, value));
}

Status Statement::bind_null(int index) { return check_bind(sqlite3_bind_null(stmt_, index)); }

Status Statement::bind_optional_text(int index, const std::optional<std::string>& text) {
  return text ? bind_text(index, *text) : bind_null(index);
}

// True means a row is ready to be read, false that the statement has finished.
Result<bool> Statement::step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  return make_error(sqlite3_errmsg(db_));
}

// Steps once, which completes a statement that returns no rows; whether a row came back is
// dropped.
Status Statement::run() {
  RETURN_IF_ERROR(step());
  return ok_status();
}

Error Statement::column_type_error(int index) const {
  const char* name = sqlite3_column_name(stmt_, index);
  return make_error(std::string("Invalid column type ") + storage_class_name(sqlite3_column_type(stmt_, index)) +
                    " at index: " + std::to_string(index) + ", name: " + (name != nullptr ? name : ""));
}

Result<security::Bytes> Statement::column_blob(int index) const {
  // Checked before the value is read, because SQLite's column functions would otherwise convert a
  // number or text without an error.
  if (sqlite3_column_type(stmt_, index) != SQLITE_BLOB) return column_type_error(index);
  const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, index));
  const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt_, index));
  // SQLite returns a null pointer for a zero-length blob, which becomes empty Bytes. The data is
  // copied because the pointer holds only until the next step.
  return data == nullptr ? security::Bytes{} : security::Bytes(data, data + size);
}

Result<std::string> Statement::column_text(int index) const {
  if (sqlite3_column_type(stmt_, index) != SQLITE_TEXT) return column_type_error(index);
  const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
  const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt_, index));
  return data == nullptr ? std::string{} : std::string(data, size);
}

Result<std::int64_t> Statement::column_int64(int index) const {
  if (sqlite3_column_type(stmt_, index) != SQLITE_INTEGER) return column_type_error(index);
  return static_cast<std::int64_t>(sqlite3_column_int64(stmt_, index));
}

// NULL is a success with an empty optional; a number or blob is still a type error from
// column_text.
Result<std::optional<std::string>> Statement::column_optional_text(int index) const {
  if (sqlite3_column_type(stmt_, index) == SQLITE_NULL) return std::optional<std::string>{};
  ASSIGN_OR_RETURN(auto text, column_text(index));
  return std::optional<std::string>(std::move(text));
}

Result<Transaction> Transaction::begin(Connection& connection) {
  // DEFERRED takes no lock yet, so a busy database shows up at the first read or write and not
  // here.
  RETURN_IF_ERROR(connection.exec("BEGIN DEFERRED"));
  return Transaction(&connection);
}

Transaction::~Transaction() {
  // A destructor cannot report a failure, so the result is dropped.
  if (connection_ != nullptr) (void)connection_->exec("ROLLBACK");
}

Status Transaction::commit() {
  auto status = connection_->exec("COMMIT");
  // Cleared only on success. After a failed COMMIT, such as on a busy database, the pointer stays
  // and the destructor rolls back. After a success commit must not be called again, as it would
  // use the null pointer.
  if (status) connection_ = nullptr;
  return status;
}

}  // namespace corvinalis::sqlite
