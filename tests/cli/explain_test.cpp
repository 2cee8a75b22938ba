// twconfig --explain: every key's description, as the field table makes it,
// with its value in the file; the manual page's entry says the same.
#include <regex>
#include <string>
#include <vector>

#include "config/field_table.h"
#include "config/setting_description.h"
#include "run_twconfig.h"

namespace tw::cli {
namespace {

// Ends each line with a newline, the last one too, so that the expected "Value:" line can be
// appended directly.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The manual page's entry of a key as plain text: roff's escapes undone, its
// lines joined with blanks.
std::string ManPageEntry(const std::string& page, const FieldInfo& field) {
  std::string key;
  // The page writes each hyphen of a key as \-, so paging.page-duration is looked up as
  // paging.page\-duration.
  for (const char c : field.key) key += c == '-' ? std::string("\\-") : std::string(1, c);
  const std::string head = ".BR " + key + " \" (line " + std::to_string(field.index) + ")\"\n";
  const std::size_t start = page.find(head);
  // An entry that is not found gives an empty text, on which the caller's searches for the
  // description's parts then fail.
  if (start == std::string::npos) return {};
  // The page's last entry may have no .TP after it: end is then npos, and substr cuts the
  // oversized count to what is left of the page.
  const std::size_t end = page.find("\n.TP\n", start + head.size());
  std::string roff = page.substr(start + head.size(), end - start - head.size());
  std::string text;
  for (const std::string& line : Lines(roff + "\n")) {
    if (line == ".br") continue;
    // Joining with blanks lets a phrase be found even where the page's source breaks it over two
    // lines.
    text += (text.empty() ? "" : " ") + line;
  }
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"\\&", ""}, {"\\-", "-"}, {"\\e", "\\"}, {"\\(lq", "\""}, {"\\(rq", "\""}}) {
    // The search resumes behind the replacement, so a backslash just produced is not read again:
    // \ee becomes \e, not a single backslash.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
      text.replace(at, from.size(), to);
    }
  }
  return text;
}

TEST_F(CliTest, ExplainPrintsEveryKeysDescriptionWithItsValueAsTheManualPageDoes) {
  dir_.WriteConfig(DefaultFileWith({{8, "7"}, {18, "SECRET"}, {39, "OFF"}, {93, "kept \x1b[2J"}}));
  const std::string page = ReadFile(TW_MAN_PAGE);
  ASSERT_FALSE(page.empty()) << TW_MAN_PAGE;
  int explained = 0;
  for (const FieldInfo& field : AllFields()) {
    if (field.key.empty()) continue;
    SCOPED_TRACE(std::string(field.key));
    ++explained;
    const CliRun run = Run({"--explain", std::string(field.key), cfg()});
    ASSERT_EQ(run.status, 0) << testing::PrintToString(run);
    EXPECT_EQ(run.err, "");
    // The expected text is built from the field's own description, so this test checks that
    // program and page agree with it, not how it is worded.
    const SettingDescription description = DescribeSetting(field);
    std::string value;
    switch (field.index) {
      case 8: value = "7"; break;
      case 18: value = "****** "; break;  // stars, and how to see it
      case 39: value = "*** "; break;
      case 93: value = "kept <code 27>[2J"; break;  // no code reaches the terminal
      default: value = ShownValue(std::string(field.default_value)); break;
    }
    const std::string in = (value.back() == ' ' ? value + "in " : value + " in ") + cfg();
    const std::string tail = value.back() == ' ' ? " (--show-password shows it)" : "";
    EXPECT_EQ(run.out, Joined(DescriptionLines(description)) + "  Value:    " + in + tail + "\n");

    // One description behind both: the page's entry names the same parts.
    const std::string entry = ManPageEntry(page, field);
    EXPECT_NE(entry.find(description.use), std::string::npos) << entry;
    EXPECT_NE(entry.find("Takes " + description.form + "; stored " + description.stored + "."),
              std::string::npos)
        << entry;
    // An empty part has no sentence to look for; the same goes for the warning below and for a
    // width of 0.
    if (!description.replaced.empty()) {
      EXPECT_NE(entry.find("In the menus " + description.replaced + "; --set refuses it."), std::string::npos)
          << entry;
    }
    if (!description.warned.empty()) {
      EXPECT_NE(entry.find("Stored with a warning: " + description.warned + "."), std::string::npos) << entry;
    }
    if (description.width > 0) {
      EXPECT_NE(entry.find(", at most " + std::to_string(description.width) + " characters."),
                std::string::npos)
          << entry;
    }
    EXPECT_NE(entry.find("Default: \"" + ShownValue(description.default_value) + "\"."), std::string::npos)
        << entry;
  }
  // Keeps the loop from passing with keys missing: exactly 100 fields must have one.
  EXPECT_EQ(explained, 100);
}

TEST_F(CliTest, ExplainShowsAPasswordOnlyWhenAskedAndTakesLinesAndSeveralKeys) {
  dir_.WriteConfig(DefaultFileWith({{18, "SECRET"}}));
  CliRun run = Run({"--explain", "18", "--show-password", cfg()});
  EXPECT_EQ(run.status, 0) << testing::PrintToString(run);
  // The newline in front ties the match to the start of a line, and the text after the path shows
  // that no hint about --show-password follows.
  EXPECT_NE(run.out.find("\n  Value:    SECRET in " + cfg() + "\n"), std::string::npos) << run.out;

  run = Run({"--explain=paging.silent-bell", "--explain", "paging.page-duration", cfg()});
  EXPECT_EQ(run.status, 0) << testing::PrintToString(run);
  EXPECT_EQ(run.out.rfind("paging.silent-bell (line 19 of TWINTALK.CFG)\n", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("\n\npaging.page-duration (line 8 of TWINTALK.CFG)\n"), std::string::npos)
      << run.out;

  // Without a file the description stands, and the value says why there is none.
  run = Run({"--explain", "paging.page-duration", dir_.path() + "/none/TWINTALK.CFG"});
  // The unreadable file is reported within the output and does not make the run fail.
  EXPECT_EQ(run.status, 0) << testing::PrintToString(run);
  EXPECT_NE(run.out.find("\n  Value:    none: " + dir_.path() +
                         "/none/TWINTALK.CFG: cannot be read: No such file or directory\n"),
            std::string::npos)
      << run.out;

  // The key is misspelled on purpose, to get the suggestion.
  run = Run({"--explain", "paging.page-duraton", cfg()});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("did you mean \"paging.page-duration\"?"), std::string::npos) << run.err;
  run = Run({"--list", "--show-password", cfg()});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("--show-password goes with --explain"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace tw::cli
