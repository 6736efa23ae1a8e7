// The encrypted journal store: the whole document in and out of the single
// encrypted_state row.
#pragma once

#include <rapidjson/document.h>

#include <string>

#include "lib/command_handler.h"
#include "lib/result.h"

namespace corvinalis {

// The stored document as compact JSON text, members in their stored order.
Result<std::string> load_app_data(const AppHandle& app, RuntimeSecurity& security);

// Checks `data`, then seals its sorted compact text under the held data key
// and replaces the stored row.
Status save_app_data(const AppHandle& app, RuntimeSecurity& security, const rapidjson::Value& data);

}  // namespace corvinalis
