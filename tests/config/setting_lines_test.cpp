// The KEY=VALUE lines that --list prints and --set-from reads: what counts as
// a setting, what is left out, and values that must come back as they went.
#include "config/setting_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/field_table.h"

namespace tw::test {
namespace {

// The expected form of one parsed line. It has no counterpart to the parser's text member, which
// the last test checks separately.
struct Parsed {
  int number;
  bool assignment;
  std::string key;
  std::string value;
};
bool operator==(const SettingsFileLine& line, const Parsed& want) {
  return line.number == want.number && line.assignment == want.assignment && line.key == want.key &&
         line.value == want.value;
}

struct ParseCase {
  const char* name;
  std::string text;
  std::vector<Parsed> lines;
};
// GoogleTest finds this overload by argument-dependent lookup, so a failing case is reported by
// its name instead of a dump of the struct's bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseSettings : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseSettings, FindsEachSettingWithItsLineNumber) {
  const ParseCase& c = GetParam();
  const std::vector<SettingsFileLine> lines = ParseSettingsFile(c.text);
  // Stops the test on a size mismatch, because the loop uses one index for both vectors.
  ASSERT_EQ(lines.size(), c.lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // EXPECT_TRUE can only report false, so the number, key and value are streamed by hand to show
    // what was parsed.
    EXPECT_TRUE(lines[i] == c.lines[i]) << "line " << i << ": " << lines[i].number << " \"" << lines[i].key
                                        << "\" = \"" << lines[i].value << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ParseSettings,
    testing::Values(ParseCase{"Empty", "", {}},
                    ParseCase{"CommentsAndBlankLinesCountButAreLeftOut",
                              "# node 1\n\n   \n\t\n  # indented\na=1\n",
                              {{6, true, "a", "1"}}},
                    ParseCase{
                        "EverythingAfterTheFirstEqualsSignIsTheValue",
                        "a==b=c\nb=  two  blanks  \nc=\n",
                        {{1, true, "a", "=b=c"}, {2, true, "b", "  two  blanks  "}, {3, true, "c", ""}}},
                    ParseCase{"BlanksAroundTheKeyAreDropped", "  a\t= 1 \n", {{1, true, "a", " 1 "}}},
                    ParseCase{"CrLfLineEndsAndNoneAtTheEnd",
                              "a=1\r\nb=2\r\nc=3",
                              {{1, true, "a", "1"}, {2, true, "b", "2"}, {3, true, "c", "3"}}},
                    ParseCase{"OnlyOneCrBeforeTheLineFeedIsALineEnd", "a=1\r\r\n", {{1, true, "a", "1\r"}}},
                    ParseCase{"AHashAfterTheKeyIsPartOfTheValue",
                              "a=#1 # not a comment\n",
                              {{1, true, "a", "#1 # not a comment"}}},
                    ParseCase{"ALineWithoutEqualsSignIsNoAssignment",
                              "a=1\njust words\n=2\n",
                              {{1, true, "a", "1"}, {2, false, "", ""}, {3, true, "", "2"}}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// Each value is one that a careless reader would alter: outer blanks, equals signs, a leading
// hash, backslashes, a tab, bytes above 127, or nothing at all.
TEST(SettingLines, WhatIsListedReadsBackUnchanged) {
  const std::vector<std::string> values = {"",  " leading", "trailing ",        "  both  ", "a=b",
                                           "=", "# hash",   "C:\\RA\\NODE*N\\", "\t tab",   "\x8e\xff"};
  std::string listed;
  // Every value is written under the same field, so this also relies on the parser returning
  // repeated keys as separate lines in file order, without merging them.
  for (const std::string& value : values) listed += SettingLine(Field(30), value);
  const std::vector<SettingsFileLine> lines = ParseSettingsFile(listed);
  ASSERT_EQ(lines.size(), values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(lines[i].key, "strings.greeting-string");
    EXPECT_EQ(lines[i].value, values[i]) << i;
  }
  // Pins the exact output: no blanks around the equals sign and a single line feed at the end,
  // which the concatenation above needs.
  EXPECT_EQ(SettingLine(Field(8), "5"), "paging.page-duration=5\n");
}

// The text member loses only the line end: the CR LF goes, but the blank before it stays.
TEST(SettingLines, TheWholeLineIsKeptForAMessage) {
  const std::vector<SettingsFileLine> lines = ParseSettingsFile("no equals sign here \r\n");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_FALSE(lines[0].assignment);
  EXPECT_EQ(lines[0].text, "no equals sign here ");
}

}  // namespace
}  // namespace tw::test
