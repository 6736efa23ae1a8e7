/*
 * Feeds literal texts to the JSON reader and compares kinds, values and error messages exactly,
 * then writes parsed documents back sorted, compact or pretty and compares the bytes. Reading and
 * writing are tied together: what the reader accepts at its depth limit must also be writable, and
 * a sorted text must read back with the same number kinds. The last block holds write_compact
 * against RapidJSON's own Writer instead of a literal. Each test parses or builds its own
 * documents, so the tests may run in any order.
 */
#include "lib/json_io.h"

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "support/synthetic_journal.h"

namespace corvinalis {
namespace {

// Depth 3 gives [[[]]]: the innermost array is empty, so the text nests exactly depth arrays.
std::string nested_arrays(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Depth 2 gives {"a":{"a":0}}. The 0 is there because the innermost member needs a value, and a
// number opens no further level.
std::string nested_objects(std::size_t depth) {
  std::string text;
  for (std::size_t i = 0; i < depth; ++i) text += "{\"a\":";
  return text + "0" + std::string(depth, '}');
}

// The kinds overlap: 5 answers true to both IsUint64 and IsInt64, so callers can't treat the two
// as exclusive. The limits are tested from both sides: 18446744073709551615 is 2^64-1 and stays
// whole, one more becomes a double; -9223372036854775808 is -2^63, one less becomes a double.
TEST(ParseJson, NumberKindsFollowTheirWriting) {
  struct Case {
    const char* text;
    bool is_uint64;
    bool is_int64;
    bool is_double;
  };
  // Kinds as the journal checks read them: whole unsigned, whole negative, else double.
  const Case cases[] = {
      {"5", true, true, false},
      {"18446744073709551615", true, false, false},
      {"18446744073709551616", false, false, true},
      {"-1", false, true, false},
      {"-9223372036854775808", false, true, false},
      {"-9223372036854775809", false, false, true},
      {"5.0", false, false, true},
      {"5e0", false, false, true},
      {"-0.0", false, false, true},
      {"-0", false, false, true},
  };
  for (const Case& c : cases) {
    auto parsed = parse_json(c.text);
    // Stops the test here because value() is read next. GoogleTest evaluates the streamed error()
    // only when the assertion fails, so it isn't called on a success.
    ASSERT_TRUE(parsed.ok()) << c.text << ": " << parsed.error();
    EXPECT_EQ(parsed.value().IsUint64(), c.is_uint64) << c.text;
    EXPECT_EQ(parsed.value().IsInt64(), c.is_int64) << c.text;
    EXPECT_EQ(parsed.value().IsDouble(), c.is_double) << c.text;
  }
}

TEST(ParseJson, RefusesWithTheReadersMessage) {
  struct Case {
    std::string text;
    const char* message;
  };
  // 17976931348623159e292 is 1.7976931348623159e308, just past the largest double,
  // 1.7976931348623157e308, so overflow must be found from digits and exponent together. In
  // \xC3\x28 the first byte announces a two-byte character, but 0x28 is no continuation byte. The
  // 200000 levels must come back as an ordinary error, where unbounded recursion could exhaust the
  // stack.
  const Case cases[] = {
      {"1e400", "Number too big to be stored in double."},
      {"-1e400", "Number too big to be stored in double."},
      {"1.8e308", "Number too big to be stored in double."},
      {"[17976931348623159e292]", "Number too big to be stored in double."},
      {"-1797693134862315900000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "00000",
       "Number too big to be stored in double."},
      {"{} x", "The document root must not be followed by other values."},
      {"[1] [2]", "The document root must not be followed by other values."},
      {"\xEF\xBB\xBF{}", "Invalid value."},
      {"NaN", "Invalid value."},
      {"", "The document is empty."},
      {"{\"a\":1,}", "Missing a name for object member."},
      {"\"\xC3\x28\"", "Invalid encoding in string."},
      // An escaped lone surrogate would become ill-formed UTF-8 in the stored text.
      {"[\"\\udc00\"]", "The surrogate pair in string is invalid."},
      {"{\"a\\udfff\":1}", "The surrogate pair in string is invalid."},
      {nested_arrays(200000), kJsonTooDeepMessage},
      {nested_objects(200000), kJsonTooDeepMessage},
  };
  for (const Case& c : cases) {
    auto parsed = parse_json(c.text);
    // Only the start of the text is printed, since the nested arrays alone are 400000 characters
    // long.
    ASSERT_FALSE(parsed.ok()) << c.text.substr(0, 40);
    EXPECT_EQ(parsed.error(), c.message) << c.text.substr(0, 40);
  }
}

// Pins the bound to the exact level: kMaxJsonDepth passes and one more fails, with arrays and
// objects counted alike.
TEST(ParseJson, DepthBoundIsInclusive) {
  EXPECT_TRUE(parse_json(nested_arrays(kMaxJsonDepth)).ok());
  EXPECT_FALSE(parse_json(nested_arrays(kMaxJsonDepth + 1)).ok());
  EXPECT_TRUE(parse_json(nested_objects(kMaxJsonDepth)).ok());
  EXPECT_FALSE(parse_json(nested_objects(kMaxJsonDepth + 1)).ok());
}

TEST(ParseJson, AcceptsTrailingBlanksTabsAndLineBreaks) {
  auto parsed = parse_json("{\"a\":[1,2]} \t\r\n");
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(parsed.value()["a"].Size(), 2u);
}

TEST(ParseJson, ExtremeDoublesKeepTheirValue) {
  // RapidJSON 1.1's full-precision conversion gave garbage for a zero significand
  // with a large exponent; values below the smallest subnormal read as zero.
  struct Case {
    const char* text;
    double value;
  };
  // 4.9e-324 rounds to the smallest subnormal, while 1e-400 lies far below it and becomes a zero
  // that keeps its sign. The 30-digit whole number is too big for 64 bits, so it is read as a
  // double.
  const Case cases[] = {
      {"0e300", 0.0},   {"-0.0e300", -0.0},  {"0e-300", 0.0},
      {"1e-400", 0.0},  {"-1e-400", -0.0},   {"4.9e-324", 4.9406564584124654e-324},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"123456789012345678901234567890", 1.2345678901234568e29},
  };
  for (const Case& c : cases) {
    auto parsed = parse_json(c.text);
    ASSERT_TRUE(parsed.ok()) << c.text << ": " << parsed.error();
    ASSERT_TRUE(parsed.value().IsDouble()) << c.text;
    EXPECT_EQ(parsed.value().GetDouble(), c.value) << c.text;
    // -0.0 and 0.0 compare equal, so the line above can't tell them apart; the sign bit has to be
    // compared separately.
    EXPECT_EQ(std::signbit(parsed.value().GetDouble()), std::signbit(c.value)) << c.text;
  }
}

TEST(ParseJson, DoublesReadBackExactly) {
  // Shortest forms that the default (normal precision) reader rounds wrongly.
  for (const char* text : {"0.1", "2.2250738585072014e-308", "1.7976931348623157e308", "9007199254740993.0",
                           "0.30000000000000004", "123456.78901234567"}) {
    auto parsed = parse_json(text);
    ASSERT_TRUE(parsed.ok()) << text;
    // Exact equality is intended, with strtod as the reference. For example, 9007199254740993 is
    // 2^53+1, halfway between two doubles, and goes to the even one, 9007199254740992.
    EXPECT_EQ(parsed.value().GetDouble(), std::strtod(text, nullptr)) << text;
  }
}

// A name may occur once per object, even if the repeated values are equal, as with the two x
// members. The same name on different levels is fine, as in {"a":{"a":{"a":1}}}, because each
// level is its own object. The empty name counts as a name like the others.
TEST(ParseJson, RefusesARepeatedMemberNameAtAnyDepth) {
  struct Case {
    const char* text;
    bool accepted;
  } cases[] = {
      {R"({"a":1,"b":2,"a":3})", false},
      {R"({"version":9,"settings":{"x":1,"x":1}})", false},
      {R"({"t":[{"id":"1","k":2},{"id":"2","k":3},{"id":"3","id":"4"}]})", false},  // after two of one shape
      {R"([{"b":1,"a":2},{"b":1,"a":2,"b":3}])", false},
      {R"([{"a":1,"b":2},{"b":1,"a":2},{"a":{"a":{"a":1}}}])", true},
      {R"({"":1,"a":""})", true},
  };
  for (const auto& c : cases) {
    auto parsed = parse_json(c.text);
    EXPECT_EQ(parsed.ok(), c.accepted) << c.text;
    if (!c.accepted) {
      EXPECT_EQ(parsed.error(), kJsonDuplicateMemberMessage) << c.text;
    }
  }
}

// The reader would stop at the NUL and take what came before for the whole text.
TEST(ParseJson, RefusesANulByteAnywhere) {
  using namespace std::string_view_literals;
  // The sv literals carry their length, so the NUL bytes and what follows them reach the reader; a
  // const char* would end at the first NUL. The message depends on where the reader is when it
  // meets the NUL: after the root, inside a string or before any value. In the last case the bad
  // byte 0xFF comes first and decides the message.
  struct Case {
    std::string_view text;
    const char* message;
  } cases[] = {
      {"{}\0{\"version\":9}"sv, "The document root must not be followed by other values."},
      {"{\"a\":1}\0"sv, "The document root must not be followed by other values."},
      {"{\"a\":1}  \0 "sv, "The document root must not be followed by other values."},
      {"{\"a\":\"x\0y\"}"sv, "Missing a closing quotation mark in string."},
      {"\0{}"sv, "The document is empty."},
      {"{\"a\":\"\xFF\"}\0"sv, "Invalid encoding in string."},
  };
  for (const auto& c : cases) {
    auto parsed = parse_json(c.text);
    ASSERT_FALSE(parsed.ok()) << c.message;
    EXPECT_EQ(parsed.error(), c.message);
  }
}

TEST(FindMember, FirstMemberOfTheKey) {
  auto parsed = parse_json(R"({"a":1,"b":2})");
  ASSERT_TRUE(parsed.ok());
  ASSERT_NE(find_member(parsed.value(), "b"), nullptr);
  EXPECT_EQ(find_member(parsed.value(), "b")->GetInt(), 2);
  EXPECT_EQ(find_member(parsed.value(), "c"), nullptr);
  // A value that is not an object also yields nullptr. RapidJSON's own FindMember asserts on such
  // a value, so the type must be checked before it is searched.
  EXPECT_EQ(find_member(JsonValue(7), "a"), nullptr);
}

TEST(WriteSortedCompact, SortsEveryObjectByBytes) {
  // "B" (0x42) < "a" (0x61) < "b" < "\xC3\xA9" (é); keys of nested objects too.
  auto parsed = parse_json(
      "{ \"b\": [ {\"z\": 1, \"y\": 2} ], \"\xC3\xA9\": null, \"a\": {\"d\": true, \"c\": false}, \"B\": \"x\" }");
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(write_sorted_compact(parsed.value()),
            "{\"B\":\"x\",\"a\":{\"c\":false,\"d\":true},\"b\":[{\"y\":2,\"z\":1}],\"\xC3\xA9\":null}");
  // Written after the sorted text from the same document: the old member order shows that sorting
  // left the document itself unchanged.
  EXPECT_EQ(write_compact(parsed.value()),
            "{\"b\":[{\"z\":1,\"y\":2}],\"\xC3\xA9\":null,\"a\":{\"d\":true,\"c\":false},\"B\":\"x\"}");
}

TEST(WriteSortedCompact, KeepsNumberKindsAndTextExactly) {
  // The keys are already in byte order, so the output must equal the input and a difference can
  // only come from how values are written.
  const std::string text =
      R"({"d":5.0,"e":-0.0,"i":-7,"s":"a\"b\\c\n\u0001\u0000z","u":18446744073709551615,"x":1e21,"y":0.1})";
  auto parsed = parse_json(text);
  ASSERT_TRUE(parsed.ok());
  const std::string written = write_sorted_compact(parsed.value());
  EXPECT_EQ(written,
            R"({"d":5.0,"e":-0.0,"i":-7,"s":"a\"b\\c\n\u0001\u0000z","u":18446744073709551615,"x":1e21,"y":0.1})");
  auto again = parse_json(written);
  ASSERT_TRUE(again.ok());
  EXPECT_TRUE(again.value()["d"].IsDouble());
  EXPECT_TRUE(again.value()["u"].IsUint64());
  // The nine characters are a, quote, b, backslash, c, line feed, 0x01, 0x00 and z. A length taken
  // with strlen would stop at the NUL and give 7.
  EXPECT_EQ(again.value()["s"].GetStringLength(), 9u);
}

TEST(WriteSortedCompact, RepeatedKeysKeepTheirOrder) {
  // The reader refuses such an object; one built in memory can still have it.
  JsonDocument object(rapidjson::kObjectType);
  int n = 1;
  // StringRef borrows the key without copying it, which is fine for literals. The members are b=1,
  // a=2, b=3, a=4, so an unstable sort could swap the values within a or within b.
  for (const char* key : {"b", "a", "b", "a"}) object.AddMember(rapidjson::StringRef(key), n++, object.GetAllocator());
  EXPECT_EQ(write_sorted_compact(object), R"({"a":2,"a":4,"b":1,"b":3})");
}

// Objects of one shape share one sorted order; an object of the same member
// count but other keys, written while the first is still open, has its own.
TEST(WriteSortedCompact, ObjectsOfOneShapeAndNestedOnesOfAnother) {
  // The third object has the keys of the first two but already sorted. Reusing their order, which
  // swaps the members, would write b before a, so a match must compare the keys in their sequence
  // and not just their number.
  auto parsed = parse_json(
      R"([{"b":{"y":1,"x":2},"a":0},{"b":{"y":3,"x":4},"a":5},{"a":6,"b":7},{"q":[{"y":8,"x":9}],"p":{"n":0,"m":1}}])");
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(write_sorted_compact(parsed.value()),
            R"([{"a":0,"b":{"x":2,"y":1}},{"a":5,"b":{"x":4,"y":3}},{"a":6,"b":7},{"p":{"m":1,"n":0},"q":[{"x":9,"y":8}]}])");
}

TEST(WriteSortedCompact, WritesTheDeepestAcceptedValue) {
  const std::string text = nested_arrays(kMaxJsonDepth);
  auto parsed = parse_json(text);
  ASSERT_TRUE(parsed.ok());
  // Without objects or blanks in the text there is nothing to reorder or drop, so the output must
  // equal the input.
  EXPECT_EQ(write_sorted_compact(parsed.value()), text);
}

TEST(WritePretty, TwoBlankIndentAndNoFinalLineBreak) {
  auto parsed = parse_json(R"({"format":"x","version":1,"list":[]})");
  ASSERT_TRUE(parsed.ok());
  // An empty array stays on one line as [] instead of being opened and closed on two.
  EXPECT_EQ(write_pretty(parsed.value()), "{\n  \"format\": \"x\",\n  \"version\": 1,\n  \"list\": []\n}");
}

}  // namespace
}  // namespace corvinalis

namespace corvinalis {
namespace {

// The compact text of RapidJSON's own Writer, which the stored journals of
// earlier versions were written with.
std::string rapidjson_compact(const JsonValue& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  // GetString points into the local buffer, so the text is copied out before the buffer is
  // destroyed.
  return std::string(buffer.GetString(), buffer.GetSize());
}

TEST(WriteCompact, SameTextAsRapidJsonsWriter) {
  std::string every_byte;
  // Starts at 1 because the StringRef below measures with strlen and would stop at a NUL. Ends at
  // 0x7F because a single byte from 0x80 up is not valid UTF-8.
  for (int c = 1; c < 0x80; ++c) every_byte.push_back(static_cast<char>(c));
  const std::string texts[] = {
      R"({"a":[1,-2,0.1,1e300,-0.0,5e-324,1.5,100.0,18446744073709551615,-9223372036854775808,true,false,null]})",
      R"({"s":"caf\u00e9 \ud83d\ude00 tab\t nl\n quote\" slash\\ / \u0001\u001f end","e":"","k\"ey":{}})",
      test::make_synthetic_journal(20),
  };
  for (const std::string& text : texts) {
    auto parsed = parse_json(text);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_EQ(write_compact(parsed.value()), rapidjson_compact(parsed.value()));
  }
  // Built in memory because raw control characters inside a string are not valid JSON text. Key
  // and value both borrow the characters of every_byte, which must therefore outlive this
  // document.
  JsonDocument bytes(rapidjson::kObjectType);
  bytes.AddMember(rapidjson::StringRef(every_byte.c_str()), rapidjson::StringRef(every_byte.c_str()), bytes.GetAllocator());
  EXPECT_EQ(write_compact(bytes), rapidjson_compact(bytes));
}

}  // namespace
}  // namespace corvinalis
