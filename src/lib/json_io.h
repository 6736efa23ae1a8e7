// JSON reading and writing shared by the commands. Text from outside (the page's
// documents, backup files) is parsed iteratively with a depth bound, so no input
// can exhaust the stack; the writers walk values with an explicit stack too.
#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "common/result.h"

namespace corvinalis {

// Nesting of arrays and objects that parse_json accepts. The journal needs fewer
// than ten levels; the bound keeps every later walk over a parsed value cheap.
inline constexpr std::size_t kMaxJsonDepth = 256;

// Largest text parse_json reads. It keeps every length within RapidJSON's 32-bit
// sizes and leaves room for the base64 form of the largest document in a backup.
inline constexpr std::size_t kMaxJsonTextBytes = std::size_t{512} * 1024 * 1024;

// Shown when a value is nested deeper than kMaxJsonDepth or the text is too long.
inline constexpr const char* kJsonTooDeepMessage = "Struktur JSON terlalu dalam.";
inline constexpr const char* kJsonTooLargeMessage = "Data JSON terlalu besar.";

// One JSON value followed only by blanks, tabs and line breaks. Numbers keep
// their kind (unsigned 64-bit, signed 64-bit, double); a number outside the double
// range, NaN, invalid UTF-8 and trailing content are refused. The error is the
// reader's own message (e.g. "The document root must not be followed by other
// values.") or one of the two above.
Result<rapidjson::Document> parse_json(std::string_view text);

// How many members of `object` carry `key` (0 when it is not an object). The
// reader keeps repeated members, so formats that refuse them count.
std::size_t count_members(const rapidjson::Value& object, std::string_view key);

// The first member named `key`, or nullptr (also when `object` is no object).
const rapidjson::Value* find_member(const rapidjson::Value& object, std::string_view key);

// Compact text with the members of every object in ascending byte order of their
// keys (repeated keys keep their order). The stored journal is written this way.
std::string write_sorted_compact(const rapidjson::Value& value);

// Compact text, members in their given order.
std::string write_compact(const rapidjson::Value& value);

// Indented by two blanks, "key": value, no line break after the last brace.
std::string write_pretty(const rapidjson::Value& value);

}  // namespace corvinalis
