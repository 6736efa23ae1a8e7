// Base64 of the byte fields of a backup file: the standard alphabet without "="
// padding, decoded strictly (libsodium's no-padding variant).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "security/secret.h"

namespace corvinalis::security {

std::string encode_base64_unpadded(ByteView bytes);

// Nothing for padding, any character outside the alphabet (blanks and line
// breaks included), a lone leftover character or non-zero leftover bits.
std::optional<Bytes> decode_base64_unpadded(std::string_view text);

}  // namespace corvinalis::security
