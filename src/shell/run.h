// Process start-up: registers the security state and the command handler, builds
// the application context on its own thread and hands the main thread to the shell.
#pragma once

namespace corvinalis {

// Never returns; the process ends with the event loop's exit code or with 101.
[[noreturn]] void run();

}  // namespace corvinalis
