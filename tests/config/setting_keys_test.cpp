// How scripts name a setting: a key name or a line number, and the key
// suggested for a misspelt one.
#include <gtest/gtest.h>

#include "config/setting_keys.h"

namespace tw::test {
namespace {

TEST(SettingKeysTest, NamesAndLineNumbersOneToNinetyNine) {
  ASSERT_NE(FieldOfSettingKey("paging.page-duration"), nullptr);
  EXPECT_EQ(FieldOfSettingKey("paging.page-duration")->index, 8);
  EXPECT_EQ(FieldOfSettingKey("8"), FieldOfSettingKey("paging.page-duration"));
  EXPECT_EQ(FieldOfSettingKey("1")->index, 1);
  EXPECT_EQ(FieldOfSettingKey("99")->index, 99);
  for (const char* none : {"0", "100", "101", "reserved.layout-marker", "", "8x", "-1", "Paging.Page-Duration"}) {
    EXPECT_EQ(FieldOfSettingKey(none), nullptr) << none;
  }
}

TEST(SettingKeysTest, TheNearestKeyOfAMisspeltOne) {
  EXPECT_EQ(NearestKey("paging.page-durration"), "paging.page-duration");
  EXPECT_EQ(NearestKey("paths.netmail"), "paths.netmails");
  EXPECT_EQ(NearestKey("PAGING.PAGE-DURATION"), "paging.page-duration");
  EXPECT_EQ(NearestKey("general.quiet-usr-3"), "general.quiet-user-3");
}

}  // namespace
}  // namespace tw::test
