/*
 * Checks how packed page files are found by URL, unpacked and given a type, which addresses the
 * window may show, and what the application context holds. The fixture packs its own texts, so the
 * lookup tests do not depend on the built page; a later test unpacks the files embedded in the
 * program. Lookup wants the exact scheme and host and a path that matches letter for letter, and
 * whatever fails that gets a plain 404.
 */
#include "shell/page_files.h"

#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/app_context.h"
#include "shell/shell.h"

namespace corvinalis::shell {
namespace {

std::vector<unsigned char> brotli(const std::string& text) {
  std::size_t size = BrotliEncoderMaxCompressedSize(text.size()) + 16;
  std::vector<unsigned char> out(size);
  // size goes in as the room in out and comes back as the compressed length, to which the vector
  // is then cut.
  EXPECT_TRUE(BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, text.size(),
                                    reinterpret_cast<const uint8_t*>(text.data()), &size, out.data()));
  out.resize(size);
  return out;
}

class PageFilesTest : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared, so the texts must stay above their
  // packed forms, and both above files, which is built from them.
  const std::string html = "<!doctype html><title>Corvinalis</title>";
  // A long run of one letter packs very small, so unpacking has to produce far more bytes than it
  // reads.
  const std::string script = std::string(100000, 'x') + "export {};";
  const std::vector<unsigned char> html_packed = brotli(html);
  const std::vector<unsigned char> script_packed = brotli(script);
  const std::vector<PackedFile> files{
      {"/index.html", html_packed, html.size()},
      {"/assets/index-abc.js", script_packed, script.size()},
      // Recorded length disagrees with the bytes: must never be served.
      {"/assets/damaged.css", html_packed, html.size() + 1},
  };
};

TEST_F(PageFilesTest, ServesKnownFilesWithTheirBytesAndType) {
  const PageResponse page = serve_page_file(files, "app://localhost/index.html");
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.mime_type, "text/html; charset=utf-8");
  EXPECT_EQ(page.body, html);

  // The query and fragment play no part in the lookup, so this finds /assets/index-abc.js.
  const PageResponse bundle = serve_page_file(files, "app://localhost/assets/index-abc.js?v=1#x");
  EXPECT_EQ(bundle.status, 200);
  EXPECT_EQ(bundle.mime_type, "text/javascript; charset=utf-8");
  EXPECT_EQ(bundle.body, script);
}

TEST_F(PageFilesTest, AnswersNotFoundForEverythingElse) {
  // Most of these are near misses of an address that is served: another letter case, a dot
  // segment, a host that only begins with localhost, an added port or user name, another scheme.
  // The damaged file is listed in files, yet is answered as if it were absent.
  for (const char* url : {
           "app://localhost/", "app://localhost/INDEX.HTML", "app://localhost/assets/", "app://localhost/../index.html",
           "app://localhost/assets/damaged.css", "app://localhost.evil/index.html", "app://other/index.html",
           "app://localhost:8080/index.html", "app://user@localhost/index.html", "https://localhost/index.html",
           "app://localhost", "",
       }) {
    const PageResponse page = serve_page_file(files, url);
    EXPECT_EQ(page.status, 404) << url;
    EXPECT_EQ(page.mime_type, "text/plain; charset=utf-8") << url;
  }
}

TEST(MimeTypes, FollowTheExtension) {
  // The type follows the text after the last dot of the last path segment. The dot in /assets.d/
  // therefore does not count, and archive.js.map.unknown is judged by "unknown", not by "js".
  const std::pair<const char*, const char*> cases[] = {
      {"/index.html", "text/html; charset=utf-8"},
      {"/assets/a.js", "text/javascript; charset=utf-8"},
      {"/assets/a.css", "text/css; charset=utf-8"},
      {"/assets/inter-latin-400-normal.woff2", "font/woff2"},
      {"/assets/inter-latin-400-normal.woff", "font/woff"},
      {"/assets/logo.svg", "image/svg+xml"},
      {"/assets/logo.png", "image/png"},
      {"/assets/data.json", "application/json"},
      {"/assets.d/noextension", "application/octet-stream"},
      {"/assets/archive.js.map.unknown", "application/octet-stream"},
  };
  for (const auto& [path, type] : cases) EXPECT_EQ(mime_type_for(path), type) << path;
}

TEST(Navigation, OnlyTheOwnOriginIsShownAndOfferedFilesAreDownloaded) {
  const std::pair<const char*, NavigationVerdict> cases[] = {
      {"app://localhost/index.html", NavigationVerdict::Allow},
      {"app://localhost/index.html#settings", NavigationVerdict::Allow},
      {"about:blank", NavigationVerdict::Allow},
      {"blob:app://localhost/4f9c1e2a-0000-4000-8000-000000000000", NavigationVerdict::Download},
      {"data:text/csv;charset=utf-8,a,b", NavigationVerdict::Download},
      {"blob:https://example.com/4f9c1e2a", NavigationVerdict::Refuse},
      {"blob:app://localhost.evil/4f9c1e2a", NavigationVerdict::Refuse},
      {"https://example.com/", NavigationVerdict::Refuse},
      {"http://127.0.0.1:5173/index.html", NavigationVerdict::Refuse},
      {"file:///etc/passwd", NavigationVerdict::Refuse},
      {"app://evil/index.html", NavigationVerdict::Refuse},
      {"javascript:alert(1)", NavigationVerdict::Refuse},
      {"", NavigationVerdict::Refuse},
  };
  for (const auto& [url, verdict] : cases) EXPECT_EQ(decide_navigation(url), verdict) << url;
}

TEST(EmbeddedPage, HoldsTheBuiltIndexAndEveryFileUnpacks) {
  const auto files = embedded_page_files();
  ASSERT_FALSE(files.empty());
  bool has_index = false;
  for (const PackedFile& file : files) {
    Result<std::string> bytes = unpack_file(file);
    ASSERT_TRUE(bytes.ok()) << file.path;
    // The recorded size has to be exact, since serve_page_file answers 404 for a file whose size
    // disagrees with its bytes.
    EXPECT_EQ(bytes.value().size(), file.size);
    // Tiny or already compressed content can grow a little when packed, so up to 63 extra bytes
    // are allowed.
    EXPECT_LT(file.brotli.size(), file.size + 64) << file.path;
    if (file.path == "/index.html") {
      has_index = true;
      EXPECT_NE(bytes.value().find("<div id=\"root\"></div>"), std::string::npos);
      EXPECT_NE(bytes.value().find("<html lang=\"id\">"), std::string::npos);
    }
  }
  EXPECT_TRUE(has_index);
}

TEST(Configuration, WindowMainAndItsIcon) {
  const AppContext context = generate_context();
  EXPECT_EQ(context.identifier, "com.corvinalis.desktop");
  EXPECT_EQ(context.version, CORVINALIS_PROJECT_VERSION);
  EXPECT_EQ(context.window.label, "main");
  EXPECT_EQ(context.window.title, "Corvinalis - Trading Journal");
  EXPECT_EQ(context.window.width, 1280);
  EXPECT_EQ(context.window.height, 800);
  EXPECT_EQ(context.window.min_width, 1000);
  EXPECT_EQ(context.window.min_height, 650);
  EXPECT_TRUE(context.window.centered);
  EXPECT_EQ(context.start_page, "/index.html");
  EXPECT_EQ(context.icon.size, 32);
  // Stops the test here if the size is wrong, because the checks below index into the buffer.
  ASSERT_EQ(context.icon.rgba.size(), 32u * 32u * 4u);
  // The tile's corners are transparent, its centre opaque.
  EXPECT_EQ(context.icon.rgba[3], 0);
  // Pixels are stored row by row in four bytes with alpha last. Row 16, column 16 is pixel 528, so
  // its alpha is at 528 * 4 + 3 = 2115.
  EXPECT_EQ(context.icon.rgba[(16 * 32 + 16) * 4 + 3], 255);
}

}  // namespace
}  // namespace corvinalis::shell
