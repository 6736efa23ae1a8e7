/*
 * Runs the event loop with the stored handler and state, then ends the process with the loop's
 * result as exit code.
 */
#include <cstdio>
#include <cstdlib>
#include <string>

#include "shell/shell.h"

namespace corvinalis::shell {

AppBuilder& AppBuilder::invoke_handler(CommandHandler handler) {
  handler_ = std::move(handler);
  return *this;
}

void AppBuilder::run(AppContext context) {
  // Copied first, because the next line moves the context away and the failure message still needs
  // the name.
  const std::string product = context.product_name;
  Result<int> ended = run_event_loop(std::move(context), std::move(handler_), state_);
  if (!ended) {
    std::fprintf(stderr, "error while running %s: %s\n", product.c_str(), ended.error().c_str());
    std::fflush(stderr);
    std::exit(101);
  }
  std::fflush(stdout);
  std::exit(ended.value());
}

}  // namespace corvinalis::shell
