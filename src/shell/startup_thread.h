// The start-up thread on which the application context is built, while the main
// thread waits for it.
#pragma once

#include <cstddef>
#include <functional>

#include "common/result.h"
#include "shell/shell.h"

namespace corvinalis::shell {

// The context thread: 8 MiB of stack, because the context's creation was
// measured against that budget rather than the main thread's default.
inline constexpr std::size_t kContextThreadStack = 8u * 1024u * 1024u;
inline constexpr const char* kContextThreadName = "gen-app-context";

// Runs make_context on a named thread with kContextThreadStack and waits for it.
// The error is the whole text for standard error: the thread could not be
// started, or make_context threw (its report, then the shell's fixed line).
Result<AppContext> build_context_on_thread(const std::function<AppContext()>& make_context);

}  // namespace corvinalis::shell
