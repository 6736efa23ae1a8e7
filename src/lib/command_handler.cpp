#include "lib/command_handler.h"

namespace corvinalis {

// Placeholder until the vault commands are in: every call is unknown.
CommandOutcome invoke_handler_dispatch(const AppHandle&, RuntimeSecurity&, std::string_view,
                                       std::string_view) noexcept {
  return CommandOutcome{};
}

}  // namespace corvinalis
