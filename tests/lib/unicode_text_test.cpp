/*
 * Checks UTF-8 decoding and upper-casing against fixed strings, including bytes that are not valid
 * UTF-8.
 */
#include "lib/unicode_text.h"

#include <gtest/gtest.h>

namespace corvinalis {
namespace {

// A bad byte b decodes to the lone surrogate 0xDC00 + b, so 0xC0 gives 0xDCC0. Valid UTF-8 cannot
// yield a surrogate, which keeps bad bytes apart from real characters.
TEST(DecodeUtf8, InvalidBytesStayDistinctAndMatchNoCharacter) {
  struct Case {
    std::string_view bytes;
    std::u32string code_points;
  };
  // RFC 3629 section 3: overlong forms, surrogates and values past U+10FFFF are invalid.
  const Case cases[] = {
      {"A\xC3\xA9", U"A\u00E9"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"\xC0\xAF", {0xDCC0, 0xDCAF}},
      {"\xED\xA0\x80", {0xDCED, 0xDCA0, 0xDC80}},
      {"\xF4\x90\x80\x80", {0xDCF4, 0xDC90, 0xDC80, 0xDC80}},
      {"\xE2\x82", {0xDCE2, 0xDC82}},
      {"\xFF", {0xDCFF}},
  };
  for (const Case& c : cases) EXPECT_EQ(decode_utf8(c.bytes), c.code_points);
}

TEST(TrimmedUpper, FullMappingAfterWhiteSpaceTrim) {
  EXPECT_EQ(trimmed_upper("\xE3\x80\x80 stra\xC3\x9F" "e\xC5\x89\t"), U"STRASSE\u02BCN");
  EXPECT_EQ(trimmed_upper(" \xC2\xA0 "), U"");
  // U+FEFF does not count as white space, so the trim keeps it.
  EXPECT_EQ(trimmed_upper("\xEF\xBB\xBF" "a"), U"\uFEFFA");
}

}  // namespace
}  // namespace corvinalis
