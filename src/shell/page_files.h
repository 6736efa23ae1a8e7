// Serving the embedded page from the app's own origin, and which URLs the window
// may show at all.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/result.h"
#include "shell/shell.h"

namespace corvinalis::shell {

inline constexpr std::string_view kScheme = "app";
inline constexpr std::string_view kOrigin = "app://localhost";

// "app://localhost" + path.
std::string own_origin_url(std::string_view path);

// The path of a URL of the app's own origin, without query or fragment;
// nullopt for every other URL (other schemes, hosts, ports, user info).
std::optional<std::string_view> own_origin_path(std::string_view url);

std::string_view mime_type_for(std::string_view path);

Result<std::string> unpack_file(const PackedFile& file);

struct PageResponse {
  int status = 404;
  std::string mime_type;
  std::string body;
};

// 200 with the file's bytes and type, or 404 (plain text) for any unknown path,
// another origin, or a file that does not decompress to its recorded length.
PageResponse serve_page_file(std::span<const PackedFile> files, std::string_view url);

enum class NavigationVerdict { Allow, Download, Refuse };

// Only the app's own pages may be shown. Same-origin blob: URLs and data: URLs
// are what the page offers as file downloads: they always become a download, so
// an export can never replace the page.
NavigationVerdict decide_navigation(std::string_view url);

}  // namespace corvinalis::shell
