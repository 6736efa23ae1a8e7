/*
 * Works out the application's data path from the environment and creates directories that only
 * their owner can enter. Finding the path leaves the disk alone; ensure_app_data_dir passes it on
 * to ensure_private_dir, which open_database also calls directly.
 */
#include "lib/data_dir.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "lib/version.h"

namespace corvinalis {

Result<std::filesystem::path> app_data_dir() {
  std::filesystem::path base;
  // A relative XDG_DATA_HOME is passed over and HOME decides: HOME=/home/u gives
  // /home/u/.local/share.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    return make_error("Direktori data aplikasi tidak ditemukan.");
  }
  return base / kAppIdentifier;
}

Result<std::filesystem::path> ensure_app_data_dir() {
  auto dir = app_data_dir();
  if (!dir) return dir;
  RETURN_IF_ERROR(ensure_private_dir(dir.value()));
  return dir;
}

Status ensure_private_dir(const std::filesystem::path& dir) {
  // Missing parents are made owner-only as well, whatever the umask: mkdir's
  // mode is only narrowed by it, and 0777 & ~000 would leave them open to all.
  std::filesystem::path parent;
  for (const auto& part : dir.parent_path()) {
    parent /= part;
    // EEXIST is the usual answer here, starting with "/" itself.
    if (::mkdir(parent.c_str(), 0700) != 0 && errno != EEXIST) return make_error(std::strerror(errno));
  }
  if (::mkdir(dir.c_str(), 0700) != 0) {
    if (errno != EEXIST) return make_error(std::strerror(errno));
    // stat follows links, so a symbolic link to a directory is accepted and the chmod below
    // narrows its target.
    struct stat info {};
    if (::stat(dir.c_str(), &info) != 0) return make_error(std::strerror(errno));
    if (!S_ISDIR(info.st_mode)) return make_error(std::strerror(ENOTDIR));
    if ((info.st_mode & 077) != 0 && ::chmod(dir.c_str(), 0700) != 0) return make_error(std::strerror(errno));
  }
  return ok_status();
}

}  // namespace corvinalis
