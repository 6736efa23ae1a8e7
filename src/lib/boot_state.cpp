#include "lib/boot_state.h"

#include "lib/clock.h"
#include "lib/database.h"
#include "lib/rfc3339.h"
#include "lib/runtime_security.h"

namespace corvinalis {

const char* boot_status_name(BootStatus status) noexcept {
  switch (status) {
    case BootStatus::NeedsPinSetup: return "NEEDS_PIN_SETUP";
    case BootStatus::Locked: return "LOCKED";
    case BootStatus::Unlocked: return "UNLOCKED";
  }
  return "LOCKED";
}

std::string boot_state_json(const BootState& state) {
  return std::string("{\"state\":\"") + boot_status_name(state.state) +
         "\",\"retryAfterSeconds\":" + std::to_string(state.retry_after_seconds) + "}";
}

std::int64_t remaining_lockout_seconds(const std::optional<std::string>& blocked_until,
                                       std::chrono::system_clock::time_point now) {
  if (!blocked_until) return 0;
  const auto until = parse_rfc3339(*blocked_until);
  if (!until) return 0;
  // until - now = whole + fraction with the fraction in [0, 1 s); truncated
  // toward zero this is positive only when `whole` is.
  const UtcInstant from = to_instant(now);
  std::int64_t whole = (until->seconds - from.seconds).count();
  if (until->subsecond < from.subsecond) --whole;
  return whole > 0 ? whole : 0;
}

Result<BootState> build_boot_state(const AppHandle& app, RuntimeSecurity& security) {
  // Only the presence check runs under the lock; the database work follows.
  ASSIGN_OR_RETURN(auto present, data_key_present(security));

  ASSIGN_OR_RETURN(auto db, open_database(app));
  ASSIGN_OR_RETURN(auto record, load_auth_record(db));

  if (present) return BootState{BootStatus::Unlocked, 0};
  if (record) {
    return BootState{BootStatus::Locked, remaining_lockout_seconds(record->blocked_until, app.clock.now())};
  }
  return BootState{BootStatus::NeedsPinSetup, 0};
}

}  // namespace corvinalis
