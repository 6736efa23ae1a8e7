// RFC 3339 date-time text: the UTC form the vault writes (offset "+00:00", a
// fraction only when needed) and a reader that accepts any offset.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace corvinalis {

// An instant as whole seconds plus a sub-second part in [0, 1 s): covers every
// four-digit year, which nanoseconds since 1970 in 64 bits do not.
struct UtcInstant {
  std::chrono::sys_seconds seconds;
  std::chrono::nanoseconds subsecond{0};
};

UtcInstant to_instant(std::chrono::system_clock::time_point time);

// YYYY-MM-DDTHH:MM:SS, then ".fff", ".ffffff" or ".fffffffff" (the fewest that
// hold the sub-second part exactly) unless it is zero, then "+00:00".
std::string format_rfc3339_utc(std::chrono::system_clock::time_point time);

// Nothing when the text is not an RFC 3339 date-time.
std::optional<UtcInstant> parse_rfc3339(std::string_view text);

}  // namespace corvinalis
