// Room files' JSON read within bounds, every refusal in the game's words with the place an
// editor shows, and the short excerpts that messages quote of outside text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rooms/json_text.h"
#include "platform/text/excerpt.h"

namespace flagshot {
namespace {

using namespace std::string_literals;

// Small bounds, so that each case shows its bound with a short text.
constexpr JsonBounds kBounds{.nesting = 4, .textBytes = 8, .values = 12};

struct RefusalCase {
  const char* name;
  std::string text;
  std::string error;  // "" for a text that is read
};
void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

class JsonRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(JsonRefusal, SaysWhatAndWhereInItsOwnWords) {
  const RefusalCase& c = GetParam();
  JsonText read = readJsonText(c.text, kBounds);
  EXPECT_EQ(read.error, c.error);
  EXPECT_EQ(read.error.find("json.exception"), std::string::npos);
  if (c.error.empty()) {
    EXPECT_FALSE(read.value.is_null());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonRefusal,
    ::testing::Values(
        RefusalCase{"within_every_bound", R"([[[{"a":"12345678"}]]])", ""},
        // The library's reader would stop at the NUL and never see the rest.
        RefusalCase{"nul_then_more", "{\"a\":1}\0{\"b\":"s, "a NUL byte at line 1, column 8"},
        RefusalCase{"nul_at_the_end", "{\"a\":1}\n\0"s, "a NUL byte at line 2, column 1"},
        RefusalCase{"more_after_the_end", "{\"a\":1}\n  x",
                    "more after the end of the JSON at "
                    "line 2, column 3: 'x'"},
        RefusalCase{"a_second_value", "[1] [2]",
                    "more after the end of the JSON at line 1, "
                    "column 5: '[1] ['"},
        RefusalCase{"white_space_after_the_end", "{\"a\":1} \t\r\n", ""},
        // The library's out_of_range.406, which names no place.
        RefusalCase{"number_overflow", "{\"a\":\n 1e400}",
                    "a number too large for the game at line 2, column 6: '1e400'"},
        RefusalCase{"syntax", "{\"a\" 1}", "not valid JSON at line 1, column 6: '{\"a\" 1'"},
        RefusalCase{"empty", "", "the JSON stops short at line 1, column 1"},
        RefusalCase{"ends_too_soon", "{\"a\":[1,",
                    "the JSON stops short at line 1, column 9: "
                    "'{\"a\":[1,'"},
        RefusalCase{"nested_too_deep", "[[[[[1]]]]]",
                    "lists and objects nested more than 4 deep at line 1, column 5: '[[[[['"},
        RefusalCase{"objects_nested_too_deep", R"({"a":{"b":{"c":{"d":{}}}}})",
                    "lists and objects nested more than 4 deep at line 1, column 21: "
                    "'{\"a\":{\"b\":{\"c\":{\"d\":{'"},
        RefusalCase{"text_too_long", "[\"123456789\"]",
                    "a text longer than 8 bytes ending at line 1, column 12: '123456789'"},
        RefusalCase{"key_too_long", "{\"123456789\":1}",
                    "a text longer than 8 bytes ending at line 1, column 12: '123456789'"},
        RefusalCase{"too_many_values", "[1,2,3,4,5,6,7,8,9,10,11,12]",
                    "more than 12 values by line 1, column 28"}),
    [](const auto& info) { return std::string(info.param.name); });

// The place of a fault on line 50, in a file whose lines end in any of the three ways: a lone
// CR ends a line as LF and CRLF do, and a column counts characters, not bytes.
TEST(JsonText, APlaceCountsEveryKindOfLineEndAndCharactersNotBytes) {
  for (std::string end : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(testing::PrintToString(end));
    std::string text = "{";
    for (int line = 2; line < 50; ++line) text += end + "\"k" + std::to_string(line) + "\": 1,";
    text += end + "\"ağaç\": x}"s;
    JsonText read = readJsonText(text, {.nesting = 4, .textBytes = 64, .values = 100});
    EXPECT_EQ(read.error, "not valid JSON at line 50, column 9: '\"ağaç\": x'");
  }
}

struct ExcerptCase {
  std::string text;
  std::string shown;
};

TEST(Excerpt, QuotesAShortValidTextWithoutControlBytes) {
  const std::string forty(40, 'a');
  const ExcerptCase cases[] = {
      {"obj_wall", "'obj_wall'"},
      {"", "''"},
      {forty, "'" + forty + "'"},
      {forty + "b", "'" + forty + "...' (41 bytes)"},
      {std::string(8 << 20, 'k'), "'" + std::string(40, 'k') + "...' (8388608 bytes)"},
      // A two-byte letter across the cut is left out whole.
      {std::string(39, 'a') + "ğ", "'" + std::string(39, 'a') + "...' (41 bytes)"},
      {"ağaç", "'ağaç'"},
      {"a\x01\nb", "'a\\u0001\\nb'"},
      {"a\xff"
       "b",
       "'a\xef\xbf\xbd"
       "b'"},
      {"say \"hi\"", "'say \"hi\"'"},
      {"a\\b", "'a\\\\b'"},
  };
  for (const ExcerptCase& c : cases) EXPECT_EQ(excerpt(c.text), c.shown) << c.text.substr(0, 50);
}

}  // namespace
}  // namespace flagshot
