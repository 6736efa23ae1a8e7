// The boot state reported to the page: whether a PIN must be created, the
// journal is locked (with any lockout left), or it is open.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "common/result.h"
#include "lib/app_handle.h"

namespace corvinalis {

// Answered by every command that needs the PIN record when there is none.
inline constexpr const char* kMissingAuthMessage = "PIN lokal belum dibuat.";
inline Error missing_auth_error() { return make_error(kMissingAuthMessage); }

enum class BootStatus { NeedsPinSetup, Locked, Unlocked };

const char* boot_status_name(BootStatus status) noexcept;

struct BootState {
  BootStatus state = BootStatus::Locked;
  std::int64_t retry_after_seconds = 0;
};

// {"state":...,"retryAfterSeconds":...}, in that order.
std::string boot_state_json(const BootState& state);

// Whole seconds (truncated toward zero) until `blocked_until`, never negative;
// 0 when it is absent or not an RFC 3339 date-time.
std::int64_t remaining_lockout_seconds(const std::optional<std::string>& blocked_until,
                                       std::chrono::system_clock::time_point now);

Result<BootState> build_boot_state(const AppHandle& app, RuntimeSecurity& security);

}  // namespace corvinalis
