#include "lib/json_io.h"

#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <new>
#include <vector>

#include "lib/utf8.h"

namespace corvinalis {
namespace {

using rapidjson::SizeType;
using rapidjson::Value;

// Numbers arrive as their text and are converted here (convert_number): RapidJSON
// 1.1's own conversion turns "1.8e308" into NaN and "0e300" into a tiny negative
// number. Encoding validation: JSON text is UTF-8, and the answers go back to the page.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag |
                                 rapidjson::kParseValidateEncodingFlag;

// RapidJSON's text for it, which the reader also gives for exponents past 308.
constexpr const char* kNumberTooBigMessage = "Number too big to be stored in double.";

// Decimal exponent of the leading non-zero digit of a number whose conversion
// left the double range: at least 0 for an overflow, negative for an underflow.
long long leading_exponent(std::string_view number) {
  const std::size_t e = std::min(number.find_first_of("eE"), number.size());
  const std::string_view mantissa = number.substr(0, e);
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t leading = mantissa.find_first_of("123456789");
  if (leading == std::string_view::npos) return -1;  // zero is never out of range
  long long magnitude = leading < point ? static_cast<long long>(point - leading) - 1
                                        : -static_cast<long long>(leading - point);
  long long exponent = 0;
  for (char c : number.substr(std::min(e + 1, number.size()))) {
    if (c >= '0' && c <= '9' && exponent < 1000000000) exponent = exponent * 10 + (c - '0');
  }
  const bool negative_exponent = e + 1 < number.size() && number[e + 1] == '-';
  return magnitude + (negative_exponent ? -exponent : exponent);
}

// Number kinds of the journal: a whole number without sign, fraction or exponent
// is unsigned 64-bit, a negative one signed 64-bit, every other number a double.
template <class Target>
bool convert_number(std::string_view number, Target& target, bool& too_big) {
  const char* first = number.data();
  const char* last = first + number.size();
  if (number.find_first_of(".eE") == std::string_view::npos) {
    if (number.front() != '-') {
      std::uint64_t u = 0;
      if (auto [end, ec] = std::from_chars(first, last, u); ec == std::errc() && end == last) return target.Uint64(u);
    } else {
      // "-0" stays a signed zero (a double): it is written with a sign, so it is
      // no unsigned integer.
      std::int64_t i = 0;
      if (auto [end, ec] = std::from_chars(first, last, i); ec == std::errc() && end == last && i != 0) {
        return target.Int64(i);
      }
    }
  }
  double d = 0;
  const auto [end, ec] = std::from_chars(first, last, d);
  if (ec == std::errc::result_out_of_range && end == last) {
    if (leading_exponent(number) >= 0) {
      too_big = true;
      return false;
    }
    d = number.front() == '-' ? -0.0 : 0.0;  // below the smallest subnormal
  } else if (ec != std::errc() || end != last || !std::isfinite(d)) {
    too_big = true;
    return false;
  }
  return target.Double(d);
}

// Forwards the reader's events to the document and stops it once the nesting
// passes kMaxJsonDepth, before the document grows deeper.
class DepthLimitedHandler {
 public:
  explicit DepthLimitedHandler(rapidjson::Document& target) : target_(target) {}

  bool Null() { return target_.Null(); }
  bool Bool(bool b) { return target_.Bool(b); }
  bool Int(int i) { return target_.Int(i); }
  bool Uint(unsigned u) { return target_.Uint(u); }
  bool Int64(int64_t i) { return target_.Int64(i); }
  bool Uint64(uint64_t u) { return target_.Uint64(u); }
  bool Double(double d) { return target_.Double(d); }
  bool RawNumber(const char* str, SizeType length, bool) {
    return convert_number(std::string_view(str, length), target_, number_too_big_);
  }
  // The reader validates the raw bytes but turns an escaped lone surrogate
  // ("\udc00") into ill-formed UTF-8, which would be stored and then refused
  // by the next load: refuse it here instead.
  bool String(const char* str, SizeType length, bool copy) {
    return well_formed(str, length) && target_.String(str, length, copy);
  }
  bool Key(const char* str, SizeType length, bool copy) {
    return well_formed(str, length) && target_.Key(str, length, copy);
  }
  bool StartObject() { return enter() && target_.StartObject(); }
  bool EndObject(SizeType members) {
    --depth_;
    return target_.EndObject(members);
  }
  bool StartArray() { return enter() && target_.StartArray(); }
  bool EndArray(SizeType elements) {
    --depth_;
    return target_.EndArray(elements);
  }

  bool too_deep() const { return too_deep_; }
  bool number_too_big() const { return number_too_big_; }
  bool lone_surrogate() const { return lone_surrogate_; }

 private:
  bool well_formed(const char* str, SizeType length) {
    if (is_valid_utf8(std::string_view(str, length))) return true;
    lone_surrogate_ = true;
    return false;
  }

  bool enter() {
    if (depth_ == kMaxJsonDepth) {
      too_deep_ = true;
      return false;
    }
    ++depth_;
    return true;
  }

  rapidjson::Document& target_;
  std::size_t depth_ = 0;
  bool too_deep_ = false;
  bool number_too_big_ = false;
  bool lone_surrogate_ = false;
};

// Document::Populate hands the document to this generator as the SAX target and
// moves the finished root out of its stack.
struct BoundedParse {
  std::string_view text;
  rapidjson::ParseResult result;
  bool too_deep = false;
  bool number_too_big = false;
  bool lone_surrogate = false;

  bool operator()(rapidjson::Document& document) {
    rapidjson::MemoryStream bytes(text.data(), text.size());
    rapidjson::Reader reader;
    DepthLimitedHandler handler(document);
    result = reader.Parse<kParseFlags>(bytes, handler);
    too_deep = handler.too_deep();
    number_too_big = handler.number_too_big();
    lone_surrogate = handler.lone_surrogate();
    return !result.IsError();
  }
};

std::string_view key_of(const Value::Member& member) {
  return {member.name.GetString(), member.name.GetStringLength()};
}

// Writes `root` through a RapidJSON writer without recursion: one frame per open
// array or object, so the depth of the value costs heap, not stack.
template <class JsonWriter>
void write_value(const Value& root, JsonWriter& writer, bool sorted) {
  struct Frame {
    const Value* container;
    std::vector<const Value::Member*> members;  // objects only, in writing order
    SizeType next = 0;
  };
  std::vector<Frame> open;

  auto emit = [&](const Value& value) {
    switch (value.GetType()) {
      case rapidjson::kNullType:
        writer.Null();
        break;
      case rapidjson::kFalseType:
      case rapidjson::kTrueType:
        writer.Bool(value.GetBool());
        break;
      case rapidjson::kNumberType:
        if (value.IsUint64()) {
          writer.Uint64(value.GetUint64());
        } else if (value.IsInt64()) {
          writer.Int64(value.GetInt64());
        } else if (std::isfinite(value.GetDouble())) {
          writer.Double(value.GetDouble());
        } else {
          writer.Null();  // JSON has no NaN or infinity; the page writes them as null too
        }
        break;
      case rapidjson::kStringType:
        writer.String(value.GetString(), value.GetStringLength());
        break;
      case rapidjson::kArrayType:
        writer.StartArray();
        open.push_back(Frame{&value, {}, 0});
        break;
      case rapidjson::kObjectType: {
        writer.StartObject();
        Frame frame{&value, {}, 0};
        frame.members.reserve(value.MemberCount());
        for (auto it = value.MemberBegin(); it != value.MemberEnd(); ++it) frame.members.push_back(&*it);
        if (sorted) {
          std::stable_sort(frame.members.begin(), frame.members.end(),
                           [](const Value::Member* a, const Value::Member* b) { return key_of(*a) < key_of(*b); });
        }
        open.push_back(std::move(frame));
        break;
      }
    }
  };

  emit(root);
  while (!open.empty()) {
    Frame& top = open.back();
    if (top.container->IsArray()) {
      if (top.next < top.container->Size()) {
        emit((*top.container)[top.next++]);  // may grow `open`: `top` is not used after it
      } else {
        writer.EndArray(top.container->Size());
        open.pop_back();
      }
    } else if (top.next < top.members.size()) {
      const Value::Member& member = *top.members[top.next++];
      writer.Key(member.name.GetString(), member.name.GetStringLength());
      emit(member.value);
    } else {
      writer.EndObject(static_cast<SizeType>(top.members.size()));
      open.pop_back();
    }
  }
}

}  // namespace

Result<rapidjson::Document> parse_json(std::string_view text) {
  if (text.size() > kMaxJsonTextBytes) return make_error(kJsonTooLargeMessage);
  try {
    rapidjson::Document document;
    BoundedParse parse{text, {}, false, false, false};
    document.Populate(parse);
    if (parse.too_deep) return make_error(kJsonTooDeepMessage);
    if (parse.number_too_big) return make_error(kNumberTooBigMessage);
    if (parse.lone_surrogate) {
      return make_error(rapidjson::GetParseError_En(rapidjson::kParseErrorStringUnicodeSurrogateInvalid));
    }
    if (parse.result.IsError()) return make_error(rapidjson::GetParseError_En(parse.result.Code()));
    return document;
  } catch (const std::bad_alloc&) {
    return make_error(kJsonTooLargeMessage);
  }
}

std::size_t count_members(const Value& object, std::string_view key) {
  if (!object.IsObject()) return 0;
  return static_cast<std::size_t>(std::count_if(object.MemberBegin(), object.MemberEnd(),
                                                [key](const Value::Member& m) { return key_of(m) == key; }));
}

const Value* find_member(const Value& object, std::string_view key) {
  if (!object.IsObject()) return nullptr;
  for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
    if (key_of(*it) == key) return &it->value;
  }
  return nullptr;
}

std::string write_sorted_compact(const Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  write_value(value, writer, true);
  return std::string(buffer.GetString(), buffer.GetSize());
}

std::string write_compact(const Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  write_value(value, writer, false);
  return std::string(buffer.GetString(), buffer.GetSize());
}

std::string write_pretty(const Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
  writer.SetIndent(' ', 2);
  write_value(value, writer, false);
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace corvinalis
