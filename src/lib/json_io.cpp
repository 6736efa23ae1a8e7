#include "lib/json_io.h"

#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace corvinalis {

// Placeholder: plain iterative parse, unsorted writer.
Result<rapidjson::Document> parse_json(std::string_view text) {
  rapidjson::Document doc;
  doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
  if (doc.HasParseError()) return make_error(rapidjson::GetParseError_En(doc.GetParseError()));
  return doc;
}

std::string write_compact(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

std::string write_sorted_compact(const rapidjson::Value& value) { return write_compact(value); }

}  // namespace corvinalis
