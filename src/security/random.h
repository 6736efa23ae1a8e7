// Bytes from the operating system's cryptographically strong random source.
#pragma once

#include <cstddef>

namespace corvinalis::security {

// False when the generator could not deliver; callers turn that into a message.
[[nodiscard]] bool fill_random(unsigned char* out, std::size_t size) noexcept;

}  // namespace corvinalis::security
