// One running instance per data directory: two windows on one journal would
// each save their whole document, and the one saved first would lose its changes.
#pragma once

#include <filesystem>

#include "common/result.h"

namespace corvinalis::shell {

inline constexpr const char* kInstanceLockFile = "corvinalis.lock";
inline constexpr const char* kAlreadyRunningMessage = "Corvinalis sudah berjalan di jendela lain.";

// Takes the lock on kInstanceLockFile in `data_dir` (created when missing) and
// holds it until the process ends. True when this process now holds it, false
// when another instance does; the file system's text when it cannot be taken.
Result<bool> hold_instance_lock(const std::filesystem::path& data_dir);

}  // namespace corvinalis::shell
