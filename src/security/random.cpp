/*
 * Fills a buffer from OpenSSL's RAND_bytes, whose length is an int, so larger requests go in
 * pieces. Size 0 succeeds without a call; after false, earlier pieces may already be written.
 */
#include "security/random.h"

#include <openssl/rand.h>

#include <limits>

namespace corvinalis::security {

bool fill_random(unsigned char* out, std::size_t size) noexcept {
  while (size > 0) {
    const std::size_t chunk = size > static_cast<std::size_t>(std::numeric_limits<int>::max())
                                  ? static_cast<std::size_t>(std::numeric_limits<int>::max())
                                  : size;
    if (RAND_bytes(out, static_cast<int>(chunk)) != 1) return false;
    out += chunk;
    size -= chunk;
  }
  return true;
}

}  // namespace corvinalis::security
