#include "lib/json_io.h"

#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <malloc.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <numeric>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "lib/utf8.h"
#include "security/secret.h"

namespace corvinalis {
namespace {

using rapidjson::SizeType;
using Value = JsonValue;
using Reader = rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, JsonHeap>;
using StringBuffer = rapidjson::GenericStringBuffer<rapidjson::UTF8<>, JsonHeap>;

// Numbers arrive as their text and are converted here (convert_number): RapidJSON
// 1.1's own conversion turns "1.8e308" into NaN and "0e300" into a tiny negative
// number. The encoding is checked once over the whole text before the parse
// (JSON text is UTF-8, and the answers go back to the page); only a text that
// fails it is parsed again with the reader's own check, for its message.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
constexpr unsigned kCheckedParseFlags = kParseFlags | rapidjson::kParseValidateEncodingFlag;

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
  explicit DepthLimitedHandler(JsonDocument& target) : target_(target) {}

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
  // The raw bytes are valid UTF-8, but the reader turns an escaped lone surrogate
  // ("\udc00") into ill-formed UTF-8 (ED A0..BF), which would be stored and then
  // refused by the next load: refuse it here instead.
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
    if (std::memchr(str, 0xED, length) == nullptr || is_valid_utf8(std::string_view(str, length))) return true;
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

  JsonDocument& target_;
  std::size_t depth_ = 0;
  bool too_deep_ = false;
  bool number_too_big_ = false;
  bool lone_surrogate_ = false;
};

// Document::Populate hands the document to this generator as the SAX target and
// moves the finished root out of its stack.
template <unsigned Flags>
struct BoundedParse {
  std::string_view text;
  rapidjson::ParseResult result;
  bool too_deep = false;
  bool number_too_big = false;
  bool lone_surrogate = false;

  bool operator()(JsonDocument& document) {
    rapidjson::MemoryStream bytes(text.data(), text.size());
    Reader reader;
    DepthLimitedHandler handler(document);
    result = reader.template Parse<Flags>(bytes, handler);
    too_deep = handler.too_deep();
    number_too_big = handler.number_too_big();
    lone_surrogate = handler.lone_surrogate();
    return !result.IsError();
  }
};

std::string_view key_of(const Value::Member& member) {
  return {member.name.GetString(), member.name.GetStringLength()};
}

// The members of objects in ascending byte order of their keys (a stable sort:
// repeated keys keep their order). Objects of one shape, the same keys in the
// same order, share one order found by one sort: every trade of a journal has
// the keys of every other.
class MemberOrder {
 public:
  struct Order {
    std::vector<std::string_view> keys;  // in the object's order; point into the value being walked
    std::vector<SizeType> members;       // indices into the object's members, in key order
    bool repeats_a_key = false;
  };

  // Shared: a later object of the same member count and other keys replaces the
  // cached order while a writer may still be using this one.
  std::shared_ptr<const Order> of(const Value& object) {
    std::shared_ptr<const Order>& cached = last_by_count_[object.MemberCount()];
    if (cached == nullptr || !same_keys(*cached, object)) cached = sort(object);
    return cached;
  }

 private:
  static bool same_keys(const Order& order, const Value& object) {
    const SizeType count = object.MemberCount();
    for (SizeType i = 0; i < count; ++i) {
      if (key_of(object.MemberBegin()[i]) != order.keys[i]) return false;
    }
    return true;
  }

  static std::shared_ptr<const Order> sort(const Value& object) {
    auto order = std::make_shared<Order>();
    const SizeType count = object.MemberCount();
    order->keys.reserve(count);
    for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) order->keys.push_back(key_of(*it));
    order->members.resize(count);
    std::iota(order->members.begin(), order->members.end(), SizeType{0});
    const auto& keys = order->keys;
    std::stable_sort(order->members.begin(), order->members.end(),
                     [&keys](SizeType a, SizeType b) { return keys[a] < keys[b]; });
    for (SizeType i = 1; i < count; ++i) {
      if (keys[order->members[i - 1]] == keys[order->members[i]]) order->repeats_a_key = true;
    }
    return order;
  }

  std::unordered_map<SizeType, std::shared_ptr<const Order>> last_by_count_;
};

// Whether some object inside `root` names a member twice; walked without recursion.
bool repeats_a_member(const Value& root) {
  MemberOrder order;
  std::vector<const Value*> pending{&root};
  while (!pending.empty()) {
    const Value* value = pending.back();
    pending.pop_back();
    if (value->IsObject()) {
      if (order.of(*value)->repeats_a_key) return true;
      for (auto it = value->MemberBegin(); it != value->MemberEnd(); ++it) {
        if (it->value.IsObject() || it->value.IsArray()) pending.push_back(&it->value);
      }
    } else if (value->IsArray()) {
      for (const Value& element : value->GetArray()) {
        if (element.IsObject() || element.IsArray()) pending.push_back(&element);
      }
    }
  }
  return false;
}

// Writes `root` through a RapidJSON writer without recursion: one frame per open
// array or object, so the depth of the value costs heap, not stack.
template <class JsonWriter>
void write_value(const Value& root, JsonWriter& writer, bool sorted) {
  struct Frame {
    const Value* container;
    std::shared_ptr<const MemberOrder::Order> order;  // sorted objects only
    SizeType next = 0;
  };
  std::vector<Frame> open;
  MemberOrder member_order;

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
        open.push_back(Frame{&value, nullptr, 0});
        break;
      case rapidjson::kObjectType:
        writer.StartObject();
        open.push_back(Frame{&value, sorted ? member_order.of(value) : nullptr, 0});
        break;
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
    } else if (top.next < top.container->MemberCount()) {
      const SizeType index = top.order != nullptr ? top.order->members[top.next] : top.next;
      ++top.next;
      const Value::Member& member = top.container->MemberBegin()[index];
      writer.Key(member.name.GetString(), member.name.GetStringLength());
      emit(member.value);
    } else {
      writer.EndObject(top.container->MemberCount());
      open.pop_back();
    }
  }
}

template <unsigned Flags>
Result<JsonDocument> parse_with(std::string_view text) {
  JsonDocument document;
  BoundedParse<Flags> parse{text, {}, false, false, false};
  document.Populate(parse);
  if (parse.too_deep) return make_error(kJsonTooDeepMessage);
  if (parse.number_too_big) return make_error(kNumberTooBigMessage);
  if (parse.lone_surrogate) {
    return make_error(rapidjson::GetParseError_En(rapidjson::kParseErrorStringUnicodeSurrogateInvalid));
  }
  if (parse.result.IsError()) return make_error(rapidjson::GetParseError_En(parse.result.Code()));
  return document;
}

// The reader's message for a text that is not valid UTF-8 or holds a NUL byte.
// The reader takes a NUL for the end of the text, so it is asked about the text
// before the first one: what follows a complete value there is content after it.
Error describe_invalid_text(std::string_view text) {
  const std::string_view before_nul = text.substr(0, text.find('\0'));
  auto parsed = parse_with<kCheckedParseFlags>(before_nul);
  if (!parsed) return std::move(parsed).failure();
  return make_error(rapidjson::GetParseError_En(rapidjson::kParseErrorDocumentRootNotSingular));
}

using CompactWriter = rapidjson::Writer<StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, JsonHeap>;
using PrettyWriter = rapidjson::PrettyWriter<StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, JsonHeap>;

template <class JsonWriter>
std::string write_text(const Value& value, bool sorted) {
  StringBuffer buffer;
  JsonWriter writer(buffer);
  if constexpr (std::is_same_v<JsonWriter, PrettyWriter>) writer.SetIndent(' ', 2);
  write_value(value, writer, sorted);
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

void* JsonHeap::Malloc(std::size_t size) {
  if (size == 0) return nullptr;
  void* block = std::malloc(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void* JsonHeap::Realloc(void* original, std::size_t original_size, std::size_t new_size) {
  if (new_size == 0) {
    Free(original);
    return nullptr;
  }
  // A new block and a wiped old one, so no copy is left behind unwiped.
  void* block = Malloc(new_size);
  if (original != nullptr) std::memcpy(block, original, std::min(original_size, new_size));
  Free(original);
  return block;
}

void JsonHeap::Free(void* block) noexcept {
  if (block == nullptr) return;
  security::wipe_memory(block, ::malloc_usable_size(block));
  std::free(block);
}

Result<JsonDocument> parse_json(std::string_view text) {
  if (text.size() > kMaxJsonTextBytes) return make_error(kJsonTooLargeMessage);
  try {
    if (!is_valid_utf8_without_nul(text)) return describe_invalid_text(text);
    ASSIGN_OR_RETURN(auto document, parse_with<kParseFlags>(text));
    if (repeats_a_member(document)) return make_error(kJsonDuplicateMemberMessage);
    return document;
  } catch (const std::bad_alloc&) {
    return make_error(kJsonTooLargeMessage);
  }
}

const Value* find_member(const Value& object, std::string_view key) {
  if (!object.IsObject()) return nullptr;
  for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
    if (key_of(*it) == key) return &it->value;
  }
  return nullptr;
}

std::string write_sorted_compact(const Value& value) { return write_text<CompactWriter>(value, true); }

std::string write_compact(const Value& value) { return write_text<CompactWriter>(value, false); }

std::string write_pretty(const Value& value) { return write_text<PrettyWriter>(value, false); }

}  // namespace corvinalis
