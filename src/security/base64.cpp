#include "security/base64.h"

#include <sodium.h>

namespace corvinalis::security {

std::string encode_base64_unpadded(ByteView bytes) {
  constexpr int kVariant = sodium_base64_VARIANT_ORIGINAL_NO_PADDING;
  std::string text(sodium_base64_ENCODED_LEN(bytes.size(), kVariant), '\0');
  sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), kVariant);
  text.resize(text.size() - 1);  // the encoder's terminating NUL
  return text;
}

namespace {

bool in_standard_alphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::optional<Bytes> decode_base64_unpadded(std::string_view text) {
  // libsodium 1.0.18 maps some bytes above 0x7F onto alphabet values ("\xC3\xA6"
  // decodes like "//"), so the alphabet is checked here first.
  for (char c : text) {
    if (!in_standard_alphabet(c)) return std::nullopt;
  }
  Bytes bytes(text.size() / 4 * 3 + 3);
  std::size_t length = 0;
  // No ignored characters, and b64_end NULL: with an end pointer libsodium
  // would stop at the first bad character and report the prefix as success.
  if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, nullptr,
                        sodium_base64_VARIANT_ORIGINAL_NO_PADDING) != 0) {
    return std::nullopt;
  }
  bytes.resize(length);
  return bytes;
}

}  // namespace corvinalis::security
