/*
 * Compares the JSON text of the boot state with expected strings, so both the state and the retry
 * seconds are checked. One test takes a single vault through setup, unlocked and locked with a
 * running lockout, and its steps depend on that order. The other puts a plain file where the data
 * directory should be and expects an error.
 */
#include "lib/boot_state.h"

#include <gtest/gtest.h>

#include <fstream>

#include "lib/database.h"
#include "lib/pin_lock.h"
#include "lib/rfc3339.h"
#include "lib/runtime_security.h"
#include "support/vault_env.h"

namespace {

using namespace corvinalis;
using corvinalis::test::VaultEnv;

std::string boot_json(VaultEnv& env) {
  auto state = build_boot_state(env.app, env.security);
  return state ? boot_state_json(state.value()) : "error: " + state.error();
}

TEST(BootState, FollowsTheSlotAndThePinRecord) {
  VaultEnv env;
  EXPECT_EQ(boot_json(env), R"({"state":"NEEDS_PIN_SETUP","retryAfterSeconds":0})");
  ASSERT_TRUE(setup_local_pin(env.app, env.security, "12345678"));
  EXPECT_EQ(boot_json(env), R"({"state":"UNLOCKED","retryAfterSeconds":0})");
  {
    auto db = open_database(env.app);
    // The end lies 42.9 seconds ahead and the answer below is 42, so the rest is cut to whole
    // seconds, not rounded up.
    ASSERT_TRUE(update_failed_attempts(db.value(), 5,
                                       format_rfc3339_utc(env.clock.now() + std::chrono::milliseconds(42900))));
  }
  // A running lockout does not show while the key is held.
  EXPECT_EQ(boot_json(env), R"({"state":"UNLOCKED","retryAfterSeconds":0})");
  ASSERT_TRUE(lock_app(env.security));
  EXPECT_EQ(boot_json(env), R"({"state":"LOCKED","retryAfterSeconds":42})");

  // A fresh process on the same directory starts locked.
  RuntimeSecurity fresh;
  // The held key belongs to the RuntimeSecurity object, so a new one over the same directory finds
  // the PIN record but no key.
  auto state = build_boot_state(env.app, fresh);
  ASSERT_TRUE(state);
  EXPECT_EQ(state.value().state, BootStatus::Locked);
}

TEST(BootState, UnopenableDatabaseFailsEvenWhileUnlocked) {
  VaultEnv env;
  // With a key held, the failure below cannot be put down to a locked app.
  ASSERT_TRUE(store_data_key(env.security, security::SecretKey(security::Bytes(32, 9))));
  { std::ofstream(env.app.data_dir).put('x'); }  // a file where the directory should be
  auto state = build_boot_state(env.app, env.security);
  ASSERT_FALSE(state);
  EXPECT_FALSE(state.error().empty());
}

}  // namespace
