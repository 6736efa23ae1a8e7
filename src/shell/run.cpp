#include "shell/run.h"

#include <sys/prctl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "lib/runtime_security.h"
#include "shell/app_context.h"
#include "shell/shell.h"
#include "shell/startup_thread.h"

namespace corvinalis {

void run() {
  // The data key and the open journal live in this process's memory: keep them
  // out of core dumps and away from other processes of the same user (ptrace,
  // /proc/<pid>/mem), as careful vaults on Linux do. WebKit's helper processes
  // start from a fresh program image and are not affected, nor is WebDriver,
  // which reaches the window through a socket.
  ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);

  shell::AppBuilder builder;
  // Registered exactly once, so the shell cannot refuse it.
  builder.manage(std::make_unique<RuntimeSecurity>());
  builder.invoke_handler([](const shell::Invocation& call) {
    return invoke_handler_dispatch(call.app, call.state.get<RuntimeSecurity>(), call.command, call.args_json);
  });

  Result<shell::AppContext> context = shell::build_context_on_thread(&shell::generate_context);
  if (!context) {
    std::fprintf(stderr, "%s\n", context.error().c_str());
    std::fflush(stderr);
    std::exit(101);
  }
  builder.run(std::move(context.value()));
}

}  // namespace corvinalis
