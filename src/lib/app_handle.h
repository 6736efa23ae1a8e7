// What a command body may reach through the shell: the data directory, the
// native file dialogs and the clock.
#pragma once

#include <filesystem>

namespace corvinalis {

class Clock;
class FileDialogs;
class RuntimeSecurity;  // received by every command body beside the handle

struct AppHandle {
  std::filesystem::path data_dir;
  FileDialogs& dialogs;
  const Clock& clock;
};

}  // namespace corvinalis
