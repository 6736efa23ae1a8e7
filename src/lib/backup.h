// Encrypted backup files: the two commands that write and restore them.
#pragma once

#include <string>

#include "lib/command_handler.h"
#include "lib/result.h"

namespace corvinalis {

// The path of the written file, or "" when the user cancelled the Save dialog.
Result<std::string> backup_app_data(const AppHandle& app, RuntimeSecurity& security);

// The restored journal as compact JSON text, or "null" when the user cancelled
// the Open dialog.
Result<std::string> restore_app_data(const AppHandle& app, RuntimeSecurity& security,
                                     const std::string& recovery_key);

}  // namespace corvinalis
