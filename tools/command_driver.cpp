// Runs page commands from standard input without a window, one JSON call per
// line: {"cmd": "unlock_app", "args": {"pin": "12345678"}, "dialog": "/path"}.
// "dialog" is the path the next Save or Open dialog answers (null or absent:
// the user cancels). Prints one line per call: {"ok": <answer>} or
// {"err": "<message>"}. One security state for the whole run; the data
// directory is the app's ($XDG_DATA_HOME, else ~/.local/share).
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <iostream>
#include <optional>
#include <string>

#include "lib/clock.h"
#include "lib/command_handler.h"
#include "lib/data_dir.h"
#include "lib/file_dialogs.h"
#include "lib/json_io.h"
#include "lib/runtime_security.h"

namespace {

using namespace corvinalis;

class ScriptedDialogs final : public FileDialogs {
 public:
  std::optional<std::filesystem::path> next;

  std::optional<std::filesystem::path> save_file(const std::string&, const FileFilter&) override {
    return std::exchange(next, std::nullopt);
  }
  std::optional<std::filesystem::path> open_file(const FileFilter&) override {
    return std::exchange(next, std::nullopt);
  }
};

void print_error(const std::string& message) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.String(message.data(), static_cast<rapidjson::SizeType>(message.size()));
  std::cout << "{\"err\": " << buffer.GetString() << "}" << std::endl;
}

}  // namespace

int main() {
  auto dir = app_data_dir();
  if (!dir) {
    std::cerr << dir.error() << '\n';
    return 1;
  }
  ScriptedDialogs dialogs;
  SystemClock clock;
  RuntimeSecurity security;
  const AppHandle app{dir.value(), dialogs, clock};

  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    auto call = parse_json(line);
    if (!call) {
      print_error("invalid call: " + call.error());
      continue;
    }
    const auto& doc = call.value();
    const JsonValue* cmd = find_member(doc, "cmd");
    if (cmd == nullptr || !cmd->IsString()) {
      print_error("invalid call: \"cmd\" must be a string");
      continue;
    }
    const std::string command(cmd->GetString(), cmd->GetStringLength());
    const JsonValue* args = find_member(doc, "args");
    const JsonValue* dialog = find_member(doc, "dialog");
    dialogs.next.reset();
    if (dialog != nullptr && dialog->IsString()) {
      dialogs.next = std::filesystem::path(std::string(dialog->GetString(), dialog->GetStringLength()));
    }

    const CommandOutcome outcome =
        invoke_handler_dispatch(app, security, command, args != nullptr ? write_compact(*args) : "{}");
    switch (outcome.kind) {
      case CommandOutcome::Kind::Resolved:
        std::cout << "{\"ok\": " << outcome.payload << "}" << std::endl;
        break;
      case CommandOutcome::Kind::Rejected:
        print_error(outcome.payload);
        break;
      case CommandOutcome::Kind::NotHandled:
        print_error("Command " + command + " not found");
        break;
    }
  }
  return 0;
}
