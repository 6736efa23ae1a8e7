// The built-in application configuration: package facts, the window "main", the
// page's content security policy and the page files embedded at build time.
#pragma once

#include <span>

#include "shell/shell.h"

namespace corvinalis::shell {

// The page's policy: everything from the app's own origin only; fonts are bundled
// with the page, so no outside host appears anywhere.
inline constexpr const char* kContentSecurityPolicy =
    "default-src 'self'; style-src 'self' 'unsafe-inline'; font-src 'self'; "
    "img-src 'self' data: blob:; connect-src 'self'";

AppContext generate_context();

// Generated at build time from the built page and icons/32x32.png.
std::span<const PackedFile> embedded_page_files();
WindowIcon embedded_window_icon();

}  // namespace corvinalis::shell
