// A save killed at any point must leave the previous or the new journal, never
// a mix: SQLite's rollback journal restores the row on the next open.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "lib/journal_store.h"
#include "lib/json_io.h"
#include "lib/pin_lock.h"
#include "support/synthetic_journal.h"
#include "support/vault_env.h"

namespace {

using namespace corvinalis;
using corvinalis::test::VaultEnv;
using std::chrono::microseconds;
using std::chrono::steady_clock;

std::string saved_form(VaultEnv& env, const std::string& json) {
  auto doc = parse_json(json);
  EXPECT_TRUE(doc);
  EXPECT_TRUE(save_app_data(env.app, env.security, doc.value()));
  auto loaded = load_app_data(env.app, env.security);
  EXPECT_TRUE(loaded);
  return loaded.value();
}

// The saving child is killed and reaped however the round ends, so a failed
// check never leaves it running.
struct Child {
  pid_t pid = -1;
  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  // The child's exit status, or -1.
  int kill() {
    int status = -1;
    if (pid > 0 && ::kill(pid, SIGKILL) == 0 && ::waitpid(pid, &status, 0) != pid) status = -1;
    pid = -1;
    return status;
  }
  ~Child() { kill(); }
};

constexpr char kSaved = 's';
constexpr char kFailed = 'f';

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

  // The child saves the two journals in turn and reports each save on a pipe.
  // Each round waits for one or two reports, then kills the child at a random
  // point of its next save, scaled by how long its last save took. Rounds go on
  // until kills have left each journal and one has cut a write short (its
  // rollback journal is still on disk), so the outcome does not hang on how
  // fast the machine happens to be.
  constexpr int kMinRounds = 40;
  constexpr int kMaxRounds = 1000;
  const std::filesystem::path rollback_journal = env.database_path().string() + "-journal";
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  int saw_small = 0;
  int saw_large = 0;
  int saw_cut_write = 0;
  int round = 0;
  for (; round < kMaxRounds && (round < kMinRounds || saw_small == 0 || saw_large == 0 || saw_cut_write == 0);
       ++round) {
    int reports[2];
    ASSERT_EQ(::pipe(reports), 0);
    const bool small_first = rng() % 2 == 0;
    Child child;
    child.pid = ::fork();
    ASSERT_GE(child.pid, 0);
    if (child.pid == 0) {
      ::close(reports[0]);
      for (unsigned i = 0;; ++i) {
        const bool small = (i % 2 == 0) == small_first;
        const char report = save_app_data(env.app, env.security, (small ? small_doc : large_doc).value()) ? kSaved : kFailed;
        if (::write(reports[1], &report, 1) != 1) ::_exit(1);
      }
    }
    ::close(reports[1]);

    const int saves = 1 + static_cast<int>(rng() % 2);
    auto last = steady_clock::now();
    microseconds save_time{};
    for (int i = 0; i < saves; ++i) {
      char report = 0;
      ASSERT_EQ(::read(reports[0], &report, 1), 1) << "round " << round;
      ASSERT_EQ(report, kSaved) << "round " << round;
      const auto now = steady_clock::now();
      save_time = std::chrono::duration_cast<microseconds>(now - last);
      last = now;
    }
    ::usleep(static_cast<useconds_t>(rng() % (save_time.count() * 5 / 4 + 1)));
    const int status = child.kill();
    ::close(reports[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

    if (std::filesystem::exists(rollback_journal)) ++saw_cut_write;
    auto loaded = load_app_data(env.app, env.security);
    ASSERT_TRUE(loaded) << "round " << round << ": " << loaded.error();
    if (loaded.value() == small_form) {
      ++saw_small;
    } else {
      ASSERT_EQ(loaded.value(), large_form) << "round " << round;
      ++saw_large;
    }
  }
  SCOPED_TRACE(std::to_string(round) + " rounds: small " + std::to_string(saw_small) + ", large " +
               std::to_string(saw_large) + ", cut writes " + std::to_string(saw_cut_write));
  EXPECT_GT(saw_small, 0);
  EXPECT_GT(saw_large, 0);
  EXPECT_GT(saw_cut_write, 0);
}

}  // namespace
