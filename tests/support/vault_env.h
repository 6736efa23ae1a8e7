// A throw-away data directory with a settable clock and scripted file dialogs,
// for tests that run the vault's commands.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "lib/clock.h"
#include "lib/command_handler.h"
#include "lib/file_dialogs.h"
#include "lib/runtime_security.h"
#include "support/test_files.h"

namespace corvinalis::test {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "corvinalis-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class FakeClock final : public Clock {
 public:
  // 2024-03-01T08:00:00Z, a whole second.
  FakeClock() : now_(std::chrono::sys_seconds(std::chrono::seconds(1709280000))) {}
  std::chrono::system_clock::time_point now() const override { return now_; }
  void set(std::chrono::system_clock::time_point t) { now_ = t; }
  template <class Rep, class Period>
  void advance(std::chrono::duration<Rep, Period> d) {
    now_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(d);
  }

 private:
  std::chrono::system_clock::time_point now_;
};

// Answers the next dialog with the scripted path (nullopt: cancel); counts calls.
class ScriptedDialogs final : public FileDialogs {
 public:
  std::optional<std::filesystem::path> next;
  int save_calls = 0;
  int open_calls = 0;
  std::string last_default_name;
  FileFilter last_filter;

  std::optional<std::filesystem::path> save_file(const std::string& default_name, const FileFilter& filter) override {
    ++save_calls;
    last_default_name = default_name;
    last_filter = filter;
    return std::exchange(next, std::nullopt);
  }
  std::optional<std::filesystem::path> open_file(const FileFilter& filter) override {
    ++open_calls;
    last_filter = filter;
    return std::exchange(next, std::nullopt);
  }
};

// One installation: its data directory (a sub-folder that the first open creates),
// clock, dialogs and security state.
struct VaultEnv {
  TempDir root;
  FakeClock clock;
  ScriptedDialogs dialogs;
  RuntimeSecurity security;
  AppHandle app{root.path() / "com.corvinalis.desktop", dialogs, clock};

  std::filesystem::path database_path() const { return app.data_dir / "corvinalis.sqlite3"; }
};

}  // namespace corvinalis::test
