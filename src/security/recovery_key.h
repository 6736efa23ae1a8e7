// Recovery keys: 16 random bytes shown as eight dash-joined groups of four
// upper-case hex digits, and the normal form that is hashed.
#pragma once

#include <string>
#include <string_view>

#include "common/result.h"
#include "security/secret.h"

namespace corvinalis::security {

// Fails only when the random source fails.
Result<SecretText> generate_recovery_key();

// ASCII letters and digits only, upper-cased; every other character is dropped.
SecretText normalize_recovery_key(std::string_view text);

}  // namespace corvinalis::security
