// Argon2id key derivation: the 32-byte key made from a PIN or a normalised
// recovery key and a salt.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/result.h"
#include "security/secret.h"

namespace corvinalis::security {

struct Argon2idParams {
  std::uint32_t memory_kib;
  std::uint32_t passes;
  std::uint32_t lanes;
};

// The vault's parameters: the OWASP Password Storage Cheat Sheet's first
// Argon2id recommendation (19 MiB, 2 iterations, 1 degree of parallelism).
inline constexpr Argon2idParams kVaultArgon2id{19456, 2, 1};

// Argon2id version 0x13 with an optional secret and associated data, written
// into `out`. The library's own message on failure.
Status argon2id_raw(const Argon2idParams& params, ByteView password, ByteView salt, ByteView secret,
                    ByteView associated_data, std::span<std::uint8_t> out);

// derive_key: kVaultArgon2id of the secret's UTF-8 bytes and the salt, no
// secret key and no associated data, 32 bytes out.
Result<SecretKey> derive_key(std::string_view secret, ByteView salt);

}  // namespace corvinalis::security
