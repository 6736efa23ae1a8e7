#include "shell/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace corvinalis::shell {

Result<bool> hold_instance_lock(const std::filesystem::path& data_dir) {
  const std::filesystem::path path = data_dir / kInstanceLockFile;
  // A lock of its own, never the database's: SQLite's locks come and go with
  // each command's connection. Not inherited by the web view's processes.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return make_error(std::strerror(errno));
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;  // kept open, and so held, for the process's life
    if (errno == EINTR) continue;
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return false;
    return make_error(std::strerror(error));
  }
}

}  // namespace corvinalis::shell
