#include "lib/backup.h"

namespace corvinalis {

// Placeholder until backups are in.
Result<std::string> backup_app_data(const AppHandle&, RuntimeSecurity&) {
  return make_error("Backup belum tersedia.");
}

Result<std::string> restore_app_data(const AppHandle&, RuntimeSecurity&, const std::string&) {
  return make_error("Restore belum tersedia.");
}

}  // namespace corvinalis
