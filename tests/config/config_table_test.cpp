#include "config/config_table.h"

#include <gtest/gtest.h>

#include <string>

namespace tw {
namespace {

// A copy kept as loaded costs no second copy of a line: copies share the
// text until an entry is set anew, and then only that entry.
TEST(ConfigTable, CopiesShareTheirTextUntilAnEntryIsSet) {
  ConfigTable loaded;
  loaded.Set(1, std::string(1 << 20, 'x'));
  loaded.Set(2, "two");
  ConfigTable edited = loaded;
  EXPECT_EQ(edited[1].data(), loaded[1].data());

  edited.Set(2, "changed");
  EXPECT_EQ(loaded[2], "two");
  EXPECT_EQ(edited[2], "changed");
  EXPECT_EQ(edited[1].data(), loaded[1].data());

  edited.Set(1, std::string(loaded[1]));  // the same text again
  EXPECT_EQ(edited[1].data(), loaded[1].data());
  edited.Set(1, "short");
  EXPECT_EQ(loaded[1].size(), std::size_t{1} << 20);

  ConfigTable shared;
  shared.SetShared(2, edited);
  EXPECT_EQ(shared[2].data(), edited[2].data());
  EXPECT_EQ(shared[1], "");
}

TEST(ConfigTable, EqualityComparesTheTexts) {
  ConfigTable a;
  ConfigTable b;
  EXPECT_EQ(a, b);
  b.Set(7, "");  // set to empty is the same as never set
  EXPECT_EQ(a, b);
  a.Set(7, "x");
  b.Set(7, "x");  // the same text held apart
  EXPECT_EQ(a, b);
  b.Set(102, "y");
  EXPECT_NE(a, b);
  EXPECT_THROW(a[0], std::out_of_range);
  EXPECT_THROW(a.Set(103, ""), std::out_of_range);
}

}  // namespace
}  // namespace tw
