#include "shell/run.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "lib/runtime_security.h"
#include "shell/app_context.h"

namespace corvinalis {

void run() {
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
