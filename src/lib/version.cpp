/*
 * The version text comes from the CORVINALIS_VERSION macro, fixed at compile time.
 */
#include "lib/version.h"

namespace corvinalis {

const char* app_version() noexcept { return CORVINALIS_VERSION; }

}  // namespace corvinalis
