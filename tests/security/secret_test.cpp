#include "security/secret.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <string_view>

namespace {

using corvinalis::security::SecretText;

bool holds(const unsigned char* bytes, std::size_t size, std::string_view text) {
  return std::search(bytes, bytes + size, text.begin(), text.end()) != bytes + size;
}

// A short text lives inside the object itself, where no allocator sees it.
TEST(SecretText, ShortTextIsWipedWhereItLivedAndMovedFrom) {
  alignas(SecretText) unsigned char first[sizeof(SecretText)];
  alignas(SecretText) unsigned char second[sizeof(SecretText)];
  auto* pin = new (first) SecretText(std::string_view("73917391"));
  EXPECT_EQ(pin->view(), "73917391");
  auto* moved = new (second) SecretText(std::move(*pin));
  pin->~SecretText();
  EXPECT_FALSE(holds(first, sizeof first, "73917391"));
  EXPECT_EQ(moved->view(), "73917391");
  moved->~SecretText();
  EXPECT_FALSE(holds(second, sizeof second, "73917391"));

  // Taken from a std::string: the short text left in it is wiped too.
  std::string source = "46284628";
  const SecretText taken(std::move(source));
  EXPECT_EQ(taken.view(), "46284628");
  EXPECT_FALSE(holds(reinterpret_cast<const unsigned char*>(source.data()), source.capacity(), "46284628"));
}

}  // namespace
