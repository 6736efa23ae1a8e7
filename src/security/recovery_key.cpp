#include "security/recovery_key.h"

#include <array>
#include <cstdint>

#include "security/random.h"
#include "security/secret.h"

namespace corvinalis::security {

Result<SecretText> generate_recovery_key() {
  std::array<std::uint8_t, 16> bytes{};
  if (!fill_random(bytes.data(), bytes.size())) return make_error(kRandomUnavailableMessage);

  static constexpr char kHex[] = "0123456789ABCDEF";
  SecretText key;
  key.reserve(39);  // never grows past it: no unwiped copy is left behind
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0 && i % 2 == 0) key.push_back('-');
    key.push_back(kHex[bytes[i] >> 4]);
    key.push_back(kHex[bytes[i] & 0x0F]);
  }
  wipe_memory(bytes.data(), bytes.size());
  return key;
}

SecretText normalize_recovery_key(std::string_view text) {
  // Bytes of multi-byte UTF-8 characters are all >= 0x80, so a byte walk drops
  // exactly the non-ASCII characters.
  SecretText normal;
  normal.reserve(text.size());  // never grows past it
  for (const char c : text) {
    if (c >= '0' && c <= '9') normal.push_back(c);
    else if (c >= 'A' && c <= 'Z') normal.push_back(c);
    else if (c >= 'a' && c <= 'z') normal.push_back(static_cast<char>(c - 'a' + 'A'));
  }
  return normal;
}

}  // namespace corvinalis::security
