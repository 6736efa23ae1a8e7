// Process start-up: registers the security state and the command handler, builds
// the application context on its own thread and hands the main thread to the shell.
#pragma once

#include <functional>

#include "common/result.h"
#include "shell/shell.h"

namespace corvinalis {

// Never returns; the process ends with the event loop's exit code or with 101.
[[noreturn]] void run();

namespace shell {

// The context thread: 8 MiB of stack, because the context's creation was
// measured against that budget rather than the main thread's default.
inline constexpr std::size_t kContextThreadStack = 8u * 1024u * 1024u;
inline constexpr const char* kContextThreadName = "gen-app-context";

// Runs make_context on a named thread with kContextThreadStack and waits for it.
// The error is the whole text for standard error: the thread could not be
// started, or make_context threw (its report, then the shell's fixed line).
Result<AppContext> build_context_on_thread(const std::function<AppContext()>& make_context);

}  // namespace shell
}  // namespace corvinalis
