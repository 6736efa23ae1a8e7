// The native Save and Open dialogs that the backup commands ask for a path.
// The desktop shell implements them; tests and the command driver script them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace corvinalis {

struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;  // without the dot, e.g. "cvbackup"
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // std::nullopt when the user cancelled. Both block until the dialog closes.
  virtual std::optional<std::filesystem::path> save_file(const std::string& default_name,
                                                         const FileFilter& filter) = 0;
  virtual std::optional<std::filesystem::path> open_file(const FileFilter& filter) = 0;
};

}  // namespace corvinalis
