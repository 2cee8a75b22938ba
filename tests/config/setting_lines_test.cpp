// The KEY=VALUE lines that --list prints and --set-from reads: what counts as
// a setting, what is left out, and values that must come back as they went.
#include "config/setting_lines.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "config/field_table.h"
#include "support/config_dir.h"

namespace tw::test {
namespace {

// An expected line. It owns its strings, while the SettingsFileLine it is compared with only views
// the text that was read.
struct Parsed {
  int number;
  bool assignment;
  std::string key;
  std::string value;
};
// Leaves out the line's text member, which TheWholeLineIsKeptForAMessage checks instead.
bool operator==(const SettingsFileLine& line, const Parsed& want) {
  return line.number == want.number && line.assignment == want.assignment && line.key == want.key &&
         line.value == want.value;
}

// Every line the reader gives, as views into `text`.
std::vector<SettingsFileLine> ReadAll(std::string_view text) {
  std::vector<SettingsFileLine> lines;
  SettingsFileReader reader(text);
  // Next returns false at the end of the text. Copying a line copies its views and not the
  // characters, so the text passed in must outlive the returned vector.
  for (SettingsFileLine line; reader.Next(line);) lines.push_back(line);
  return lines;
}

struct ParseCase {
  const char* name;
  std::string text;
  std::vector<Parsed> lines;
};
// GoogleTest finds this by argument lookup and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseSettings : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseSettings, FindsEachSettingWithItsLineNumber) {
  const ParseCase& c = GetParam();
  const std::vector<SettingsFileLine> lines = ReadAll(c.text);
  // Must end the test on a mismatch, because the loop indexes both vectors with the same i.
  ASSERT_EQ(lines.size(), c.lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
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

TEST(SettingLines, WhatIsListedReadsBackUnchanged) {
  // Values that a trimming or splitting reader would damage: outer blanks and tabs, equals signs,
  // a leading hash, backslashes, bytes beyond ASCII and nothing at all. None holds a line break,
  // since each value has to fit on one line.
  const std::vector<std::string> values = {"",  " leading", "trailing ",        "  both  ", "a=b",
                                           "=", "# hash",   "C:\\RA\\NODE*N\\", "\t tab",   "\x8e\xff"};
  std::string listed;
  for (const std::string& value : values) listed += SettingLine(Field(30), value);
  const std::vector<SettingsFileLine> lines = ReadAll(listed);
  ASSERT_EQ(lines.size(), values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(lines[i].key, "strings.greeting-string");
    EXPECT_EQ(lines[i].value, values[i]) << i;
  }
  EXPECT_EQ(SettingLine(Field(8), "5"), "paging.page-duration=5\n");
}

TEST(SettingLines, TheWholeLineIsKeptForAMessage) {
  const std::vector<SettingsFileLine> lines = ReadAll("no equals sign here \r\n");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_FALSE(lines[0].assignment);
  // Only the line end is removed. The blank before it stays, so a message can quote the line as it
  // was written.
  EXPECT_EQ(lines[0].text, "no equals sign here ");
}

// The limit of a settings file's size, small here: a file of as many bytes is
// read whole, one of a byte more is too large (never cut to the limit).
TEST(SettingsFileSize, OneByteOverTheLimitIsTooLargeAndAFileAtItIsReadWhole) {
  struct Case {
    std::size_t size, limit;
    bool too_large;
  };
  ConfigDir dir;
  const std::string path = dir.path() + "/node.settings";
  // Sizes lie below, at and just above the limit, then far above it. The large pairs repeat the
  // edge at 200000, where a file is less likely to arrive in a single small read.
  for (const Case& c :
       {Case{0, 10, false}, Case{9, 10, false}, Case{10, 10, false}, Case{11, 10, true}, Case{12, 10, true},
        Case{200000, 10, true}, Case{200000, 200000, false}, Case{200001, 200000, true}}) {
    const std::string what = std::to_string(c.size) + " bytes, at most " + std::to_string(c.limit);
    std::string bytes(c.size, 'x');
    // Every seventh byte gets a changing letter, a at 0, h at 7, o at 14, so lost or misplaced
    // stretches are likely to show in the comparison. In a file of x alone only the length could
    // differ.
    for (std::size_t i = 0; i < bytes.size(); i += 7) bytes[i] = static_cast<char>('a' + i % 26);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is opened for reading. Truncating drops the previous case's bytes, as all
    // cases use one path.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    FileSystem& files = SystemFileSystem();
    const FileHandle file = files.OpenToRead(path, Waiting::kNever);
    ASSERT_TRUE(file);
    const SettingsText read = ReadSettingsText(files, file, c.limit);
    // Closed before the checks, so the text compared below must not depend on the open handle.
    files.Close(file);
    // Too large is an outcome of its own and does not count as a read error.
    EXPECT_FALSE(read.error) << what;
    EXPECT_EQ(read.too_large, c.too_large) << what;
    // Nothing is required of the text when the file is too large.
    if (!c.too_large) {
      EXPECT_EQ(read.text, bytes) << what;
    }
  }
}

}  // namespace
}  // namespace tw::test
