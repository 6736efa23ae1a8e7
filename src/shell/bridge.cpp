/*
 * Turns one command call into an outcome for the page, with exceptions and unhandled commands
 * ending as rejections.
 */
#include <exception>
#include <string>

#include "shell/shell.h"

namespace corvinalis::shell {

std::string not_found_message(std::string_view command) {
  std::string message = "Command ";
  message.append(command);
  message.append(" not found");
  return message;
}

CommandOutcome answer_call(const CommandHandler& handler, const Invocation& call) noexcept {
  try {
    CommandOutcome outcome = handler ? handler(call) : CommandOutcome{};
    if (outcome.kind == CommandOutcome::Kind::NotHandled) {
      return CommandOutcome{CommandOutcome::Kind::Rejected, not_found_message(call.command)};
    }
    return outcome;
  } catch (const std::exception& error) {
    // Copying the message allocates and may throw again, which would end the process if it left
    // this noexcept function.
    try {
      return CommandOutcome{CommandOutcome::Kind::Rejected, error.what()};
    } catch (...) {
    }
  } catch (...) {
  }
  // Reached when something other than a std::exception was thrown, or its message could not be
  // copied.
  CommandOutcome fallback;
  fallback.kind = CommandOutcome::Kind::Rejected;
  return fallback;
}

}  // namespace corvinalis::shell
