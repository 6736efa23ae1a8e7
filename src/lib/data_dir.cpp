#include "lib/data_dir.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "lib/version.h"

namespace corvinalis {

Result<std::filesystem::path> app_data_dir() {
  std::filesystem::path base;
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
  std::error_code ec;
  std::filesystem::create_directories(dir.value().parent_path(), ec);
  if (ec) return make_error(ec.message());
  if (::mkdir(dir.value().c_str(), 0700) != 0 && errno != EEXIST) {
    return make_error(std::strerror(errno));
  }
  return dir;
}

}  // namespace corvinalis
