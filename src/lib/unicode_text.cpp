#include "lib/unicode_text.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <cstdint>
#include <stdexcept>

#include "lib/utf8.h"

namespace corvinalis {
namespace {

constexpr char32_t kInvalidByteBase = 0xDC00;

}  // namespace

std::u32string decode_utf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<std::uint8_t>(text[at]);
    const std::size_t length = utf8_sequence_length(text, at);
    if (length == 0) {
      out.push_back(kInvalidByteBase + lead);
      ++at;
      continue;
    }
    // The lead byte keeps 7, 5, 4 or 3 value bits; each continuation byte 6.
    char32_t c = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (static_cast<std::uint8_t>(text[at + i]) & 0x3Fu);
    out.push_back(c);
    at += length;
  }
  return out;
}

bool is_unicode_white_space(char32_t c) {
  // White_Space in PropList.txt of Unicode 14.0.0.
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::u32string to_upper_full(std::u32string_view text) {
  // ICU's root locale: the unconditional mappings of UnicodeData.txt and
  // SpecialCasing.txt, no language rules. The lone surrogates that stand for
  // invalid bytes are unpaired low surrogates, which ICU passes through.
  std::u16string units;
  units.reserve(text.size());
  for (char32_t c : text) {
    if (c <= 0xFFFF) {
      units.push_back(static_cast<char16_t>(c));
    } else {
      units.push_back(static_cast<char16_t>(U16_LEAD(c)));
      units.push_back(static_cast<char16_t>(U16_TRAIL(c)));
    }
  }
  const auto length = static_cast<std::int32_t>(units.size());
  // One code point maps to at most three (SpecialCasing.txt), each at most two units.
  std::u16string upper(units.size() * 3, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  const std::int32_t written = u_strToUpper(upper.data(), static_cast<std::int32_t>(upper.size()),
                                            units.data(), length, "", &status);
  if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));

  std::u32string out;
  out.reserve(static_cast<std::size_t>(written));
  for (std::int32_t i = 0; i < written;) {
    UChar32 c;
    U16_NEXT(upper.data(), i, written, c);
    out.push_back(static_cast<char32_t>(c));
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
