// The command driver as other checks use it: one JSON call per line in, one
// answer per line out, one security state per run, the data directory from
// XDG_DATA_HOME.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "lib/json_io.h"
#include "support/test_files.h"
#include "support/vault_env.h"

namespace {

using corvinalis::test::TempDir;

// Runs the driver once as a child process and returns its output split into lines. Each call is a
// new process, so whatever survives between two calls with the same directory came from disk. Both
// file names are fixed, so a second run overwrites the script and answers of the first. The paths
// stand in single quotes for the shell and must not contain one themselves.
std::vector<std::string> run_driver(const std::filesystem::path& xdg, const std::string& script) {
  const auto in = xdg / "calls.jsonl";
  const auto out = xdg / "answers.jsonl";
  // The temporary stream closes at the end of this statement, which flushes the script before the
  // shell opens it.
  std::ofstream(in, std::ios::binary) << script;
  const std::string command = "XDG_DATA_HOME='" + xdg.string() + "' '" CORVINALIS_COMMAND_DRIVER "' < '" +
                              in.string() + "' > '" + out.string() + "'";
  // A failed run is recorded without stopping, because an ASSERT cannot return from a function
  // with a result; callers therefore assert the number of lines before they index them.
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::vector<std::string> lines;
  std::istringstream answers(corvinalis::test::read_file_bytes(out));
  for (std::string line; std::getline(answers, line);) lines.push_back(line);
  return lines;
}

TEST(CommandDriver, PinLifecycleAcrossTwoRuns) {
  TempDir xdg;
  const auto first = run_driver(xdg.path(),
                                R"({"cmd": "get_boot_state"})" "\n"
                                R"({"cmd": "setup_local_pin", "args": {"pin": "1234"}})" "\n"
                                "\n"
                                R"({"cmd": "setup_local_pin", "args": {"pin": "12345678"}})" "\n"
                                R"({"cmd": "save_app_data", "args": {"data": {"version": 9, "trades": [], "rules": [], "settings": {"b": 1, "a": 2}}}})" "\n"
                                R"({"cmd": "load_app_data"})" "\n"
                                R"({"cmd": "lock_app", "args": {"ignored": true}})" "\n"
                                R"({"cmd": "load_app_data"})" "\n"
                                R"({"cmd": "Lock_app"})" "\n"
                                "not json\n");
  // Ten lines go in and nine answers come out: the blank line gets none, while the unknown command
  // and the text that is not JSON each get an error. From the third answer on, indexes are thus
  // one behind the script's lines.
  ASSERT_EQ(first.size(), 9u);
  EXPECT_EQ(first[0], R"({"ok": {"state":"NEEDS_PIN_SETUP","retryAfterSeconds":0}})");
  EXPECT_EQ(first[1], R"({"err": "PIN harus terdiri dari 8 sampai 12 digit."})");
  ASSERT_EQ(first[2].rfind(R"({"ok": {"recoveryKey":")", 0), 0u) << first[2];
  // The prefix checked above is 23 characters long, 7 for the outer object and 16 up to the key's
  // opening quote; the key itself takes 39.
  const std::string recovery_key = first[2].substr(23, 39);
  EXPECT_EQ(first[3], R"({"ok": null})");
  // Members come back in alphabetical order at both levels, not in the order they were saved, so
  // the text can be compared exactly.
  EXPECT_EQ(first[4], R"({"ok": {"rules":[],"settings":{"a":2,"b":1},"trades":[],"version":9}})");
  EXPECT_EQ(first[5], R"({"ok": null})");
  EXPECT_EQ(first[6], R"({"err": "Aplikasi terkunci."})");
  EXPECT_EQ(first[7], R"({"err": "Command Lock_app not found"})");
  EXPECT_EQ(first[8].rfind(R"({"err": ")", 0), 0u);

  // A new process starts locked.
  const auto backup = xdg.path() / "journal.cvbackup";
  // Reuses the recovery key of the first process, which shows that it stays valid across a restart
  // and a PIN change.
  const auto second = run_driver(xdg.path(),
                                 R"({"cmd": "get_boot_state"})" "\n"
                                 R"({"cmd": "unlock_app", "args": {"pin": "00000000"}})" "\n"
                                 R"({"cmd": "unlock_app", "args": {}})" "\n"
                                 R"({"cmd": "unlock_app", "args": {"pin": "12345678"}})" "\n"
                                 R"({"cmd": "change_pin", "args": {"currentPin": "12345678", "newPin": "87654321"}})" "\n"
                                 R"({"cmd": "lock_app"})" "\n"
                                 R"({"cmd": "recover_with_key", "args": {"recoveryKey": ")" + recovery_key +
                                     R"(", "newPin": "11223344"}})" "\n"
                                 R"({"cmd": "load_app_data"})" "\n"
                                 R"({"cmd": "backup_app_data", "dialog": null})" "\n"
                                 R"({"cmd": "backup_app_data", "dialog": ")" + backup.string() + R"("})" "\n"
                                 R"({"cmd": "restore_app_data", "args": {"recoveryKey": ""}})" "\n"
                                 R"({"cmd": "restore_app_data", "args": {"recoveryKey": ")" + recovery_key +
                                     R"("}, "dialog": ")" + backup.string() + R"("})" "\n");
  ASSERT_EQ(second.size(), 12u);
  EXPECT_EQ(second[0], R"({"ok": {"state":"LOCKED","retryAfterSeconds":0}})");
  EXPECT_EQ(second[1], R"({"err": "PIN salah."})");
  EXPECT_EQ(second[2],
            R"({"err": "invalid args `pin` for command `unlock_app`: command unlock_app missing required key pin"})");
  // One wrong PIN and one call without a PIN do not yet block the right one.
  EXPECT_EQ(second[3], R"({"ok": {"state":"UNLOCKED"}})");
  EXPECT_EQ(second[4], R"({"ok": null})");
  EXPECT_EQ(second[5], R"({"ok": null})");
  EXPECT_EQ(second[6], R"({"ok": {"state":"UNLOCKED"}})");
  EXPECT_EQ(second[7], R"({"ok": {"rules":[],"settings":{"a":2,"b":1},"trades":[],"version":9}})");
  EXPECT_EQ(second[8], R"({"ok": ""})");
  EXPECT_EQ(second[9], R"({"ok": ")" + backup.string() + R"("})");
  EXPECT_EQ(second[10], R"({"ok": null})");  // no dialog path given: cancelled
  // The restore answers with the whole document, the same text that load_app_data gave before the
  // backup.
  EXPECT_EQ(second[11], second[7]);
}

}  // namespace
