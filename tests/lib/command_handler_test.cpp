/*
 * Sends command names and raw argument text through invoke_handler_dispatch and checks the three
 * kinds of outcome: resolved, rejected and not handled. The fixture keeps one vault environment
 * per test, so calls within a test build on each other's PIN, lock state and stored data. Beyond
 * the answers, the tests check two effects on the process: that secrets are gone from its writable
 * memory after a command, and that running out of memory in the JSON reader ends in a rejection.
 * Both rely on Linux's /proc.
 */
#include "lib/command_handler.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <sstream>

#include "lib/database.h"
#include "lib/json_io.h"
#include "security/secret.h"
#include "support/vault_env.h"

namespace {

using namespace corvinalis;
using corvinalis::test::VaultEnv;
using Kind = CommandOutcome::Kind;

// Shared helpers over one environment. `ok` and `err` check the kind of outcome and hand back the
// payload for comparison; on a mismatch they record a failure with the command and payload but let
// the test go on, so later steps may then fail as a consequence.
class CommandHandler : public ::testing::Test {
 protected:
  CommandOutcome call(std::string_view command, std::string_view args = "{}") {
    return invoke_handler_dispatch(env.app, env.security, command, args);
  }
  std::string ok(std::string_view command, std::string_view args = "{}") {
    const auto outcome = call(command, args);
    EXPECT_EQ(outcome.kind, Kind::Resolved) << command << " " << outcome.payload;
    return outcome.payload;
  }
  std::string err(std::string_view command, std::string_view args = "{}") {
    const auto outcome = call(command, args);
    EXPECT_EQ(outcome.kind, Kind::Rejected) << command << " " << outcome.payload;
    return outcome.payload;
  }
  VaultEnv env;
};

TEST_F(CommandHandler, UnknownNamesAreNotHandled) {
  // Names must match exactly: these differ from real commands by case, a space at either end, one
  // extra letter or a missing tail. An empty name is not handled either.
  for (const char* name : {"Lock_app", "lock_app ", " lock_app", "", "LOAD_APP_DATA", "get_boot_states", "lock"}) {
    EXPECT_EQ(call(name).kind, Kind::NotHandled) << "[" << name << "]";
  }
}

TEST_F(CommandHandler, ArgumentErrorsNameTheKeyAndTheCommand) {
  // The messages are compared in full, so their wording is part of the contract. Where several
  // keys are missing, the first one in the command's order is named: change_pin reports
  // `currentPin` both for an empty object and when only `newPin` is given. Keys are
  // case-sensitive, so `Pin` counts as missing. The last case passes an array as the whole
  // argument text, hence "expected a map" instead of "expected a string".
  struct Case {
    const char* command;
    const char* args;
    const char* message;
  } cases[] = {
      {"setup_local_pin", "{}",
       "invalid args `pin` for command `setup_local_pin`: command setup_local_pin missing required key pin"},
      {"unlock_app", "{}", "invalid args `pin` for command `unlock_app`: command unlock_app missing required key pin"},
      {"unlock_app", R"({"Pin":"12345678"})",
       "invalid args `pin` for command `unlock_app`: command unlock_app missing required key pin"},
      {"unlock_app", R"({"pin":12345678})",
       "invalid args `pin` for command `unlock_app`: invalid type: integer `12345678`, expected a string"},
      {"unlock_app", R"({"pin":null})", "invalid args `pin` for command `unlock_app`: invalid type: null, expected a string"},
      {"unlock_app", R"({"pin":1.5})",
       "invalid args `pin` for command `unlock_app`: invalid type: floating point `1.5`, expected a string"},
      {"unlock_app", R"({"pin":{}})", "invalid args `pin` for command `unlock_app`: invalid type: map, expected a string"},
      {"unlock_app", R"({"pin":[]})",
       "invalid args `pin` for command `unlock_app`: invalid type: sequence, expected a string"},
      {"unlock_app", R"({"pin":true})",
       "invalid args `pin` for command `unlock_app`: invalid type: boolean `true`, expected a string"},
      {"change_pin", "{}",
       "invalid args `currentPin` for command `change_pin`: command change_pin missing required key currentPin"},
      {"change_pin", R"({"newPin":"12345678"})",
       "invalid args `currentPin` for command `change_pin`: command change_pin missing required key currentPin"},
      {"change_pin", R"({"currentPin":"12345678"})",
       "invalid args `newPin` for command `change_pin`: command change_pin missing required key newPin"},
      {"recover_with_key", R"({"newPin":"12345678"})",
       "invalid args `recoveryKey` for command `recover_with_key`: command recover_with_key missing required key "
       "recoveryKey"},
      {"recover_with_key", R"({"recoveryKey":"x","newPin":7})",
       "invalid args `newPin` for command `recover_with_key`: invalid type: integer `7`, expected a string"},
      {"save_app_data", "{}",
       "invalid args `data` for command `save_app_data`: command save_app_data missing required key data"},
      {"restore_app_data", "{}",
       "invalid args `recoveryKey` for command `restore_app_data`: command restore_app_data missing required key "
       "recoveryKey"},
      {"unlock_app", "[]", "invalid args `pin` for command `unlock_app`: invalid type: sequence, expected a map"},
  };
  for (const auto& c : cases) EXPECT_EQ(err(c.command, c.args), c.message) << c.command << " " << c.args;
  // For cut-off JSON only the start is fixed, up to the colon; the parser's own description may
  // follow.
  EXPECT_EQ(err("unlock_app", "{\"pin\":").rfind("invalid args `pin` for command `unlock_app`: ", 0), 0u);
}

TEST_F(CommandHandler, ABadArgumentRunsNoBody) {
  // Setup leaves the app unlocked and writes the auth record that is read below, so the lock has
  // to come after it.
  ok("setup_local_pin", R"({"pin":"12345678"})");
  ok("lock_app");
  err("unlock_app", "{}");
  err("unlock_app", R"({"pin":5})");
  auto db = open_database(env.app);
  // A bad argument must not cost the user an attempt. The stored count stays 0 after two such
  // calls, and the boot state shows no lockout.
  EXPECT_EQ(load_auth_record(db.value()).value()->failed_attempts, 0);
  EXPECT_EQ(ok("get_boot_state"), R"({"state":"LOCKED","retryAfterSeconds":0})");
}

TEST_F(CommandHandler, AnswersOfTheTenCommands) {
  // A command without parameters never looks at its argument text, so even invalid JSON is
  // accepted here; the lock_app calls below show the same.
  EXPECT_EQ(ok("get_boot_state", "not even json"), R"({"state":"NEEDS_PIN_SETUP","retryAfterSeconds":0})");
  const std::string setup = ok("setup_local_pin", R"({"pin":"12345678","extra":[1,2]})");
  // The empty frame is 18 characters, so the answer must be 57 long with a 39-character key. This
  // is asserted because the next line cuts the key out by position, after the 16 characters up to
  // its opening quote.
  ASSERT_EQ(setup.size(), std::string(R"({"recoveryKey":""})").size() + 39) << setup;
  const std::string recovery_key = setup.substr(16, 39);
  EXPECT_EQ(ok("get_boot_state"), R"({"state":"UNLOCKED","retryAfterSeconds":0})");
  EXPECT_EQ(ok("change_pin", R"({"currentPin":"12345678","newPin":"87654321"})"), "null");
  EXPECT_EQ(ok("save_app_data", R"({"data":{"version":9,"rules":[],"trades":[],"settings":{"b":1,"a":0}}})"), "null");
  EXPECT_EQ(ok("load_app_data"), R"({"rules":[],"settings":{"a":0,"b":1},"trades":[],"version":9})");
  // Here the key is present and null is valid JSON, so the argument stage passes and the check of
  // the data itself refuses it, with a different message from a missing `data`.
  EXPECT_EQ(err("save_app_data", R"({"data":null})"), "Data Corvinalis tidak valid atau tidak didukung.");
  // The checks would read the first version, the page the last: refused, nothing stored.
  EXPECT_EQ(err("save_app_data", R"({"data":{"version":9,"rules":[],"trades":[],"settings":{},"version":10}})"),
            std::string("invalid args `data` for command `save_app_data`: ") + kJsonDuplicateMemberMessage);
  // Still the document saved first, so neither refused save has touched the store.
  EXPECT_EQ(ok("load_app_data"), R"({"rules":[],"settings":{"a":0,"b":1},"trades":[],"version":9})");
  EXPECT_EQ(ok("lock_app", "[1,2,3]"), "null");
  // The app is already locked at this point; locking again also resolves with null.
  EXPECT_EQ(ok("lock_app", "{"), "null");
  EXPECT_EQ(err("load_app_data"), "Aplikasi terkunci.");
  EXPECT_EQ(err("backup_app_data"), "Aplikasi terkunci.");
  EXPECT_EQ(err("restore_app_data", R"({"recoveryKey":""})"), "Aplikasi terkunci.");
  EXPECT_EQ(env.dialogs.save_calls + env.dialogs.open_calls, 0);  // refused before any dialog
  // The PIN from setup stopped working with change_pin above; only the new one unlocks.
  EXPECT_EQ(err("unlock_app", R"({"pin":"12345678"})"), "PIN salah.");
  EXPECT_EQ(ok("unlock_app", R"({"pin":"87654321"})"), R"({"state":"UNLOCKED"})");
  // The recovery key dates from setup and still works after the PIN change. It is also accepted
  // while the app is already unlocked.
  EXPECT_EQ(ok("recover_with_key", "{\"recoveryKey\":\"" + recovery_key + "\",\"newPin\":\"11112222\"}"),
            R"({"state":"UNLOCKED"})");

  // Cancelled dialogs: an empty string for backup, null for restore.
  EXPECT_EQ(ok("backup_app_data"), R"("")");
  EXPECT_EQ(ok("restore_app_data", R"({"recoveryKey":""})"), "null");
  const auto path = env.root.path() / "backup.cvbackup";
  env.dialogs.next = path;
  // The expected answer is the path between bare quotes, which holds only while the temporary path
  // has no character that JSON must escape.
  std::string quoted_path = R"(")";
  quoted_path += path.string();
  quoted_path += R"(")";
  EXPECT_EQ(ok("backup_app_data"), quoted_path);
  env.dialogs.next = path;
  EXPECT_EQ(ok("restore_app_data", "{\"recoveryKey\":\"" + recovery_key + "\"}"),
            R"({"rules":[],"settings":{"a":0,"b":1},"trades":[],"version":9})");
}

// Whether `needle` is anywhere in the heap or the other anonymous writable
// memory of this process (not its stacks or its files).
bool heap_holds(std::string_view needle) {
  // Each line of this file describes one mapping of the process: address range, permissions,
  // offset, device, inode and, where there is one, a name. Memory from malloc lies in `[heap]` or,
  // for large blocks, in mappings without a name.
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    std::istringstream fields(line);
    std::string range, perms, offset, device, inode, name;
    // For a mapping without a name the last extraction fails and leaves `name` empty, which is
    // what the filter below tests.
    fields >> range >> perms >> offset >> device >> inode >> name;
    // The permission test also keeps the search off pages that cannot be read, where touching an
    // address would end the process.
    if (perms.rfind("rw", 0) != 0 || !(name.empty() || name == "[heap]")) continue;
    const auto dash = range.find('-');
    const auto begin = static_cast<std::uintptr_t>(std::stoull(range.substr(0, dash), nullptr, 16));
    const auto end = static_cast<std::uintptr_t>(std::stoull(range.substr(dash + 1), nullptr, 16));
    // Views the mapping in place, since a copy would put the searched text on the heap again. The
    // end address is exclusive: a range of 1000-3000 in hex gives 8192 bytes.
    const std::string_view memory(reinterpret_cast<const char*>(begin), end - begin);
    if (memory.find(needle) != std::string_view::npos) return true;
  }
  return false;
}

// PINs and recovery keys, as argument text, parsed and normalised, leave no copy
// behind once their command has answered. The test wipes its own copies.
TEST_F(CommandHandler, PinsAndRecoveryKeysLeaveNoCopyOnTheHeap) {
  // Built at run time from pieces, so that no whole copy sits in the program's data.
  const auto secret = [](std::string_view a, std::string_view b) { return std::string(a) + std::string(b); };
  std::string pin = secret("7391", "7391");
  std::string wrong_pin = secret("4628", "4628");
  std::string new_pin = secret("5502", "5502");
  // Takes the argument text by value so that it can overwrite its own buffer once the command has
  // answered. Without that, the test's own JSON text could be found later and blamed on the
  // handler.
  const auto run = [&](std::string_view command, std::string args) {
    CommandOutcome outcome = call(command, args);
    security::wipe_memory(args.data(), args.size());
    return outcome;
  };
  CommandOutcome setup = run("setup_local_pin", R"({"pin":")" + pin + R"("})");
  ASSERT_EQ(setup.kind, Kind::Resolved);
  // The answer to setup carries the recovery key too, so the payload is wiped as soon as the key
  // has been cut out.
  std::string recovery_key = setup.payload.substr(16, 39);
  security::wipe_memory(setup.payload.data(), setup.payload.size());
  std::string normal_key = recovery_key;
  // The key without its hyphens is searched for separately, because the hyphenated text would not
  // match a copy left in that form.
  std::erase(normal_key, '-');

  // The calls cover rejected and resolved paths alike, since an early return on a wrong PIN must
  // clean up as well. Setup has unlocked the app and recovery keeps it so, which lets the restore
  // get past the lock check.
  EXPECT_EQ(run("unlock_app", R"({"pin":")" + wrong_pin + R"("})").kind, Kind::Rejected);
  EXPECT_EQ(run("change_pin", R"({"currentPin":")" + wrong_pin + R"(","newPin":")" + new_pin + R"("})").kind,
            Kind::Rejected);
  EXPECT_EQ(run("recover_with_key", R"({"recoveryKey":")" + recovery_key + R"(","newPin":")" + new_pin + R"("})").kind,
            Kind::Resolved);
  env.dialogs.next = env.root.path() / "gone.cvbackup";  // a restore reads its key, then fails on the file
  EXPECT_EQ(run("restore_app_data", R"({"recoveryKey":")" + recovery_key + R"("})").kind, Kind::Rejected);

  for (std::string* text : {&pin, &wrong_pin, &new_pin, &recovery_key, &normal_key}) {
    // The needle is kept on the stack, which is not searched.
    char needle[64] = {};
    // `copy` returns the number of characters written and adds no terminator, so the size is kept
    // for the view below. The longest secret has 39 characters and fits in the 64.
    const std::size_t size = text->copy(needle, sizeof needle);
    // Has to come before the search: a 39-character string is too long for the usual small-string
    // buffer and lies on the heap, where the search would find the test's own copy.
    security::wipe_memory(text->data(), text->size());
    EXPECT_FALSE(heap_holds({needle, size})) << "a copy of a " << size << "-character secret";
  }
}

// Out of memory inside the JSON reader: RapidJSON would use the null pointer that
// malloc gave it. Run in a child process under an address-space limit, so the
// test process itself never runs short.
TEST_F(CommandHandler, OutOfMemoryInTheReaderIsARejectedAnswer) {
  // With the app unlocked, the child's rejection cannot come from the lock. The child inherits
  // this state through fork.
  ok("setup_local_pin", R"({"pin":"12345678"})");
  // The text is built before the fork, so its 150 MB already count among the mapped pages and do
  // not use up the extra room.
  const std::string args = R"({"data":{"version":9,"rules":[],"trades":[],"settings":{"notes":")" +
                           std::string(std::size_t{150} << 20, 'x') + R"("}}})";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Room for what is mapped now and 200 MB more: the member alone needs 150 MB
    // in the reader's stack and 150 MB again in the document.
    std::ifstream statm("/proc/self/statm");
    // The first field of statm is the total size of the address space in pages, the same quantity
    // that RLIMIT_AS limits. With 4096-byte pages, 50000 pages give 204800000 bytes, and the limit
    // becomes 414515200.
    std::size_t pages = 0;
    statm >> pages;
    const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (200u << 20);
    const rlimit address_space{limit, limit};
    // The child leaves through _exit, so it runs no destructors or exit handlers inherited from
    // the test process. Its status tells the cases apart: 0 for a rejection, 1 for another
    // outcome, 2 when the limit could not be set.
    if (::setrlimit(RLIMIT_AS, &address_space) != 0) ::_exit(2);
    const CommandOutcome outcome = invoke_handler_dispatch(env.app, env.security, "save_app_data", args);
    ::_exit(outcome.kind == Kind::Rejected ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A null pointer used in the reader would end the child by a signal, so a normal exit is
  // required before its status is read.
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
