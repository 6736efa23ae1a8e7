/*
 * Checks the start of the shell and its answers to commands: the context is built on a thread of
 * its own, shared values are kept by type, and a call ends as resolved or rejected.
 * build_context_on_thread and answer_call both run a function handed to them and turn an exception
 * from it into an error text, so the caller gets a result either way.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "lib/clock.h"
#include "lib/file_dialogs.h"
#include "shell/startup_thread.h"
#include "shell/shell.h"

namespace corvinalis::shell {
namespace {

TEST(ContextThread, RunsOnANamedThreadWithAnEightMebibyteStack) {
  std::size_t stack = 0;
  std::string name;
  bool same_thread = true;
  const pthread_t caller = pthread_self();
  // The builder writes to this test's locals by reference from the other thread. They are read
  // only after the call has returned the builder's result, so they need no lock.
  Result<AppContext> built = build_context_on_thread([&] {
    pthread_attr_t attr;
    // Reads the attributes of the running thread, not the defaults; attr has to be destroyed after
    // use.
    pthread_getattr_np(pthread_self(), &attr);
    pthread_attr_getstacksize(&attr, &stack);
    pthread_attr_destroy(&attr);
    // Linux limits a thread name to 16 bytes with its terminator, so 32 is ample, and
    // kContextThreadName must not exceed 15 characters.
    char buffer[32] = {};
    pthread_getname_np(pthread_self(), buffer, sizeof buffer);
    name = buffer;
    same_thread = pthread_equal(caller, pthread_self()) != 0;
    AppContext context;
    context.product_name = "Corvinalis";
    return context;
  });
  ASSERT_TRUE(built.ok()) << built.error();
  EXPECT_EQ(built.value().product_name, "Corvinalis");
  EXPECT_FALSE(same_thread);
  // The system may give more stack than was asked for, so this is a lower bound of 8388608 bytes.
  EXPECT_GE(stack, 8u * 1024u * 1024u);
  EXPECT_EQ(name, kContextThreadName);
}

TEST(ContextThread, AFailedCreationReportsItselfAndTheShellsLine) {
  Result<AppContext> built = build_context_on_thread([]() -> AppContext { throw std::runtime_error("page files damaged"); });
  ASSERT_FALSE(built.ok());
  EXPECT_EQ(built.error(), "page files damaged\nthe generated application context panicked during its creation");
}

TEST(ManagedState, HoldsOneValuePerType) {
  ManagedState state;
  EXPECT_TRUE(state.manage(std::make_unique<int>(7)));
  // The type is the key: a second int is refused and the first value, 7, stays. Asking for a type
  // that was not stored throws.
  EXPECT_FALSE(state.manage(std::make_unique<int>(8)));
  EXPECT_EQ(state.get<int>(), 7);
  EXPECT_THROW(state.get<double>(), std::logic_error);
}

class CallAnswers : public ::testing::Test {
 protected:
  struct NoDialogs : FileDialogs {
    std::optional<std::filesystem::path> save_file(const std::string&, const FileFilter&) override { return {}; }
    std::optional<std::filesystem::path> open_file(const FileFilter&) override { return {}; }
  } dialogs;
  struct FixedClock : Clock {
    std::chrono::system_clock::time_point now() const override { return {}; }
  } clock;
  // Built from dialogs and clock, so it must stay declared below both.
  AppHandle app{"/nonexistent", dialogs, clock};
  ManagedState state;

  CommandOutcome answer(const CommandHandler& handler, std::string_view command) {
    return answer_call(handler, Invocation{command, "{}", app, state});
  }
};

TEST_F(CallAnswers, EveryCallIsAnsweredOnce) {
  using Kind = CommandOutcome::Kind;
  // A default outcome means that the handler knows no such command; answer_call turns it into the
  // rejection checked below.
  const CommandHandler unknown = [](const Invocation&) { return CommandOutcome{}; };
  const CommandHandler throws = [](const Invocation&) -> CommandOutcome { throw std::runtime_error("boom"); };
  const CommandHandler resolves = [](const Invocation& call) {
    std::string json = "\"";
    json.append(call.command).append("\"");
    return CommandOutcome{Kind::Resolved, json};
  };

  const CommandOutcome not_found = answer(unknown, "Lock_App");
  EXPECT_EQ(not_found.kind, Kind::Rejected);
  EXPECT_EQ(not_found.payload, "Command Lock_App not found");

  const CommandOutcome failed = answer(throws, "lock_app");
  EXPECT_EQ(failed.kind, Kind::Rejected);
  EXPECT_EQ(failed.payload, "boom");

  // An empty handler is answered like an unknown command, so the call still gets its rejection.
  const CommandOutcome no_handler = answer(CommandHandler{}, "lock_app");
  EXPECT_EQ(no_handler.kind, Kind::Rejected);
  EXPECT_EQ(no_handler.payload, "Command lock_app not found");

  const CommandOutcome ok = answer(resolves, "lock_app");
  EXPECT_EQ(ok.kind, Kind::Resolved);
  // A resolved payload is the handler's JSON passed on as written, quotes included, whereas the
  // rejections above carry plain text.
  EXPECT_EQ(ok.payload, "\"lock_app\"");
}

}  // namespace
}  // namespace corvinalis::shell
