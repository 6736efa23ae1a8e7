// Bytes from the operating system's cryptographically strong random source.
#pragma once

#include <cstddef>

namespace corvinalis::security {

// No text is defined for a failing random source; this one says what failed.
inline constexpr const char* kRandomUnavailableMessage = "Sumber acak sistem tidak tersedia.";

// False when the generator could not deliver; callers turn that into a message.
[[nodiscard]] bool fill_random(unsigned char* out, std::size_t size) noexcept;

}  // namespace corvinalis::security
