#include "lib/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace corvinalis {
namespace {

Error errno_error(int error) { return make_error(std::strerror(error)); }

// Closes the descriptor and, unless released, removes the temporary file.
class TemporaryFile {
 public:
  TemporaryFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  // close(2) can report a failed write-back of its own.
  int close() {
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }
  void keep() { path_.clear(); }

 private:
  int fd_;
  std::string path_;
};

Status write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno_error(errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return ok_status();
}

// mkstemp's name for the new file: this prefix, then six letters or digits.
constexpr std::string_view kTemporaryPrefix = ".corvinalis-backup-";
constexpr std::size_t kTemporarySuffixSize = 6;

bool is_our_temporary_name(std::string_view name) {
  if (name.size() != kTemporaryPrefix.size() + kTemporarySuffixSize || !name.starts_with(kTemporaryPrefix)) {
    return false;
  }
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(kTemporaryPrefix.size()), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

// A write killed part-way leaves its new file beside the target. Removes such
// files of ours from `folder`: regular files of this user whose name is exactly
// one that mkstemp makes from our pattern. Nothing else is touched, and a file
// that cannot be removed is left for the next time.
void remove_stale_temporaries(const std::filesystem::path& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const int dir_fd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    if (!is_our_temporary_name(entry->d_name)) continue;
    struct stat info {};
    if (::fstatat(dir_fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
    ::unlinkat(dir_fd, entry->d_name, 0);
  }
  ::closedir(dir);
}

}  // namespace

Status replace_file_atomically(const std::filesystem::path& target, std::string_view bytes) {
  const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
  remove_stale_temporaries(folder);
  // A short fixed name, so that a target name near the length limit still fits.
  std::string pattern = (folder / (std::string(kTemporaryPrefix) + std::string(kTemporarySuffixSize, 'X'))).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return errno_error(errno);
  TemporaryFile temporary(fd, pattern);

  if (Status written = write_all(temporary.fd(), bytes); !written) return written;
  if (::fsync(temporary.fd()) != 0) return errno_error(errno);
  if (temporary.close() != 0) return errno_error(errno);
  if (::rename(temporary.path().c_str(), target.c_str()) != 0) return errno_error(errno);
  temporary.keep();

  // Make the rename itself durable; the new file is complete either way.
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return ok_status();
}

Result<std::string> read_file_bytes(const std::filesystem::path& path, std::size_t limit, const char* not_regular) {
  // A socket cannot be opened at all, so its kind is looked at first; fstat then
  // checks the file actually opened, which may have been swapped in between.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno_error(errno);
  if (!S_ISREG(info.st_mode)) return make_error(not_regular);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return errno_error(errno);
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return make_error(not_regular);
  }
  std::string bytes;
  char buffer[65536];
  while (bytes.size() <= limit) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return errno_error(error);
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (bytes.size() > limit + 1) bytes.resize(limit + 1);
  return bytes;
}

}  // namespace corvinalis
