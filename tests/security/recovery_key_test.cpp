/*
 * Draws 64 recovery keys to check their layout, then feeds typed variants to the normalizer, which
 * keeps ASCII letters and digits, upper-cases them and drops the rest without judging length or
 * alphabet.
 */
#include "security/recovery_key.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using corvinalis::security::generate_recovery_key;
using corvinalis::security::normalize_recovery_key;

TEST(RecoveryKey, FormIsEightDashedGroupsOfUpperHex) {
  std::set<std::string> seen;
  for (int i = 0; i < 64; ++i) {
    const auto key = generate_recovery_key();
    ASSERT_TRUE(key);
    const std::string k(key.value().view());
    // 32 digits and 7 dashes between the groups make 39.
    ASSERT_EQ(k.size(), 39u);
    // Counting from 1 puts the dashes at positions 5, 10 and so on to 35. The key ends at 39, so
    // no dash trails the last group.
    for (std::size_t pos = 1; pos <= k.size(); ++pos) {
      const char c = k[pos - 1];
      if (pos % 5 == 0) {
        EXPECT_EQ(c, '-') << k;
      } else {
        EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << k;
      }
    }
    seen.insert(k);
  }
  // The set drops duplicates, so 64 entries mean that no two keys were equal.
  EXPECT_EQ(seen.size(), 64u);
}

TEST(RecoveryKey, NormalForms) {
  const std::string digits = "0A1B2C3D4E5F60718293A4B5C6D7E8F9";
  struct Case {
    const char* typed;
    const char* normal;
  } cases[] = {
      {"0A1B-2C3D-4E5F-6071-8293-A4B5-C6D7-E8F9", "0A1B2C3D4E5F60718293A4B5C6D7E8F9"},
      {"0a1b-2c3d-4e5f-6071-8293-a4b5-c6d7-e8f9", "0A1B2C3D4E5F60718293A4B5C6D7E8F9"},
      {"0a1b2c3d4e5f60718293a4b5c6d7e8f9", "0A1B2C3D4E5F60718293A4B5C6D7E8F9"},
      {" 0A1B 2C3D\t4E5F.6071_8293/A4B5:C6D7,E8F9 ", "0A1B2C3D4E5F60718293A4B5C6D7E8F9"},
      // A letter O typed for a zero stays a letter.
      {"OA1B-2C3D-4E5F-6071-8293-A4B5-C6D7-E8F9", "OA1B2C3D4E5F60718293A4B5C6D7E8F9"},
      // Full-width digits and other non-ASCII characters are dropped, not converted.
      {"\xEF\xBC\x90" "A1B-\xC3\xA9-2C", "A1B2C"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(normalize_recovery_key(c.typed), c.normal) << c.typed;
  // A key already in normal form comes back unchanged.
  EXPECT_EQ(normalize_recovery_key(digits), digits);
}

}  // namespace
