/*
 * Encrypts and decrypts with AES-256-GCM through OpenSSL's EVP interface. Both directions set up a
 * context, feed the label as associated data, then the payload, and end with the tag. seal draws a
 * nonce and hands over to aes256gcm_encrypt, seal_in_place works over the caller's own buffer, and
 * open_sealed reverses either. The tag travels at the end of the ciphertext, the nonce separately.
 */
#include "security/sealing.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

#include "security/random.h"

namespace corvinalis::security {

namespace {

// Lets every early return release the context; EVP_CIPHER_CTX_free also clears the key material
// inside it.
struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* context) const noexcept { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// EVP lengths are ints: feed large buffers in pieces.
constexpr std::size_t kMaxChunk = std::size_t{1} << 30;

using UpdateFn = int (*)(EVP_CIPHER_CTX*, unsigned char*, int*, const unsigned char*, int);

// A null `out` marks the input as associated data, which is authenticated but produces no output.
// GCM handles as many bytes as it is given, so any other count is a failure. Empty input succeeds
// without a call.
bool update_all(EVP_CIPHER_CTX* context, UpdateFn update, ByteView in, std::uint8_t* out) {
  std::size_t done = 0;
  while (done < in.size()) {
    // 2.5 GiB goes through as pieces of 1, 1 and 0.5 GiB.
    const std::size_t chunk = std::min(kMaxChunk, in.size() - done);
    int written = 0;
    if (update(context, out == nullptr ? nullptr : out + done, &written, in.data() + done,
               static_cast<int>(chunk)) != 1 ||
        static_cast<std::size_t>(written) != chunk) {
      return false;
    }
    done += chunk;
  }
  return true;
}

bool init_context(EVP_CIPHER_CTX* context, bool encrypt, const SecretKey& key, ByteView nonce) {
  const int enc = encrypt ? 1 : 0;
  // The order matters: the nonce length can be set only once the cipher is chosen, and must be set
  // before the last call reads the nonce.
  return EVP_CipherInit_ex(context, EVP_aes_256_gcm(), nullptr, nullptr, nullptr, enc) == 1 &&
         EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(nonce.size()), nullptr) == 1 &&
         EVP_CipherInit_ex(context, nullptr, nullptr, key.data(), nonce.data(), enc) == 1;
}

}  // namespace

Result<Bytes> aes256gcm_encrypt(const SecretKey& key, ByteView nonce, ByteView plaintext,
                                ByteView associated_data) {
  // GCM itself takes other nonce lengths, so the 12-byte rule has to be enforced here.
  if (nonce.size() != kNonceSize) return make_error(kBadNonceMessage);
  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context || !init_context(context.get(), true, key, nonce)) return make_error(kSealFailedMessage);

  Bytes out(plaintext.size() + kTagSize);
  // The associated data has to go in before the first plaintext byte.
  if (!update_all(context.get(), EVP_EncryptUpdate, associated_data, nullptr) ||
      !update_all(context.get(), EVP_EncryptUpdate, plaintext, out.data())) {
    return make_error(kSealFailedMessage);
  }
  int final_len = 0;
  // GCM has no padding, so the final call adds no bytes but completes the tag, which can be read
  // only afterwards. It fills the room left behind the ciphertext: 100 bytes of plaintext give
  // 116.
  if (EVP_EncryptFinal_ex(context.get(), out.data() + plaintext.size(), &final_len) != 1 || final_len != 0 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize),
                          out.data() + plaintext.size()) != 1) {
    return make_error(kSealFailedMessage);
  }
  return out;
}

Result<Bytes> seal_in_place(const SecretKey& key, SecretBytes& data, std::string_view label) {
  Bytes nonce(kNonceSize);
  // Repeating a nonce under the same key would break GCM's secrecy and its tags, hence a new draw
  // per call.
  if (!fill_random(nonce.data(), nonce.size())) return make_error(kSealFailedMessage);
  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context || !init_context(context.get(), true, key, nonce)) return make_error(kSealFailedMessage);
  const std::size_t size = data.size();
  // GCM encrypts in place: the output may be the input.
  if (!update_all(context.get(), EVP_EncryptUpdate, as_bytes(label), nullptr) ||
      !update_all(context.get(), EVP_EncryptUpdate, ByteView(data.data(), size), data.data())) {
    // By now `data` may be partly encrypted, so after this error the caller no longer holds the
    // plaintext.
    return make_error(kSealFailedMessage);
  }
  // `size` keeps the old length, which is where the tag starts; data() is fetched again below
  // because growing may move the buffer.
  data.resize(size + kTagSize);
  int final_len = 0;
  if (EVP_EncryptFinal_ex(context.get(), data.data() + size, &final_len) != 1 || final_len != 0 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), data.data() + size) != 1) {
    return make_error(kSealFailedMessage);
  }
  return nonce;
}

Result<SealedData> seal(const SecretKey& key, ByteView plaintext, std::string_view label) {
  SealedData sealed;
  sealed.nonce.resize(kNonceSize);
  if (!fill_random(sealed.nonce.data(), sealed.nonce.size())) return make_error(kSealFailedMessage);
  ASSIGN_OR_RETURN(auto ciphertext, aes256gcm_encrypt(key, sealed.nonce, plaintext, as_bytes(label)));
  sealed.ciphertext = std::move(ciphertext);
  return sealed;
}

Result<SecretBytes> open_sealed(const SecretKey& key, ByteView nonce, ByteView ciphertext,
                                std::string_view label) {
  if (nonce.size() != kNonceSize) return make_error(kBadNonceMessage);
  // With fewer bytes than a tag the subtraction below would wrap around. Exactly 16 bytes pass and
  // stand for an empty plaintext.
  if (ciphertext.size() < kTagSize) return make_error(kOpenFailedMessage);

  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context || !init_context(context.get(), false, key, nonce)) return make_error(kOpenFailedMessage);

  const ByteView body = ciphertext.first(ciphertext.size() - kTagSize);
  // EVP_CTRL_GCM_SET_TAG takes a non-const buffer; it only copies from it.
  std::array<std::uint8_t, kTagSize> tag{};
  std::copy(ciphertext.end() - kTagSize, ciphertext.end(), tag.begin());

  SecretBytes plaintext(body.size());
  int final_len = 0;
  // The expected tag must be set before EVP_DecryptFinal_ex, the call that compares it. Until that
  // succeeds the decrypted bytes are unauthenticated, so they are not returned on failure.
  const bool ok = update_all(context.get(), EVP_DecryptUpdate, as_bytes(label), nullptr) &&
                  update_all(context.get(), EVP_DecryptUpdate, body, plaintext.data()) &&
                  EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize),
                                      tag.data()) == 1 &&
                  EVP_DecryptFinal_ex(context.get(), plaintext.data() + plaintext.size(), &final_len) == 1;
  // A wrong key, nonce or label and altered data all end here, since a tag mismatch does not tell
  // them apart.
  if (!ok) return make_error(kOpenFailedMessage);
  return plaintext;
}

Result<SecretKey> unwrap_data_key(const SecretKey& key, ByteView nonce, ByteView wrapped_key) {
  // The fixed label makes data sealed under APP_STATE_LABEL fail here even with the right key.
  ASSIGN_OR_RETURN(auto plaintext, open_sealed(key, nonce, wrapped_key, KEY_WRAP_LABEL));
  // The SecretKey constructor would silently pad or cut another length, so it is refused first.
  if (plaintext.size() != SecretKey::kSize) return make_error(kBadDataKeyMessage);
  return SecretKey(ByteView(plaintext));
}

}  // namespace corvinalis::security
