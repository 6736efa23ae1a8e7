// A save killed at any point must leave the previous or the new journal, never
// a mix: SQLite's rollback journal restores the row on the next open.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "lib/journal_store.h"
#include "lib/json_io.h"
#include "lib/pin_lock.h"
#include "support/synthetic_journal.h"
#include "support/vault_env.h"

namespace {

using namespace corvinalis;
using corvinalis::test::VaultEnv;

std::string saved_form(VaultEnv& env, const std::string& json) {
  auto doc = parse_json(json);
  EXPECT_TRUE(doc);
  EXPECT_TRUE(save_app_data(env.app, env.security, doc.value()));
  auto loaded = load_app_data(env.app, env.security);
  EXPECT_TRUE(loaded);
  return loaded.value();
}

TEST(CrashSafety, KilledSavesLeaveTheOldOrTheNewJournal) {
  VaultEnv env;
  ASSERT_TRUE(setup_local_pin(env.app, env.security, "12345678"));
  // Different sizes, so a torn write would also tear the page layout.
  const std::string small_json = test::make_synthetic_journal(100, 1);
  const std::string large_json = test::make_synthetic_journal(600, 2);
  const std::string small_form = saved_form(env, small_json);
  const std::string large_form = saved_form(env, large_json);
  ASSERT_NE(small_form, large_form);

  auto small_doc = parse_json(small_json);
  auto large_doc = parse_json(large_json);
  ASSERT_TRUE(small_doc && large_doc);

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  int saw_small = 0;
  int saw_large = 0;
  for (int round = 0; round < 60; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (unsigned i = 0;; ++i) {
        (void)save_app_data(env.app, env.security, (i % 2 == 0 ? small_doc : large_doc).value());
      }
    }
    ::usleep(static_cast<useconds_t>(1000 + rng() % 40000));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto loaded = load_app_data(env.app, env.security);
    ASSERT_TRUE(loaded) << "round " << round << ": " << loaded.error();
    if (loaded.value() == small_form) {
      ++saw_small;
    } else {
      ASSERT_EQ(loaded.value(), large_form) << "round " << round;
      ++saw_large;
    }
  }
  // Both outcomes occurred, so the kills did land between and during saves.
  EXPECT_GT(saw_small, 0);
  EXPECT_GT(saw_large, 0);
}

}  // namespace
