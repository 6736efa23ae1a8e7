/*
 * Checks Argon2id at two levels: the raw function against a published vector that uses all of its
 * inputs, and derive_key against a known answer, against itself and at the edges of its input.
 * Both report failure through their result, so the tests assert success before they read a key.
 */
#include "security/key_derivation.h"

#include <gtest/gtest.h>

#include "support/hex.h"

namespace {

using corvinalis::security::argon2id_raw;
using corvinalis::security::Argon2idParams;
using corvinalis::security::as_bytes;
using corvinalis::security::derive_key;
using corvinalis::test::from_hex;
using corvinalis::test::to_hex;

// RFC 9106 section 5.3 (Argon2id test vector, version 0x13).
TEST(Argon2id, Rfc9106Vector) {
  const auto password = from_hex("0101010101010101010101010101010101010101010101010101010101010101");
  const auto salt = from_hex("02020202020202020202020202020202");
  const auto secret = from_hex("0303030303030303");
  const auto ad = from_hex("040404040404040404040404");
  std::vector<std::uint8_t> tag(32);
  // The parameters are memory in KiB, passes and lanes. The tag length is itself an input to
  // Argon2, so the buffer must hold 32 bytes for the vector to match.
  ASSERT_TRUE(argon2id_raw(Argon2idParams{32, 3, 4}, password, salt, secret, ad, tag));
  EXPECT_EQ(to_hex(tag), "0d640df58d78766c08c037a34a8b53c9d01ef0452d75b65eb52520e96b01e659");
}

// The vault's parameters (19456 KiB, 2 passes, 1 lane), computed with the
// Argon2 reference library.
TEST(DeriveKey, VaultParametersKnownAnswer) {
  const auto key = derive_key("12345678", std::vector<std::uint8_t>(16, 0));
  ASSERT_TRUE(key);
  EXPECT_EQ(to_hex(key.value().view()), "521e7aca07cb0c9deece798e1201589bcaf0ff2d4a1e10bd0c97e5cb888e0222");
}

TEST(DeriveKey, SameInputsSameKeyOtherSaltOtherKey) {
  const std::vector<std::uint8_t> salt_a(16, 0xA5);
  const std::vector<std::uint8_t> salt_b(16, 0x5A);
  const auto a1 = derive_key("00001111", salt_a);
  const auto a2 = derive_key("00001111", salt_a);
  const auto b = derive_key("00001111", salt_b);
  ASSERT_TRUE(a1 && a2 && b);
  EXPECT_TRUE(a1.value().equals(a2.value()));
  EXPECT_FALSE(a1.value().equals(b.value()));
}

TEST(DeriveKey, ShortSaltAnswersLibraryMessage) {
  // Argon2 wants a salt of at least 8 bytes, so 7 is the longest one refused.
  const auto key = derive_key("12345678", std::vector<std::uint8_t>(7, 0));
  ASSERT_FALSE(key);
  EXPECT_EQ(key.error(), "Salt is too short");
}

TEST(DeriveKey, EmptySecretIsAccepted) {
  EXPECT_TRUE(derive_key("", std::vector<std::uint8_t>(16, 1)));
}

}  // namespace
