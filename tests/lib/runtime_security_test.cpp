/*
 * Checks the holder of the data key through its life: locked at first, then holding a key that is
 * given out as copies, then zeroed on discard. An exception that unwinds through a held lock must
 * put the holder out of use for good.
 */
#include "lib/runtime_security.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace corvinalis;

security::SecretKey key_of(std::uint8_t fill) { return security::SecretKey(security::Bytes(32, fill)); }

TEST(RuntimeSecurity, StartsLockedStoresAndDiscardsWithZeros) {
  RuntimeSecurity security;
  auto locked = require_unlocked_key(security);
  ASSERT_FALSE(locked);
  EXPECT_EQ(locked.error(), "Aplikasi terkunci.");

  ASSERT_TRUE(store_data_key(security, key_of(0xAB)));
  auto copy = require_unlocked_key(security);
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy.value().equals(key_of(0xAB)));

  ASSERT_TRUE(discard_data_key(security));
  {
    // The block ends the lock before the next call, which has to take it again. Reading the slot
    // shows that the key bytes were overwritten and not merely marked absent.
    auto lock = lock_data_key(security);
    ASSERT_TRUE(lock);
    EXPECT_FALSE(lock.value().present());
    for (const auto b : lock.value().slot()) EXPECT_EQ(b, 0);
  }
  EXPECT_EQ(require_unlocked_key(security).error(), "Aplikasi terkunci.");
  EXPECT_TRUE(discard_data_key(security));  // twice is harmless
  // The copy taken earlier is the command's own and outlives the discard.
  EXPECT_TRUE(copy.value().equals(key_of(0xAB)));
}

TEST(RuntimeSecurity, ExceptionInsideTheLockBreaksItForever) {
  RuntimeSecurity security;
  ASSERT_TRUE(store_data_key(security, key_of(1)));
  try {
    auto lock = lock_data_key(security);
    ASSERT_TRUE(lock);
    // Unwinding destroys the lock while this exception is in flight, which is what marks the state
    // as broken.
    throw std::runtime_error("failure while holding the lock");
  } catch (const std::runtime_error&) {
  }
  // The second round shows that a refused call doesn't repair the state, not even a store or a
  // discard.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(require_unlocked_key(security).error(), "State keamanan tidak tersedia.");
    EXPECT_EQ(store_data_key(security, key_of(2)).error(), "State keamanan tidak tersedia.");
    EXPECT_EQ(discard_data_key(security).error(), "State keamanan tidak tersedia.");
    EXPECT_EQ(data_key_present(security).error(), "State keamanan tidak tersedia.");
  }
}

TEST(RuntimeSecurity, ExceptionCaughtBeforeTheLockDoesNotBreakIt) {
  RuntimeSecurity security;
  try {
    throw std::runtime_error("outside");
  } catch (const std::runtime_error&) {
    // A lock taken and released while an exception is being handled is normal use.
    auto lock = lock_data_key(security);
    ASSERT_TRUE(lock);
  }
  EXPECT_TRUE(store_data_key(security, key_of(3)));
}

}  // namespace
