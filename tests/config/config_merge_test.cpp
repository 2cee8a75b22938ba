// The line-by-line merge of two editors' changes to TWINTALK.CFG.
#include "config/config_merge.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/config_dir.h"

namespace tw::test {
namespace {

using Lines = std::map<int, std::string>;

// Lines not named keep their defaults, and the defaults are also what both sides loaded, so each
// map is exactly what that side changed.
ConfigTable DefaultsWith(const Lines& lines) {
  ConfigTable table = DefaultSettings();
  for (const auto& [line, text] : lines) table.Set(line, text);
  return table;
}

// Where both sides changed a line differently, `merged` expects ours and `conflicts` lists the
// line with both texts, in ascending order of lines. `theirs_taken` is true only if a line in the
// result comes from them alone: it stays false when both made the same change or when the only
// foreign change lost a conflict.
struct MergeCase {
  const char* name;
  Lines ours, theirs;  // what each side changed in the loaded defaults
  Lines merged;        // the result's lines that differ from the defaults
  std::vector<LineConflict> conflicts;
  bool theirs_taken;
};

TEST(MergeConfigTest, TakesEachSidesChangesAndReportsLinesBothChangedDifferently) {
  // In "several lines", 2 is changed by us alone and 3 and 99 by them alone, so each change
  // stands; 5 is the same on both sides and raises nothing; 58 and 90 differ, keep our text and
  // become the two conflicts.
  const MergeCase cases[] = {
      {"nothing changed", {}, {}, {}, {}, false},
      {"ours only", {{2, "Sysop Sam"}}, {}, {{2, "Sysop Sam"}}, {}, false},
      {"theirs only", {}, {{3, "Byte Knight"}}, {{3, "Byte Knight"}}, {}, true},
      {"both the same", {{2, "Sysop Sam"}}, {{2, "Sysop Sam"}}, {{2, "Sysop Sam"}}, {}, false},
      {"both differently",
       {{2, "Sysop Sam"}},
       {{2, "Night Hawk"}},
       {{2, "Sysop Sam"}},
       {{2, "Sysop Sam", "Night Hawk"}},
       false},
      {"a letter case of theirs", {}, {{2, "NIGHT OWL"}}, {{2, "NIGHT OWL"}}, {}, true},
      {"their line 100", {}, {{100, "\x01 theirs"}}, {{100, "\x01 theirs"}}, {}, true},
      {"line 1 of ours, line 100 of theirs",
       {{1, "C:\\BBS\\DOOR.SYS"}},
       {{100, "\x01 theirs"}},
       {{1, "C:\\BBS\\DOOR.SYS"}, {100, "\x01 theirs"}},
       {},
       true},
      {"several lines",
       {{2, "Sysop Sam"}, {5, "Ann"}, {58, "Jingle"}, {90, "Bob Ross"}},
       {{3, "Byte Knight"}, {5, "Ann"}, {58, "Polka"}, {90, "Al Bundy"}, {99, "new"}},
       {{2, "Sysop Sam"}, {3, "Byte Knight"}, {5, "Ann"}, {58, "Jingle"}, {90, "Bob Ross"}, {99, "new"}},
       {{58, "Jingle", "Polka"}, {90, "Bob Ross", "Al Bundy"}},
       true},
      // Theirs made empty, ours left alone: their emptying stands.
      {"a line emptied by them", {}, {{93, ""}, {30, ""}}, {{30, ""}, {93, ""}}, {}, true},
  };
  for (const MergeCase& c : cases) {
    // Adds the case's name to each failure below, as the expectations carry no message of their
    // own.
    SCOPED_TRACE(c.name);
    const MergedConfig merged = MergeConfig(DefaultSettings(), DefaultsWith(c.ours), DefaultsWith(c.theirs));
    // Compares the whole table, so a line that neither side touched must still hold its default.
    EXPECT_EQ(merged.lines, DefaultsWith(c.merged));
    ASSERT_EQ(merged.conflicts.size(), c.conflicts.size());
    for (std::size_t i = 0; i < c.conflicts.size(); ++i) {
      EXPECT_EQ(merged.conflicts[i].line, c.conflicts[i].line);
      EXPECT_EQ(merged.conflicts[i].ours, c.conflicts[i].ours);
      EXPECT_EQ(merged.conflicts[i].theirs, c.conflicts[i].theirs);
    }
    EXPECT_EQ(merged.theirs_taken, c.theirs_taken);
  }
}

// Entries 101 and 102 never stand in the file: whatever the file's reading
// left there, ours stay.
TEST(MergeConfigTest, EntriesBeyondTheFileAreOurs) {
  ConfigTable ours = DefaultSettings();
  ours.Set(101, "ours");
  ConfigTable theirs = DefaultSettings();
  theirs.Set(101, "theirs");
  theirs.Set(102, "theirs");
  const MergedConfig merged = MergeConfig(DefaultSettings(), ours, theirs);
  EXPECT_EQ(merged.lines, ours);
  EXPECT_TRUE(merged.conflicts.empty());
  EXPECT_FALSE(merged.theirs_taken);
}

}  // namespace
}  // namespace tw::test
