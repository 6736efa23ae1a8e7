// UTF-8 checks for file paths handed to the database and back to the page.
#pragma once

#include <string>
#include <string_view>

namespace corvinalis {

// Length of the well-formed UTF-8 sequence starting at `i` (i < text.size()),
// or 0 when none starts there.
std::size_t utf8_sequence_length(std::string_view text, std::size_t i) noexcept;

// Well-formed UTF-8: no overlong forms, surrogates or code points past U+10FFFF.
bool is_valid_utf8(std::string_view text) noexcept;

// Well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF)
// without NUL characters.
bool is_valid_utf8_without_nul(std::string_view text) noexcept;

// Every ill-formed sequence replaced by U+FFFD.
std::string to_utf8_lossy(std::string_view text);

}  // namespace corvinalis
