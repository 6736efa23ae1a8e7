#include "lib/version.h"

namespace corvinalis {

const char* app_version() noexcept { return "0.3.10"; }

}  // namespace corvinalis
