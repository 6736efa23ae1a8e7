/*
 * Wipes and compares key bytes through libsodium, whose wipe is not optimised away and whose
 * comparison time does not reveal where two keys differ.
 */
#include "security/secret.h"

#include <sodium.h>

#include <algorithm>

namespace corvinalis::security {

void wipe_memory(void* data, std::size_t size) noexcept {
  if (data != nullptr && size > 0) sodium_memzero(data, size);
}

// Shorter input leaves zeros at the end, longer input is cut to kSize.
SecretKey::SecretKey(ByteView bytes) noexcept {
  bytes_.fill(0);
  std::copy_n(bytes.begin(), std::min(bytes.size(), kSize), bytes_.begin());
}

bool SecretKey::equals(const SecretKey& other) const noexcept {
  return sodium_memcmp(bytes_.data(), other.bytes_.data(), kSize) == 0;
}

}  // namespace corvinalis::security
