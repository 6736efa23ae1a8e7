#include "lib/command_handler.h"

#include <gtest/gtest.h>

#include "lib/database.h"
#include "support/vault_env.h"

namespace {

using namespace corvinalis;
using corvinalis::test::VaultEnv;
using Kind = CommandOutcome::Kind;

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
  for (const char* name : {"Lock_app", "lock_app ", " lock_app", "", "LOAD_APP_DATA", "get_boot_states", "lock"}) {
    EXPECT_EQ(call(name).kind, Kind::NotHandled) << "[" << name << "]";
  }
}

TEST_F(CommandHandler, ArgumentErrorsNameTheKeyAndTheCommand) {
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
  EXPECT_EQ(err("unlock_app", "{\"pin\":").rfind("invalid args `pin` for command `unlock_app`: ", 0), 0u);
}

TEST_F(CommandHandler, ABadArgumentRunsNoBody) {
  ok("setup_local_pin", R"({"pin":"12345678"})");
  ok("lock_app");
  err("unlock_app", "{}");
  err("unlock_app", R"({"pin":5})");
  auto db = open_database(env.app);
  EXPECT_EQ(load_auth_record(db.value()).value()->failed_attempts, 0);
  EXPECT_EQ(ok("get_boot_state"), R"({"state":"LOCKED","retryAfterSeconds":0})");
}

TEST_F(CommandHandler, AnswersOfTheTenCommands) {
  EXPECT_EQ(ok("get_boot_state", "not even json"), R"({"state":"NEEDS_PIN_SETUP","retryAfterSeconds":0})");
  const std::string setup = ok("setup_local_pin", R"({"pin":"12345678","extra":[1,2]})");
  ASSERT_EQ(setup.size(), std::string(R"({"recoveryKey":""})").size() + 39) << setup;
  const std::string recovery_key = setup.substr(16, 39);
  EXPECT_EQ(ok("get_boot_state"), R"({"state":"UNLOCKED","retryAfterSeconds":0})");
  EXPECT_EQ(ok("change_pin", R"({"currentPin":"12345678","newPin":"87654321"})"), "null");
  EXPECT_EQ(ok("save_app_data", R"({"data":{"version":9,"rules":[],"trades":[],"settings":{"b":1,"a":0}}})"), "null");
  EXPECT_EQ(ok("load_app_data"), R"({"rules":[],"settings":{"a":0,"b":1},"trades":[],"version":9})");
  EXPECT_EQ(err("save_app_data", R"({"data":null})"), "Data Corvinalis tidak valid atau tidak didukung.");
  EXPECT_EQ(ok("lock_app", "[1,2,3]"), "null");
  EXPECT_EQ(ok("lock_app", "{"), "null");
  EXPECT_EQ(err("load_app_data"), "Aplikasi terkunci.");
  EXPECT_EQ(err("backup_app_data"), "Aplikasi terkunci.");
  EXPECT_EQ(err("restore_app_data", R"({"recoveryKey":""})"), "Aplikasi terkunci.");
  EXPECT_EQ(env.dialogs.save_calls + env.dialogs.open_calls, 0);  // refused before any dialog
  EXPECT_EQ(err("unlock_app", R"({"pin":"12345678"})"), "PIN salah.");
  EXPECT_EQ(ok("unlock_app", R"({"pin":"87654321"})"), R"({"state":"UNLOCKED"})");
  EXPECT_EQ(ok("recover_with_key", "{\"recoveryKey\":\"" + recovery_key + "\",\"newPin\":\"11112222\"}"),
            R"({"state":"UNLOCKED"})");

  // Cancelled dialogs: an empty string for backup, null for restore.
  EXPECT_EQ(ok("backup_app_data"), R"("")");
  EXPECT_EQ(ok("restore_app_data", R"({"recoveryKey":""})"), "null");
  const auto path = env.root.path() / "backup.cvbackup";
  env.dialogs.next = path;
  std::string quoted_path = R"(")";
  quoted_path += path.string();
  quoted_path += R"(")";
  EXPECT_EQ(ok("backup_app_data"), quoted_path);
  env.dialogs.next = path;
  EXPECT_EQ(ok("restore_app_data", "{\"recoveryKey\":\"" + recovery_key + "\"}"),
            R"({"rules":[],"settings":{"a":0,"b":1},"trades":[],"version":9})");
}

}  // namespace
