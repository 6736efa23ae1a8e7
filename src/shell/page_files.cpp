/*
 * Answers requests for the app's own origin from Brotli-packed files in memory, and sorts URLs
 * into allowed, downloaded and refused. serve_page_file reduces the URL to a path, looks for an
 * exact match among the packed files, unpacks it and labels it by extension; a failure at any of
 * these steps gives the same 404. decide_navigation uses the same origin test, so both agree on
 * which URLs belong to the app. Nothing is kept between calls.
 */
#include "shell/page_files.h"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <utility>

namespace corvinalis::shell {
namespace {

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string_view extension_of(std::string_view path) {
  const auto slash = path.rfind('/');
  const auto dot = path.rfind('.');
  // A dot before the last slash belongs to a folder: "/v1.2/readme" has no extension, while
  // "/a.b/x.js" gives "js".
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return path.substr(dot + 1);
}

}  // namespace

std::string own_origin_url(std::string_view path) {
  std::string url(kOrigin);
  url.append(path);
  return url;
}

std::optional<std::string_view> own_origin_path(std::string_view url) {
  if (!starts_with(url, kOrigin) || url.size() == kOrigin.size() || url[kOrigin.size()] != '/') {
    return std::nullopt;
  }
  std::string_view path = url.substr(kOrigin.size());
  // Without a query or fragment find_first_of gives npos, and substr keeps the whole path. The
  // result is a view into `url` and must not outlive its text.
  path = path.substr(0, path.find_first_of("?#"));
  return path;
}

std::string_view mime_type_for(std::string_view path) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kTypes{{
      {"html", "text/html; charset=utf-8"},
      {"js", "text/javascript; charset=utf-8"},
      {"mjs", "text/javascript; charset=utf-8"},
      {"css", "text/css; charset=utf-8"},
      {"json", "application/json"},
      {"svg", "image/svg+xml"},
      {"png", "image/png"},
      {"jpg", "image/jpeg"},
      {"ico", "image/x-icon"},
      {"webp", "image/webp"},
      {"woff2", "font/woff2"},
      {"woff", "font/woff"},
      {"ttf", "font/ttf"},
      {"txt", "text/plain; charset=utf-8"},
  }};
  const std::string_view extension = extension_of(path);
  const auto found = std::find_if(kTypes.begin(), kTypes.end(), [&](const auto& entry) { return entry.first == extension; });
  return found == kTypes.end() ? std::string_view("application/octet-stream") : found->second;
}

Result<std::string> unpack_file(const PackedFile& file) {
  std::string bytes(file.size, '\0');
  // Goes in as the room in the buffer and comes out as the bytes written, so a file that unpacks
  // too short is caught below.
  std::size_t decoded = file.size;
  const BrotliDecoderResult result = BrotliDecoderDecompress(
      file.brotli.size(), file.brotli.data(), &decoded, reinterpret_cast<std::uint8_t*>(bytes.data()));
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded != file.size) {
    return make_error("page file " + std::string(file.path) + " is damaged");
  }
  return bytes;
}

PageResponse serve_page_file(std::span<const PackedFile> files, std::string_view url) {
  PageResponse not_found{404, "text/plain; charset=utf-8", "Not Found"};
  const auto path = own_origin_path(url);
  if (!path) return not_found;
  const auto file = std::find_if(files.begin(), files.end(), [&](const PackedFile& f) { return f.path == *path; });
  if (file == files.end()) return not_found;
  Result<std::string> bytes = unpack_file(*file);
  if (!bytes) return not_found;
  return PageResponse{200, std::string(mime_type_for(*path)), std::move(bytes.value())};
}

NavigationVerdict decide_navigation(std::string_view url) {
  if (own_origin_path(url)) return NavigationVerdict::Allow;
  const std::string blob_prefix = "blob:" + std::string(kOrigin) + "/";
  if (starts_with(url, blob_prefix) || starts_with(url, "data:")) return NavigationVerdict::Download;
  // Frames that the page builds itself (e.g. for printing or rendering) start blank.
  if (url == "about:blank" || url == "about:srcdoc") return NavigationVerdict::Allow;
  return NavigationVerdict::Refuse;
}

}  // namespace corvinalis::shell
