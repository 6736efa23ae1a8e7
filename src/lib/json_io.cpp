#include "lib/json_io.h"

#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <malloc.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <new>
#include <numeric>
#include <type_traits>
#include <utility>
#include <unordered_map>
#include <vector>

#include "lib/utf8.h"
#include "security/secret.h"

namespace corvinalis {
namespace {

using rapidjson::SizeType;
using Value = JsonValue;
using DocumentBase = rapidjson::GenericDocument<rapidjson::UTF8<>, JsonAllocator, JsonHeap>;
using Reader = rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, JsonHeap>;
using StringBuffer = rapidjson::GenericStringBuffer<rapidjson::UTF8<>, JsonHeap>;

// Numbers arrive as their text and are converted here (convert_number): RapidJSON
// 1.1's own conversion turns "1.8e308" into NaN and "0e300" into a tiny negative
// number. The encoding is checked once over the whole text before the parse
// (JSON text is UTF-8, and the answers go back to the page); only a text that
// fails it is parsed again with the reader's own check, for its message.
constexpr unsigned kCheckedParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag |
                                        rapidjson::kParseValidateEncodingFlag;
// The text was checked: parsed in place in a copy, and its strings left there.
constexpr unsigned kInPlaceParseFlags =
    rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseInsituFlag;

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

// Key equality without a call into memcmp: keys are a few bytes long, and the
// lookups and shape checks compare hundreds of thousands of them per journal.
inline bool same_key(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  const char* x = a.data();
  const char* y = b.data();
  std::size_t n = a.size();
  for (; n >= 8; n -= 8, x += 8, y += 8) {
    std::uint64_t u;
    std::uint64_t v;
    std::memcpy(&u, x, 8);
    std::memcpy(&v, y, 8);
    if (u != v) return false;
  }
  for (; n > 0; --n, ++x, ++y) {
    if (*x != *y) return false;
  }
  return true;
}

// Finds an object that names a member twice while the text is read. The keys
// of the open objects are kept; an object with the keys of the last one closed
// with as many members needs no sort (every trade has the keys of every other).
class RepeatedNames {
 public:
  void open() { starts_.push_back(keys_.size()); }
  void key(std::string_view key) { keys_.push_back(key); }
  // False when the object just closed names a member twice.
  bool close() {
    const std::size_t start = starts_.back();
    starts_.pop_back();
    const bool distinct = distinct_keys(start);
    keys_.resize(start);
    return distinct;
  }

 private:
  bool distinct_keys(std::size_t start) {
    const std::size_t count = keys_.size() - start;
    if (count < 2) return true;
    const auto first = keys_.begin() + static_cast<std::ptrdiff_t>(start);
    std::vector<std::string_view>& shape = last_shape_by_count_[count];
    if (shape.size() == count && std::equal(first, keys_.end(), shape.begin(), same_key)) return true;
    sorted_.assign(first, keys_.end());
    std::sort(sorted_.begin(), sorted_.end());
    if (std::adjacent_find(sorted_.begin(), sorted_.end()) != sorted_.end()) return false;
    shape.assign(first, keys_.end());
    return true;
  }

  std::vector<std::string_view> keys_;  // point into the text, which is parsed in place
  std::vector<std::size_t> starts_;
  std::unordered_map<std::size_t, std::vector<std::string_view>> last_shape_by_count_;
  std::vector<std::string_view> sorted_;
};

// Forwards the reader's events to the document and stops it once the nesting
// passes kMaxJsonDepth, before the document grows deeper, or an object names a
// member twice (only where the strings stay in the text: `in_place`).
class DepthLimitedHandler {
 public:
  // `escapes`: whether the text holds a backslash-u escape, the only way to a lone surrogate.
  DepthLimitedHandler(DocumentBase& target, bool escapes, bool in_place)
      : target_(target), escapes_(escapes), in_place_(in_place) {}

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
    if (in_place_) names_.key(std::string_view(str, length));
    return well_formed(str, length) && target_.Key(str, length, copy);
  }
  bool StartObject() {
    if (in_place_) names_.open();
    return enter() && target_.StartObject();
  }
  bool EndObject(SizeType members) {
    --depth_;
    if (in_place_ && !names_.close()) {
      repeated_name_ = true;
      return false;
    }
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
  bool repeated_name() const { return repeated_name_; }

 private:
  bool well_formed(const char* str, SizeType length) {
    if (!escapes_ || std::memchr(str, 0xED, length) == nullptr || is_valid_utf8(std::string_view(str, length))) {
      return true;
    }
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

  DocumentBase& target_;
  bool escapes_;
  bool in_place_;
  RepeatedNames names_;
  std::size_t depth_ = 0;
  bool too_deep_ = false;
  bool number_too_big_ = false;
  bool lone_surrogate_ = false;
  bool repeated_name_ = false;
};

// Document::Populate hands the document to this generator as the SAX target and
// moves the finished root out of its stack.
// In place: `source` is the text with a NUL after it, and the strings stay in it.
// Otherwise `source` is null and `text` is read through a bounded stream.
template <unsigned Flags>
struct BoundedParse {
  std::string_view text;
  char* source = nullptr;
  rapidjson::ParseResult result;
  bool too_deep = false;
  bool number_too_big = false;
  bool lone_surrogate = false;
  bool repeated_name = false;

  bool operator()(DocumentBase& document) {
    constexpr bool kInPlace = (Flags & rapidjson::kParseInsituFlag) != 0;
    Reader reader;
    DepthLimitedHandler handler(document, text.find("\\u") != std::string_view::npos, kInPlace);
    if constexpr (kInPlace) {
      rapidjson::InsituStringStream in_place(source);
      result = reader.template Parse<Flags>(in_place, handler);
    } else {
      rapidjson::MemoryStream bytes(text.data(), text.size());
      result = reader.template Parse<Flags>(bytes, handler);
    }
    too_deep = handler.too_deep();
    number_too_big = handler.number_too_big();
    lone_surrogate = handler.lone_surrogate();
    repeated_name = handler.repeated_name();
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
      if (!same_key(key_of(object.MemberBegin()[i]), order.keys[i])) return false;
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
    return order;
  }

  std::unordered_map<SizeType, std::shared_ptr<const Order>> last_by_count_;
};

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
Result<JsonDocument> parse_with(std::string_view text, char* source = nullptr) {
  JsonDocument document;
  BoundedParse<Flags> parse{text, source, {}, false, false, false, false};
  document.Populate(parse);
  if (parse.too_deep) return make_error(kJsonTooDeepMessage);
  if (parse.number_too_big) return make_error(kNumberTooBigMessage);
  if (parse.lone_surrogate) {
    return make_error(rapidjson::GetParseError_En(rapidjson::kParseErrorStringUnicodeSurrogateInvalid));
  }
  if (parse.repeated_name) return make_error(kJsonDuplicateMemberMessage);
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

// Compact text as RapidJSON's Writer writes it (the same number forms from the
// same conversions, the same escapes), without its per-character work: runs of
// bytes that need no escape are found eight at a time and copied whole.
template <class Out>
class BasicCompactWriter {
 public:
  explicit BasicCompactWriter(Out& out) : out_(out) {}

  void Null() { value_text("null", 4); }
  void Bool(bool b) { b ? value_text("true", 4) : value_text("false", 5); }
  void Uint64(std::uint64_t u) {
    char digits[24];
    value_text(digits, static_cast<std::size_t>(rapidjson::internal::u64toa(u, digits) - digits));
  }
  void Int64(std::int64_t i) {
    char digits[24];
    value_text(digits, static_cast<std::size_t>(rapidjson::internal::i64toa(i, digits) - digits));
  }
  void Double(double d) {
    char digits[32];
    value_text(digits, static_cast<std::size_t>(rapidjson::internal::dtoa(d, digits) - digits));
  }
  void String(const char* text, SizeType length) {
    before_value();
    quoted(text, length);
  }
  void Key(const char* text, SizeType length) {
    before_value();
    quoted(text, length);
    put(':');
    after_key_ = true;
  }
  void StartArray() { open('['); }
  void EndArray(SizeType) { close(']'); }
  void StartObject() { open('{'); }
  void EndObject(SizeType) { close('}'); }

 private:
  void put(char c) { put(&c, 1); }
  // Pieces are a few bytes long (a key, a number, a run of a short text): they
  // are copied here rather than through a call.
  [[gnu::always_inline]] void put(const char* text, std::size_t length) {
    char* to;
    if constexpr (std::is_same_v<Out, StringBuffer>) {
      to = out_.Push(length);
    } else {
      // A byte vector is written up to `used_` and sized ahead, doubling.
      if (used_ + length > out_.size()) out_.resize(std::max(out_.size() * 2, used_ + length));
      to = reinterpret_cast<char*>(out_.data()) + used_;
      used_ += length;
    }
    if (length <= 16) {
      for (std::size_t i = 0; i < length; ++i) to[i] = text[i];
    } else {
      std::memcpy(to, text, length);
    }
  }

 public:
  // A byte vector keeps exactly the text.
  void finish() {
    if constexpr (!std::is_same_v<Out, StringBuffer>) out_.resize(used_);
  }

 private:
  void before_value() {
    if (after_key_) {
      after_key_ = false;
    } else if (!first_in_level_.empty()) {
      if (first_in_level_.back()) {
        first_in_level_.back() = false;
      } else {
        put(',');
      }
    }
  }
  void value_text(const char* text, std::size_t length) {
    before_value();
    put(text, length);
  }
  void open(char bracket) {
    before_value();
    put(bracket);
    first_in_level_.push_back(true);
  }
  void close(char bracket) {
    first_in_level_.pop_back();
    put(bracket);
  }

  // Whether one of eight bytes is '"', '\\' or below 0x20.
  static bool needs_escape(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    const auto has_zero = [](std::uint64_t v) { return ((v - kOnes) & ~v & kHigh) != 0; };
    const bool below_space = ((word - kOnes * 0x20) & ~word & kHigh) != 0;
    return below_space || has_zero(word ^ (kOnes * '"')) || has_zero(word ^ (kOnes * '\\'));
  }

  void quoted(const char* text, std::size_t length) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    put('"');
    std::size_t run = 0;  // start of the bytes not yet written
    std::size_t i = 0;
    while (i < length) {
      if (i + 8 <= length) {
        std::uint64_t word;
        std::memcpy(&word, text + i, 8);
        if (!needs_escape(word)) {
          i += 8;
          continue;
        }
      }
      const auto c = static_cast<unsigned char>(text[i]);
      if (c >= 0x20 && c != '"' && c != '\\') {
        ++i;
        continue;
      }
      put(text + run, i - run);
      char escaped[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 15]};
      std::size_t size = 6;
      switch (c) {
        case '"': escaped[1] = '"', size = 2; break;
        case '\\': escaped[1] = '\\', size = 2; break;
        case '\b': escaped[1] = 'b', size = 2; break;
        case '\f': escaped[1] = 'f', size = 2; break;
        case '\n': escaped[1] = 'n', size = 2; break;
        case '\r': escaped[1] = 'r', size = 2; break;
        case '\t': escaped[1] = 't', size = 2; break;
        default: break;
      }
      put(escaped, size);
      run = ++i;
    }
    put(text + run, length - run);
    put('"');
  }

  Out& out_;
  std::size_t used_ = 0;
  std::vector<bool> first_in_level_;
  bool after_key_ = false;
};

using CompactWriter = BasicCompactWriter<StringBuffer>;

struct FreeSource {
  void operator()(char* text) const noexcept { JsonHeap::Free(text); }
};

using PrettyWriter = rapidjson::PrettyWriter<StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, JsonHeap>;

template <class JsonWriter>
std::string write_text(const Value& value, bool sorted, std::size_t expected_size = 0) {
  StringBuffer buffer;
  if (expected_size > 0) buffer.Reserve(expected_size);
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
  // A new block and a wiped old one, so no copy is left behind unwiped. The
  // large texts are written into a buffer reserved for them, so this is rare.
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

JsonDocument::JsonDocument(JsonDocument&& other) noexcept
    : GenericDocument(std::move(other)), source_(std::exchange(other.source_, nullptr)) {}

JsonDocument& JsonDocument::operator=(JsonDocument&& other) noexcept {
  if (this != &other) {
    GenericDocument::operator=(std::move(other));
    JsonHeap::Free(source_);
    source_ = std::exchange(other.source_, nullptr);
  }
  return *this;
}

JsonDocument::~JsonDocument() { JsonHeap::Free(source_); }

Result<JsonDocument> parse_json(std::string_view text) {
  if (text.size() > kMaxJsonTextBytes) return make_error(kJsonTooLargeMessage);
  try {
    if (!is_valid_utf8_without_nul(text)) return describe_invalid_text(text);
    // A copy parsed in place (its strings stay where they are), ending in NULs:
    // RapidJSON's SSE2 scans read 16 aligned bytes at a time, up to 15 past the
    // first NUL, which must still lie inside the block.
    constexpr std::size_t kTail = 16;
    std::unique_ptr<char, FreeSource> source(static_cast<char*>(JsonHeap().Malloc(text.size() + kTail)));
    std::memcpy(source.get(), text.data(), text.size());
    std::memset(source.get() + text.size(), 0, kTail);
    ASSIGN_OR_RETURN(auto document, parse_with<kInPlaceParseFlags>(text, source.get()));
    document.source_ = source.release();
    return document;
  } catch (const std::bad_alloc&) {
    return make_error(kJsonTooLargeMessage);
  }
}

const Value* find_member(const Value& object, std::string_view key) {
  if (!object.IsObject()) return nullptr;
  // Records of one shape keep a key at one place: where a key (by the address
  // of its text, mostly a literal of the checks) was found last is tried first,
  // so the checks of a journal read a few members of each trade, not all.
  struct LastPlace {
    const char* key = nullptr;
    SizeType index = 0;
  };
  thread_local std::array<LastPlace, 64> last_places{};
  LastPlace& last = last_places[(reinterpret_cast<std::uintptr_t>(key.data()) >> 3) % last_places.size()];
  const auto members = object.MemberBegin();
  const SizeType count = object.MemberCount();
  if (last.key == key.data() && last.index < count && same_key(key_of(members[last.index]), key)) {
    return &members[last.index].value;
  }
  for (SizeType i = 0; i < count; ++i) {
    if (same_key(key_of(members[i]), key)) {
      last = LastPlace{key.data(), i};
      return &members[i].value;
    }
  }
  return nullptr;
}

std::string write_sorted_compact(const Value& value, std::size_t expected_size) {
  return write_text<CompactWriter>(value, true, expected_size);
}

std::string write_compact(const Value& value) { return write_text<CompactWriter>(value, false); }

security::SecretBytes write_sorted_compact_bytes(const Value& value, std::size_t reserve) {
  security::SecretBytes text;
  text.reserve(reserve);
  text.resize(reserve);  // its bytes are left as they come (ZeroingAllocator)
  BasicCompactWriter<security::SecretBytes> writer(text);
  write_value(value, writer, true);
  writer.finish();
  return text;
}

std::string write_pretty(const Value& value) { return write_text<PrettyWriter>(value, false); }

}  // namespace corvinalis
