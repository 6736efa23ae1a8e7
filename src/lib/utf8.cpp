/*
 * Decides from the lead byte and its continuation bytes whether a well-formed sequence starts at
 * an offset; the validators and the lossy copy walk a text by the length returned. A length of 0
 * makes a validator fail, while the copy replaces one byte and goes on.
 */
#include "lib/utf8.h"

#include <cstdint>
#include <cstring>

namespace corvinalis {

// Unicode 15, table 3-7.
std::size_t utf8_sequence_length(std::string_view text, std::size_t i) noexcept {
  const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t b0 = byte(i);
  if (b0 < 0x80) return 1;
  std::size_t length = 0;
  std::uint8_t lo = 0x80;
  std::uint8_t hi = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    // E0 followed by 80..9F would be an overlong form of a code point below U+0800; ED followed by
    // A0..BF would be a surrogate.
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    // F0 with a second byte below 90 would be overlong, F4 with one above 8F would pass U+10FFFF.
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // Tested before a continuation byte is read, so a sequence cut off by the end of the text gives
  // 0 instead of a read past it.
  if (i + length > text.size()) return 0;
  if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return length;
}

namespace {

// Eight bytes at a time while they are ASCII (and, when asked, not NUL): a
// journal is mostly ASCII, and the parse of a large one checks all of it.
template <bool RefuseNul>
bool valid_utf8(std::string_view text) noexcept {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  std::size_t i = 0;
  while (i < text.size()) {
    if (i + 8 <= text.size()) {
      std::uint64_t word;
      std::memcpy(&word, text.data() + i, 8);
      const bool ascii = (word & kHighBits) == 0;
      // Taking 1 from a zero byte sets its high bit (00 becomes FF), and ~word rules out bytes
      // that had it set already.
      const bool has_nul = ((word - kOnes) & ~word & kHighBits) != 0;
      if (ascii && !(RefuseNul && has_nul)) {
        i += 8;
        continue;
      }
    }
    if (RefuseNul && text[i] == '\0') return false;
    const std::size_t length = utf8_sequence_length(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

}  // namespace

bool is_valid_utf8(std::string_view text) noexcept { return valid_utf8<false>(text); }

bool is_valid_utf8_without_nul(std::string_view text) noexcept { return valid_utf8<true>(text); }

std::string to_utf8_lossy(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = utf8_sequence_length(text, i);
    if (length == 0) {
      // Only one input byte is skipped, so E2 82 41 gives two replacements and then "A".
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

}  // namespace corvinalis
