// AES-256-GCM sealing under a fixed label (the associated data), and the
// unwrapping of the data key.
#pragma once

#include <string_view>

#include "common/result.h"
#include "security/secret.h"

namespace corvinalis::security {

inline constexpr std::size_t kNonceSize = 12;  // 96-bit GCM nonce (NIST SP 800-38D 8.2)
inline constexpr std::size_t kTagSize = 16;    // 128-bit GCM tag
inline constexpr std::size_t kSaltSize = 16;

// Associated data of every seal and open. Fixed forever: what one build sealed,
// every later build must open.
inline constexpr std::string_view KEY_WRAP_LABEL = "corvinalis/key-wrap/v1";
inline constexpr std::string_view APP_STATE_LABEL = "corvinalis/app-state/v1";
static_assert(KEY_WRAP_LABEL.size() == 22 && APP_STATE_LABEL.size() == 23);

inline constexpr const char* kSealFailedMessage = "Gagal mengenkripsi data.";
inline constexpr const char* kBadNonceMessage = "Nonce enkripsi tidak valid.";
inline constexpr const char* kOpenFailedMessage = "PIN, recovery key, atau data terenkripsi tidak valid.";
inline constexpr const char* kBadDataKeyMessage = "Kunci data tidak valid.";

struct SealedData {
  Bytes nonce;       // 12 bytes, fresh for every seal
  Bytes ciphertext;  // the encrypted bytes followed by the 16-byte tag
};

// AES-256-GCM with a given 12-byte nonce; `seal` draws the nonce. Exposed for
// the known-answer tests.
Result<Bytes> aes256gcm_encrypt(const SecretKey& key, ByteView nonce, ByteView plaintext,
                                ByteView associated_data);

Result<SealedData> seal(const SecretKey& key, ByteView plaintext, std::string_view label);

// The same seal without a second buffer: `data` (the plaintext) becomes the
// ciphertext followed by the tag. The answer is the fresh nonce.
Result<Bytes> seal_in_place(const SecretKey& key, SecretBytes& data, std::string_view label);

// `label` is the associated data; any byte string serves (the known-answer tests
// pass arbitrary ones).
Result<SecretBytes> open_sealed(const SecretKey& key, ByteView nonce, ByteView ciphertext,
                                std::string_view label);

Result<SecretKey> unwrap_data_key(const SecretKey& key, ByteView nonce, ByteView wrapped_key);

}  // namespace corvinalis::security
