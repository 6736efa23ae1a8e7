/*
 * Checks that one process at a time can hold the lock on a directory. Each test gets its own
 * temporary tree, and a forked child acts as the other process, handing its answer back as an exit
 * status.
 */
#include "shell/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace corvinalis::shell {
namespace {

namespace fs = std::filesystem;

class InstanceLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/corvinalis-instance-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root = pattern;
    fs::create_directory(root / "one");
    fs::create_directory(root / "other");
  }
  void TearDown() override { fs::remove_all(root); }

  // What hold_instance_lock answers in a separate process: 1 held, 0 refused, 2 error.
  static int in_child(const fs::path& dir) {
    const pid_t child = ::fork();
    // The child leaves through _exit, so it does not return into the test run or run the exit
    // handlers copied from the parent.
    if (child == 0) {
      const Result<bool> held = hold_instance_lock(dir);
      ::_exit(!held ? 2 : held.value() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no exit status; -1 keeps that apart from the three answers.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path root;
};

TEST_F(InstanceLockTest, ASecondProcessOnTheSameDirectoryIsRefusedAnotherDirectoryIsNot) {
  EXPECT_EQ(in_child(root / "one"), 1);  // free before anyone holds it, and freed when its holder ends

  const Result<bool> held = hold_instance_lock(root / "one");
  ASSERT_TRUE(held.ok()) << held.error();
  EXPECT_TRUE(held.value());
  EXPECT_EQ(in_child(root / "one"), 0);
  EXPECT_EQ(in_child(root / "other"), 1);

  struct stat info {};
  ASSERT_EQ(::stat((root / "one" / kInstanceLockFile).c_str(), &info), 0);
  // The mask drops the file type bits and leaves the permissions: read and write for the owner
  // alone.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(InstanceLockTest, AMissingDirectoryAnswersTheFileSystemsText) {
  const Result<bool> held = hold_instance_lock(root / "missing");
  ASSERT_FALSE(held.ok());
  EXPECT_EQ(held.error(), "No such file or directory");
}

}  // namespace
}  // namespace corvinalis::shell
