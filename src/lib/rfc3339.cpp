/*
 * Converts between time points and date-time text with the calendar types of <chrono>. The reader
 * moves one position through the text from left to right and gives up at the first mismatch;
 * ranges of date and time are checked once the whole text has been consumed. It folds the offset
 * into the whole seconds and carries the fraction separately, so the result is in UTC like the
 * text the writer produces.
 */
#include "lib/rfc3339.h"

#include <cstdio>

namespace corvinalis {

namespace {

using namespace std::chrono;

// Takes exactly `count` digits, so a month must be "07" and not "7". On failure neither `pos` nor
// `out` has changed.
bool read_digits(std::string_view text, std::size_t& pos, std::size_t count, int& out) {
  if (pos + count > text.size()) return false;
  int value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  pos += count;
  out = value;
  return true;
}

bool expect(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

UtcInstant to_instant(system_clock::time_point time) {
  // floor rounds towards the past, where a cast would round towards zero. A quarter second before
  // 1970 becomes -1 s plus 750 ms, which keeps the sub-second part from being negative.
  const auto whole = floor<seconds>(time);
  return UtcInstant{sys_seconds(whole.time_since_epoch()), duration_cast<nanoseconds>(time - whole)};
}

std::string format_rfc3339_utc(system_clock::time_point time) {
  const auto day = floor<days>(time);
  const year_month_day date(day);
  const hh_mm_ss<nanoseconds> clock_time(duration_cast<nanoseconds>(time - day));
  const auto nanos = clock_time.subseconds().count();

  char buffer[64];
  int length = std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                             static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                             static_cast<int>(clock_time.hours().count()),
                             static_cast<int>(clock_time.minutes().count()),
                             static_cast<int>(clock_time.seconds().count()));
  std::string text(buffer, static_cast<std::size_t>(length));
  if (nanos != 0) {
    // 120,000,000 ns gives ".120"; 1,500,000 ns is no whole number of milliseconds and gives
    // ".001500". The text already holds its own copy of the buffer, so the buffer can be reused.
    if (nanos % 1'000'000 == 0) {
      length = std::snprintf(buffer, sizeof buffer, ".%03lld", static_cast<long long>(nanos / 1'000'000));
    } else if (nanos % 1'000 == 0) {
      length = std::snprintf(buffer, sizeof buffer, ".%06lld", static_cast<long long>(nanos / 1'000));
    } else {
      length = std::snprintf(buffer, sizeof buffer, ".%09lld", static_cast<long long>(nanos));
    }
    text.append(buffer, static_cast<std::size_t>(length));
  }
  text += "+00:00";
  return text;
}

std::optional<UtcInstant> parse_rfc3339(std::string_view text) {
  std::size_t pos = 0;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (!read_digits(text, pos, 4, y) || !expect(text, pos, '-') || !read_digits(text, pos, 2, mo) ||
      !expect(text, pos, '-') || !read_digits(text, pos, 2, d)) {
    return std::nullopt;
  }
  if (pos >= text.size() || (text[pos] != 'T' && text[pos] != 't' && text[pos] != ' ')) return std::nullopt;
  ++pos;
  if (!read_digits(text, pos, 2, h) || !expect(text, pos, ':') || !read_digits(text, pos, 2, mi) ||
      !expect(text, pos, ':') || !read_digits(text, pos, 2, s)) {
    return std::nullopt;
  }
  long long fraction_ns = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    const std::size_t start = pos;
    // The weight of the first digit in nanoseconds: ".25" gives 200,000,000 + 50,000,000. After
    // nine digits the integer division leaves 0, so a fraction of any length cannot overflow the
    // sum.
    long long scale = 100'000'000;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      fraction_ns += (text[pos] - '0') * scale;  // digits past the ninth are dropped
      scale /= 10;
      ++pos;
    }
    if (pos == start) return std::nullopt;
  }
  int offset_minutes = 0;
  if (pos < text.size() && (text[pos] == 'Z' || text[pos] == 'z')) {
    ++pos;
  } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    const int sign = text[pos] == '-' ? -1 : 1;
    ++pos;
    int oh = 0, om = 0;
    if (!read_digits(text, pos, 2, oh) || !expect(text, pos, ':') || !read_digits(text, pos, 2, om) || oh > 23 ||
        om > 59) {
      return std::nullopt;
    }
    // "-05:30" gives -330.
    offset_minutes = sign * (oh * 60 + om);
  } else {
    // Text without an offset names no definite instant and is refused.
    return std::nullopt;
  }
  if (pos != text.size()) return std::nullopt;

  const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // Must come before sys_days, which would turn 30 February into a day in March instead of
  // failing. Upper bounds are enough for the time, as read_digits yields no negative number.
  if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  const sys_seconds local = sys_days(date) + hours{h} + minutes{mi} + seconds{s};
  // Local time is UTC plus the offset, hence the subtraction: 07:00 at +07:00 is 00:00 UTC.
  return UtcInstant{local - minutes{offset_minutes}, nanoseconds{fraction_ns}};
}

}  // namespace corvinalis
