// Result of an operation that can fail: the value, or the human-readable
// message that is the only error form passed on to the page.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace corvinalis {

struct Error {
  std::string message;
};

inline Error make_error(std::string message) { return Error{std::move(message)}; }

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const noexcept { return state_.index() == 0; }
  explicit operator bool() const noexcept { return ok(); }

  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }

  const std::string& error() const { return std::get<1>(state_).message; }

  // The failure itself, for a caller whose own result holds another type.
  Error failure() && { return std::get<1>(std::move(state_)); }
  Error failure() const& { return std::get<1>(state_); }

 private:
  std::variant<T, Error> state_;
};

// For operations that produce nothing but can fail.
struct Unit {};
using Status = Result<Unit>;
inline Status ok_status() { return Unit{}; }

}  // namespace corvinalis

// Pass a failure on in one line, so a command reads as its numbered steps:
//   RETURN_IF_ERROR(validate_pin_format(pin));
//   ASSIGN_OR_RETURN(auto db, open_database(app));
// The enclosing function returns a Result of any type (or an Error).
#define CORVINALIS_CONCAT_INNER(a, b) a##b
#define CORVINALIS_CONCAT(a, b) CORVINALIS_CONCAT_INNER(a, b)

#define RETURN_IF_ERROR(expr)                                                       \
  do {                                                                              \
    auto&& corvinalis_checked_ = (expr);                                            \
    if (!corvinalis_checked_) return std::move(corvinalis_checked_).failure();      \
  } while (false)

#define ASSIGN_OR_RETURN(lhs, expr) \
  CORVINALIS_ASSIGN_OR_RETURN(CORVINALIS_CONCAT(corvinalis_result_, __LINE__), lhs, expr)
#define CORVINALIS_ASSIGN_OR_RETURN(tmp, lhs, expr) \
  auto tmp = (expr);                                \
  if (!tmp) return std::move(tmp).failure();        \
  lhs = std::move(tmp).value()
