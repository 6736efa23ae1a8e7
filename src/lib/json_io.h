// JSON reading and writing shared by the commands. Text from outside (the page's
// documents, backup files) is parsed iteratively with a depth bound, so no input
// can exhaust the stack.
#pragma once

#include <rapidjson/document.h>

#include <string>
#include <string_view>

#include "lib/result.h"

namespace corvinalis {

// The reader's own message on failure (e.g. "The document root must not be
// followed by other values."). Numbers outside the double range are refused.
Result<rapidjson::Document> parse_json(std::string_view text);

// Compact text with the members of every object in ascending byte order of their keys.
std::string write_sorted_compact(const rapidjson::Value& value);

// Compact text, members in their given order.
std::string write_compact(const rapidjson::Value& value);

}  // namespace corvinalis
