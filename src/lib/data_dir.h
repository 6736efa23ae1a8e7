// The per-user application data directory: $XDG_DATA_HOME (else ~/.local/share)
// joined with the application identifier.
#pragma once

#include <filesystem>

#include "common/result.h"

namespace corvinalis {

// Where the directory is; does not create it.
Result<std::filesystem::path> app_data_dir();

// Creates the directory (mode 0700: it holds the wrapped keys) when missing.
Result<std::filesystem::path> ensure_app_data_dir();

// Creates `dir` and its missing parents with mode 0700, whatever the umask; an
// existing `dir` is narrowed to it (existing parents are left as they are). The
// file system's text on failure.
Status ensure_private_dir(const std::filesystem::path& dir);

}  // namespace corvinalis
