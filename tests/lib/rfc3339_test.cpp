/*
 * Checks the two halves of keeping a lockout as text: writing a time point as an RFC 3339 UTC
 * string, and working out from such a string how many whole seconds remain. Both work from the
 * fixed instant kBase and not the system clock, so the results are exact.
 */
#include "lib/rfc3339.h"

#include <gtest/gtest.h>

#include "lib/boot_state.h"

namespace {

using namespace corvinalis;
using namespace std::chrono;

// 2024-03-01T08:00:00Z
const system_clock::time_point kBase{sys_seconds(seconds(1709280000))};

// The fraction has 0, 3, 6 or 9 digits, the shortest of these that loses nothing: 250 ms is
// written .250 and not .25, and 1 microsecond takes six digits.
TEST(Rfc3339, FormatsUtcWithTheFewestFractionDigits) {
  struct Case {
    nanoseconds offset;
    const char* text;
  } cases[] = {
      {nanoseconds(0), "2024-03-01T08:00:00+00:00"},
      {milliseconds(250), "2024-03-01T08:00:00.250+00:00"},
      {microseconds(1), "2024-03-01T08:00:00.000001+00:00"},
      {nanoseconds(123456789), "2024-03-01T08:00:00.123456789+00:00"},
      {seconds(960), "2024-03-01T08:16:00+00:00"},
  };
  for (const auto& c : cases) {
    // The cast is explicit because the system clock's tick may be coarser than a nanosecond, and
    // such a conversion isn't implicit.
    EXPECT_EQ(format_rfc3339_utc(kBase + duration_cast<system_clock::duration>(c.offset)), c.text);
  }
  EXPECT_EQ(format_rfc3339_utc(system_clock::time_point(sys_days(year{1999} / 12 / 31))), "1999-12-31T00:00:00+00:00");
}

TEST(RemainingLockoutSeconds, TruncatesTowardZeroAndNeverNegative) {
  // A null value, a past time and text that can't be read all give 0. Offsets are applied first:
  // 10:00:30+02:00 is 08:00:30 UTC, 30 s ahead. The year 9999 is about 2.5e11 s away, which as
  // nanoseconds would not fit in 64 bits.
  struct Case {
    std::optional<std::string> blocked_until;
    std::int64_t expected;
  } cases[] = {
      {std::nullopt, 0},
      {"2024-03-01T08:00:00.400+00:00", 0},        // 0.4 s ahead
      {"2024-03-01T08:01:30.900+00:00", 90},       // 90.9 s ahead
      {"2024-03-01T08:00:04.900+00:00", 4},        // 4.9 s
      {"2024-03-01T07:59:59.500+00:00", 0},        // -0.5 s
      {"2024-03-01T07:59:58.800+00:00", 0},        // -1.2 s
      {"2024-03-01T10:00:30+02:00", 30},           // another offset
      {"2024-03-01T07:00:30-01:00", 30},
      {"2024-03-01t08:00:30z", 30},
      {"2024-03-01T08:00:30.123456789123+00:00", 30},  // digits past nanoseconds
      {"9999-12-31T23:59:59+00:00", 251693020799},   // far future: no overflow
      {"not a date", 0},
      {"2024-03-01T08:00:30", 0},                  // no offset
      {"2024-02-30T08:00:30+00:00", 0},            // no such day
      {"2024-03-01T24:00:30+00:00", 0},
      {"2024-03-01T08:00:30.+00:00", 0},
      {"2024-03-01T08:00:30+00:00 ", 0},
      {"", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(remaining_lockout_seconds(c.blocked_until, kBase), c.expected) << c.blocked_until.value_or("(null)");
  }
  // A clock between whole seconds: 10.5 s into a 30 s lockout leaves 19.
  EXPECT_EQ(remaining_lockout_seconds("2024-03-01T08:00:30+00:00", kBase + milliseconds(10500)), 19);
}

}  // namespace
