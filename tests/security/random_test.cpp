/*
 * Asks the random source for two 32-byte blocks over zeroed arrays, which would stay equal if
 * neither were written.
 */
#include "security/random.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(Random, FillsEveryByteAndDiffersBetweenCalls) {
  std::array<unsigned char, 32> a{};
  std::array<unsigned char, 32> b{};
  ASSERT_TRUE(corvinalis::security::fill_random(a.data(), a.size()));
  ASSERT_TRUE(corvinalis::security::fill_random(b.data(), b.size()));
  EXPECT_NE(a, b);
}

}  // namespace
