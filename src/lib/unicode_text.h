// Unicode helpers for comparing texts the way the journal's rules read them:
// white space by the Unicode White_Space property, full upper-case mapping.
#pragma once

#include <string>
#include <string_view>

namespace corvinalis {

// Code points of UTF-8 text. A byte that starts no valid sequence becomes
// U+DC80..U+DCFF (a lone surrogate, never produced by valid text), so distinct
// invalid bytes stay distinct and never equal a valid character.
std::u32string decode_utf8(std::string_view text);

// The Unicode White_Space property (PropList.txt).
bool is_unicode_white_space(char32_t c);

// Full upper-case mapping, independent of the locale: "ß" becomes "SS".
std::u32string to_upper_full(std::u32string_view text);

// The text trimmed of White_Space at both ends, then in upper case.
std::u32string trimmed_upper(std::string_view utf8);

}  // namespace corvinalis
