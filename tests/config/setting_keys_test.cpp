// How scripts name a setting: a key name or a line number, and the key
// suggested for a misspelt one.
#include "config/setting_keys.h"

#include <gtest/gtest.h>

namespace tw::test {
namespace {

// A setting can be reached by its key name or by its line number in decimal, and both routes must
// end at the same table entry. That is why the "8" check compares pointers and not just indexes.
TEST(SettingKeysTest, NamesAndLineNumbersOneToNinetyNine) {
  // This has to be an ASSERT, since the next line dereferences the result.
  ASSERT_NE(FieldOfSettingKey("paging.page-duration"), nullptr);
  EXPECT_EQ(FieldOfSettingKey("paging.page-duration")->index, 8);
  EXPECT_EQ(FieldOfSettingKey("8"), FieldOfSettingKey("paging.page-duration"));
  EXPECT_EQ(FieldOfSettingKey("1")->index, 1);
  EXPECT_EQ(FieldOfSettingKey("99")->index, 99);
  // Lookup is exact: a number just outside 1-99, a digit followed by a letter, a sign, an empty
  // key and a key in the wrong case all give null.
  for (const char* none :
       {"0", "100", "101", "reserved.layout-marker", "", "8x", "-1", "Paging.Page-Duration"}) {
    EXPECT_EQ(FieldOfSettingKey(none), nullptr) << none;
  }
}

TEST(SettingKeysTest, TheNearestKeyOfAMisspeltOne) {
  // The slips covered are a doubled, dropped or missing character, wrong case, and a missing
  // section: "page-duration" alone still finds "paging.page-duration".
  const struct {
    const char* typed;
    const char* nearest;
  } near[] = {
      {"paging.page-durration", "paging.page-duration"}, {"paths.netmail", "paths.netmails"},
      {"PAGING.PAGE-DURATION", "paging.page-duration"},  {"general.quiet-usr-3", "general.quiet-user-3"},
      {"toggle.cap-lamp", "toggles.cap-lamp"},           {"paths.doorsys", "paths.door-sys"},
      {"page-duration", "paging.page-duration"},         {"Cap-Lamp", "toggles.cap-lamp"},
  };
  for (const auto& [typed, nearest] : near) EXPECT_EQ(NearestKey(typed), nearest) << typed;
  // Nothing is near these: a guess would mislead.
  for (const char* far : {"", "0", "x", "nosuch.key", "colour", "paging.nothing-like-it", "--list"}) {
    EXPECT_EQ(NearestKey(far), std::nullopt) << far;
  }
}

// The advice depends on the key's form. All-digit keys get the line range, even "007", while "-1"
// is not all digits and gets the pointer to --list. A near miss gets the suggested key.
TEST(SettingKeysTest, AdviceForAKeyThatNamesNoSetting) {
  const struct {
    const char* key;
    const char* advice;
  } cases[] = {
      {"0", "the settings are lines 1-99"},
      {"100", "the settings are lines 1-99"},
      {"007", "the settings are lines 1-99"},
      {"paths.netmail", "did you mean \"paths.netmails\"?"},
      {"nosuch.key", "twconfig --list shows the names"},
      {"", "twconfig --list shows the names"},
      {"-1", "twconfig --list shows the names"},
  };
  for (const auto& [key, advice] : cases) EXPECT_EQ(UnknownKeyAdvice(key), advice) << key;
}

}  // namespace
}  // namespace tw::test
