#include "lib/unicode_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace corvinalis {
namespace {

struct UpperMapping {
  char32_t from;
  std::array<char32_t, 3> to;  // unused entries are 0
};

constexpr UpperMapping kUpperMappings[] = {
#include "lib/unicode_upper_table.inc"
};

constexpr char32_t kInvalidByteBase = 0xDC00;

// Length of the valid UTF-8 sequence at `at` (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0 when it is not one.
std::size_t sequence_length(std::string_view text, std::size_t at, char32_t& out) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) {
    out = lead;
    return 1;
  }
  std::size_t length;
  char32_t value;
  char32_t minimum;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1Fu, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0Fu, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07u, minimum = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte(i) & 0x3Fu);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value < 0xE000)) return 0;
  out = value;
  return length;
}

}  // namespace

std::u32string decode_utf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    char32_t c = 0;
    const std::size_t length = sequence_length(text, at, c);
    if (length == 0) {
      out.push_back(kInvalidByteBase + static_cast<std::uint8_t>(text[at]));
      ++at;
    } else {
      out.push_back(c);
      at += length;
    }
  }
  return out;
}

bool is_unicode_white_space(char32_t c) {
  // White_Space in PropList.txt of Unicode 14.0.0.
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::u32string to_upper_full(std::u32string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    const auto* it = std::lower_bound(std::begin(kUpperMappings), std::end(kUpperMappings), c,
                                      [](const UpperMapping& m, char32_t value) { return m.from < value; });
    if (it == std::end(kUpperMappings) || it->from != c) {
      out.push_back(c);
      continue;
    }
    for (char32_t target : it->to) {
      if (target != 0) out.push_back(target);
    }
  }
  return out;
}

std::u32string trimmed_upper(std::string_view utf8) {
  const std::u32string decoded = decode_utf8(utf8);
  std::u32string_view view(decoded);
  while (!view.empty() && is_unicode_white_space(view.front())) view.remove_prefix(1);
  while (!view.empty() && is_unicode_white_space(view.back())) view.remove_suffix(1);
  return to_upper_full(view);
}

}  // namespace corvinalis
