/*
 * Checks the description of a setting against the table row it is built from and against what the
 * row's rule refuses. Each test passes a FieldInfo to DescribeSetting and looks at the result part
 * by part or as one text, which DescriptionLines and Joined make of it. The first test walks the
 * whole table and derives its expectations from each row, while the other two look up keys with
 * FieldOfKey and compare with literal text. The tests share no state, so their order does not
 * matter.
 */
#include "config/setting_description.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "config/setting_rules.h"

namespace tw {
namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each line gets its own line feed, the last one too. A part that ends in "\n" therefore pins the
// end of a line: "from 1 to 20\n" is not found in "from 1 to 200\n".
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Every key's description comes from its own row: a row added to the table
// is described without another edit, and what the description says a rule
// refuses is what --set refuses.
TEST(SettingDescription, EveryKeyIsDescribedFromItsRowAndAsItsRuleActs) {
  int described = 0;
  for (const FieldInfo& field : AllFields()) {
    // A row without a key is neither described here nor counted in the total at the end.
    if (field.key.empty()) continue;
    ++described;
    SCOPED_TRACE(std::string(field.key));
    const SettingDescription description = DescribeSetting(field);
    const std::string text = Joined(DescriptionLines(description));
    EXPECT_EQ(DescriptionLines(description).front(),
              std::string(field.key) + " (line " + std::to_string(field.index) + " of TWINTALK.CFG)");
    EXPECT_FALSE(description.use.empty());
    EXPECT_TRUE(Has(text, "  Door:     " + std::string(field.use) + "\n"));
    EXPECT_FALSE(description.form.empty());
    EXPECT_FALSE(description.stored.empty());
    EXPECT_TRUE(Has(text, "  Default:  " + ShownValue(std::string(field.default_value)) + "\n"));
    if (field.menu == Menu::kNone) {
      EXPECT_TRUE(Has(text, "  Menu:     not in the menus\n"));
    } else {
      EXPECT_TRUE(Has(description.place, std::string(MenuName(field.menu)) + " menu, "));
      EXPECT_TRUE(Has(text, ": " + std::string(field.label) + "\n"));
      EXPECT_FALSE(description.help.empty());
    }
    // A limit of 0 means the row sets no width, and the description then reports width 0.
    if (field.limit > 0) {
      EXPECT_TRUE(Has(text, ", at most " + std::to_string(field.limit) + " characters\n"));
    } else {
      EXPECT_EQ(description.width, 0);
    }

    const Rule& rule = field.rule;
    const std::string stored(field.default_value);
    // Asks the rule itself, with the row's default passed as the value now stored, so the wording
    // is held against what AdmitValue does.
    const auto refused = [&](const std::string& value) { return !AdmitValue(field, stored, value).stands(); };
    switch (rule.kind) {
      case RuleKind::kSwitch:
        EXPECT_EQ(description.kind, "switch");
        EXPECT_TRUE(Has(description.words, std::string(rule.first) + " or " + std::string(rule.second)));
        EXPECT_FALSE(refused(std::string(rule.first)));
        EXPECT_FALSE(refused(std::string(rule.second)));
        EXPECT_TRUE(refused("MAYBE"));
        EXPECT_TRUE(Has(description.replaced, "becomes " + std::string(rule.first)));
        break;
      case RuleKind::kNumber: {
        EXPECT_EQ(description.kind, "number");
        EXPECT_TRUE(Has(description.replaced, "become " + std::string(rule.first)));
        EXPECT_FALSE(description.warned.empty());
        // Zero is refused only where the rule would turn it into another number. With "23" as the
        // replacement, 0 becomes 23 and is refused; with "0" as the replacement it stays 0 and is
        // admitted.
        const bool zero_is_replacement = rule.first == "0";
        EXPECT_EQ(refused("0"), !zero_is_replacement);
        EXPECT_TRUE(refused("x"));
        // An infinite bound means there is no upper limit to describe. The test must come before
        // the cast, because converting infinity to long is undefined.
        if (!std::isinf(rule.upper_bound)) {
          const std::string bound = std::to_string(static_cast<long>(rule.upper_bound));
          EXPECT_TRUE(Has(description.form, "from 1 to " + bound));
          // The bound is cut to the field's width, so that its length cannot be the reason for a
          // refusal: a bound of 500 in a field of 2 characters is tried as "50".
          EXPECT_FALSE(refused(bound.substr(0, static_cast<std::size_t>(field.limit))));
          EXPECT_TRUE(Has(description.replaced, "above " + bound));
        }
        break;
      }
      case RuleKind::kColour: EXPECT_EQ(description.kind, "colour"); break;
      case RuleKind::kPageTimes: EXPECT_EQ(description.kind, "hours"); break;
      // Passwords and paths share this rule, so the kind cannot be told from the rule alone and
      // either word is accepted.
      case RuleKind::kUpperCase:
        EXPECT_TRUE(Has(description.stored, "upper case"));
        EXPECT_TRUE(description.kind == "password" || description.kind == "path");
        break;
      default: break;
    }
    // Holds in both directions: the note about --set appears exactly when the description names a
    // replacement.
    EXPECT_EQ(Has(text, "(--set refuses it)\n"), !description.replaced.empty());
  }
  // Counts the rows that have a key, so a walk that passes over some of them fails. Adding or
  // removing a keyed row means changing this number.
  EXPECT_EQ(described, 100);
}

// Compares the whole text, so a missing, extra or reordered line fails, and so does a change of
// spacing. The 23 shows up as the range, the replacement and the default, and all must agree.
TEST(SettingDescription, PrintsEveryPartOfOneSettingInItsPlace) {
  const FieldInfo* field = FieldOfKey("paging.page-duration");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(Joined(DescriptionLines(DescribeSetting(*field))),
            "paging.page-duration (line 8 of TWINTALK.CFG)\n"
            "  Menu:     Paging menu, item 6: Page-Duration (sec)\n"
            "  Help:     Seconds to play the Page-Tune (1-23 sec)\n"
            "  Door:     How many seconds the page tune plays when a caller pages the SysOp.\n"
            "  Kind:     number, at most 2 characters\n"
            "  Takes:    a number from 1 to 23\n"
            "  Stored:   as typed\n"
            "  Replaced: 0, a text that does not begin with a number, and a number above 23 become 23 "
            "(--set refuses it)\n"
            "  Warns:    a negative number, a number with a sign, a fraction, or text after the number (5x): "
            "the door may read it otherwise than meant (stored, with a warning)\n"
            "  Default:  23\n");
}

TEST(SettingDescription, NamesWhatTheMenusShowAndWhereTheToolsEdit) {
  struct Case {
    const char* key;
    const char* part;
  };
  // Each part is searched for in the full text of its key, and a key may come up several times. A
  // part with both its label and its line feed fixes the entire line: "Kind:     switch\n" also
  // proves that no width follows.
  const std::vector<Case> cases = {
      {"paging.silent-bell", "  Words:    N or Y (the menu shows NO and YES)\n"},
      {"paging.silent-bell", "  Kind:     switch\n"},
      {"paging.emergency-page-password", "  Kind:     password, at most 8 characters\n"},
      {"paging.emergency-page-password", "  Stored:   in upper case (the letters a to z)\n"},
      {"general.quiet-user-3",
       "  Menu:     General menu, Quiet-User-Editor (item 2), slot 3: Quite User #3\n"},
      {"general.quiet-user-3", "  Help:     Disable paging with sound for certain Users\n"},
      {"general.sysop-key-password", "  Help:     View and edit SysOp-Password  'OFF' disables Pwd\n"},
      {"paging.min-page-reason-length", "become 0 (and 0 stands)"},
      {"sound-setup.blaster-dma", "  Takes:    a number other than 0\n"},
      {"sound-setup.blaster-port", "  Takes:    a number from 1 to 500\n"},
      {"sound-setup.blaster-irq", "  Takes:    a number from 1 to 20\n"},
      {"paths.exitinfo-bbs", "without a drive (no colon) becomes C:\\RA\\NODE*N\\"},
      {"reserved.layout-marker", "  Default:  <code 1>\n"},
      {"reserved.line-93", "  Default:  (empty)\n"},
  };
  for (const Case& c : cases) {
    const FieldInfo* field = FieldOfKey(c.key);
    // Stops the test at an unknown key, since the next line dereferences the pointer.
    ASSERT_NE(field, nullptr) << c.key;
    EXPECT_TRUE(Has(Joined(DescriptionLines(DescribeSetting(*field))), c.part)) << c.key << ": " << c.part;
  }
}

}  // namespace
}  // namespace tw
