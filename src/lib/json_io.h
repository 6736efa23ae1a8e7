// JSON reading and writing shared by the commands. Text from outside (the page's
// documents, backup files) is parsed iteratively with a depth bound, so no input
// can exhaust the stack; the writers walk values with an explicit stack too.
#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "common/result.h"
#include "security/secret.h"

namespace corvinalis {

// The heap under every JSON value, parse and text of the host. A failed
// allocation throws std::bad_alloc (RapidJSON would use the null pointer it gets
// from malloc), and every block is wiped before it is freed: journals in plain
// and PINs pass through it.
class JsonHeap {
 public:
  static const bool kNeedFree = true;
  void* Malloc(std::size_t size);
  void* Realloc(void* original, std::size_t original_size, std::size_t new_size);
  static void Free(void* block) noexcept;
  bool operator==(const JsonHeap&) const noexcept { return true; }
  bool operator!=(const JsonHeap&) const noexcept { return false; }
};

// The values' pool, in chunks of 1 MiB: a journal of 10,000 trades takes a few dozen.
class JsonAllocator : public rapidjson::MemoryPoolAllocator<JsonHeap> {
 public:
  static constexpr std::size_t kChunkBytes = std::size_t{1} << 20;
  JsonAllocator() : MemoryPoolAllocator(kChunkBytes) {}
};

using JsonValue = rapidjson::GenericValue<rapidjson::UTF8<>, JsonAllocator>;

// A document, and the text its strings point into when parse_json made it (the
// parse leaves the strings where they are instead of copying them). A copy of
// one of its values into another document keeps pointing into that text.
class JsonDocument : public rapidjson::GenericDocument<rapidjson::UTF8<>, JsonAllocator, JsonHeap> {
 public:
  JsonDocument() = default;
  explicit JsonDocument(rapidjson::Type type) : GenericDocument(type) {}
  JsonDocument(JsonDocument&& other) noexcept;
  JsonDocument& operator=(JsonDocument&& other) noexcept;
  JsonDocument(const JsonDocument&) = delete;
  JsonDocument& operator=(const JsonDocument&) = delete;
  ~JsonDocument();

 private:
  friend Result<JsonDocument> parse_json(std::string_view text);
  char* source_ = nullptr;  // from JsonHeap; wiped and freed with the document
};

// Nesting of arrays and objects that parse_json accepts. The journal needs fewer
// than ten levels; the bound keeps every later walk over a parsed value cheap.
inline constexpr std::size_t kMaxJsonDepth = 256;

// Largest text parse_json reads. It keeps every length within RapidJSON's 32-bit
// sizes and leaves room for the base64 form of the largest document in a backup.
inline constexpr std::size_t kMaxJsonTextBytes = std::size_t{512} * 1024 * 1024;

// Shown when a value is nested deeper than kMaxJsonDepth or the text is too long.
inline constexpr const char* kJsonTooDeepMessage = "Struktur JSON terlalu dalam.";
inline constexpr const char* kJsonTooLargeMessage = "Data JSON terlalu besar.";
// Shown when an object names one member twice: readers would disagree on its value.
inline constexpr const char* kJsonDuplicateMemberMessage =
    "Objek JSON memuat nama anggota yang sama lebih dari sekali.";

// One JSON value followed only by blanks, tabs and line breaks. Numbers keep
// their kind (unsigned 64-bit, signed 64-bit, double); a number outside the double
// range, NaN, invalid UTF-8, a NUL byte anywhere, an object with a repeated member
// name and trailing content are refused. The error is the reader's own message
// (e.g. "The document root must not be followed by other values.", also for a NUL
// after the value) or one of the three above.
Result<JsonDocument> parse_json(std::string_view text);


// The member named `key`, or nullptr (also when `object` is no object). In an
// object that names a member twice (parse_json never makes one) it may be either.
const JsonValue* find_member(const JsonValue& object, std::string_view key);

// Compact text with the members of every object in ascending byte order of their
// keys (repeated keys keep their order). The stored journal is written this way.
// `expected_size`: room reserved for the text at the start (e.g. the size of the
// text the value was read from), so that it grows by few copies or none.
std::string write_sorted_compact(const JsonValue& value, std::size_t expected_size = 0);

// The same text as write_sorted_compact, in a buffer that is wiped when freed,
// with room for `reserve` bytes from the start (e.g. the text's expected size
// and the tag that sealing it in place adds).
security::SecretBytes write_sorted_compact_bytes(const JsonValue& value, std::size_t reserve);

// Compact text, members in their given order.
std::string write_compact(const JsonValue& value);

// Indented by two blanks, "key": value, no line break after the last brace.
std::string write_pretty(const JsonValue& value);

}  // namespace corvinalis
