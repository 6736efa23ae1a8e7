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

// Creates `dir` with its missing parents; `dir` itself gets mode 0700, and an
// existing one is narrowed to it. The file system's text on failure.
Status ensure_private_dir(const std::filesystem::path& dir);

}  // namespace corvinalis
