// The host's single entry for the page: selects one of the ten commands by name,
// gathers its arguments and answers the call exactly once.
#pragma once

#include <string>
#include <string_view>

#include "lib/app_handle.h"

namespace corvinalis {

class RuntimeSecurity;

struct CommandOutcome {
  enum class Kind {
    NotHandled,  // not one of the ten names; the shell rejects it with its own message
    Resolved,    // payload: the answer as compact JSON text
    Rejected,    // payload: the plain message for the page
  };
  Kind kind = Kind::NotHandled;
  std::string payload;
};

// args_json: the JSON text of the call's argument object. Never throws.
CommandOutcome invoke_handler_dispatch(const AppHandle& app, RuntimeSecurity& security,
                                       std::string_view command, std::string_view args_json) noexcept;

}  // namespace corvinalis
