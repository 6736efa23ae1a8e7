// The native Save and Open dialogs on a real display, answered with xdotool as a
// person would type into them.
#include "shell/gtk/gtk_file_dialogs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace corvinalis::shell {
namespace {

namespace fs = std::filesystem;

const FileFilter kBackupFilter{"Corvinalis Encrypted Backup", {"cvbackup"}};
const FileFilter kRestoreFilter{"Corvinalis Backup", {"cvbackup", "json"}};

// Keys for the next dialog of this process, each step after its window is shown.
void person(const std::string& steps) {
  const std::string find = "xdotool search --sync --onlyvisible --pid " + std::to_string(::getpid()) + " | tail -1";
  const std::string script = "w=$(" + find + "); xdotool windowfocus --sync $w; sleep 0.3; " + steps;
  std::thread([script] { (void)std::system(script.c_str()); }).detach();
}

class FileDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "needs a display (DISPLAY)";
    char pattern[] = "/tmp/corvinalis-dialogs-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder;
  GtkFileDialogs dialogs;
};

TEST_F(FileDialogsTest, SaveKeepsTheDefaultNameInTheChosenFolder) {
  person("xdotool key Home; xdotool type --delay 5 '" + folder.string() + "/'; sleep 0.5; xdotool key Return");
  const auto path = dialogs.save_file("corvinalis-backup-2026-01-02.cvbackup", kBackupFilter);
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(*path, folder / "corvinalis-backup-2026-01-02.cvbackup");
}

TEST_F(FileDialogsTest, SaveAsksBeforeReplacingAFile) {
  std::ofstream(folder / "corvinalis-backup-2026-01-02.cvbackup") << "older";
  // Return asks to replace; Escape declines, which keeps the Save dialog open;
  // the second Escape cancels it.
  person("xdotool key Home; xdotool type --delay 5 '" + folder.string() +
         "/'; sleep 0.5; xdotool key Return; sleep 1; xdotool key Escape; sleep 0.5; xdotool key Escape");
  EXPECT_FALSE(dialogs.save_file("corvinalis-backup-2026-01-02.cvbackup", kBackupFilter).has_value());
}

TEST_F(FileDialogsTest, OpenAnswersTheTypedFileAndCancelAnswersNothing) {
  const fs::path backup = folder / "journal.cvbackup";
  std::ofstream(backup) << "{}";
  person("xdotool key ctrl+l; sleep 0.2; xdotool type --delay 5 '" + backup.string() + "'; sleep 0.5; xdotool key Return");
  const auto opened = dialogs.open_file(kRestoreFilter);
  ASSERT_TRUE(opened.has_value());
  EXPECT_EQ(*opened, backup);

  person("xdotool key Escape");
  EXPECT_FALSE(dialogs.open_file(kRestoreFilter).has_value());
}

// The way the app asks: from the command thread, while the main loop goes on
// painting; the dialog opens on the main loop and the asking thread waits.
TEST_F(FileDialogsTest, AskedFromTheCommandThreadTheMainLoopShowsIt) {
  const fs::path backup = folder / "journal.cvbackup";
  std::ofstream(backup) << "{}";
  person("xdotool key ctrl+l; sleep 0.2; xdotool type --delay 5 '" + backup.string() + "'; sleep 0.5; xdotool key Return");
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  int ticks = 0;
  const guint ticker = g_timeout_add(
      10, [](gpointer data) -> gboolean { return ++*static_cast<int*>(data), G_SOURCE_CONTINUE; }, &ticks);
  std::optional<fs::path> opened;
  std::thread asker([&] {
    opened = dialogs.open_file(kRestoreFilter);
    g_idle_add([](gpointer data) -> gboolean { return g_main_loop_quit(static_cast<GMainLoop*>(data)), G_SOURCE_REMOVE; },
               loop);
  });
  g_main_loop_run(loop);
  asker.join();
  g_source_remove(ticker);
  g_main_loop_unref(loop);
  ASSERT_TRUE(opened.has_value());
  EXPECT_EQ(*opened, backup);
  EXPECT_GT(ticks, 0);  // the main loop ran while the dialog was open
}

// The window closed while a command waits for its dialog: it answers as cancelled.
TEST_F(FileDialogsTest, ClosingAnswersAWaitingDialogAsCancelled) {
  std::optional<std::optional<fs::path>> answer;
  std::thread asker([&] { answer = dialogs.save_file("corvinalis-backup-2026-01-02.cvbackup", kBackupFilter); });
  dialogs.close_all();  // the main loop has ended and never shows it
  asker.join();
  ASSERT_TRUE(answer.has_value());
  EXPECT_FALSE(answer->has_value());
  std::optional<fs::path> later = fs::path("unset");
  std::thread([&] { later = dialogs.open_file(kRestoreFilter); }).join();
  EXPECT_FALSE(later.has_value());  // and every later one at once
}

}  // namespace
}  // namespace corvinalis::shell
