// How a menu is laid out and how a value reads in it: the columns each menu's
// values stand in, and the value of every form of setting as the menu opens
// and once it was edited, cut to the room before the border.
#include "ui/menu_view.h"

#include <gtest/gtest.h>

#include <string>

#include "config/field_table.h"
#include "ui/menu_layout.h"

namespace tw::test {
namespace {

TEST(MenuLayout, ValuesStandBetweenTheLabelsAndTheBorder) {
  struct Case {
    int menu, item;
    int value_column, last_column;
  };
  for (const Case& c : {Case{kPathsMenu, 1, 25, 74}, Case{kTogglesMenu, 12, 46, 54},
                        Case{kTogglesMenu, 14, 46, 76}, Case{kTogglesMenu, 15, 46, 76},
                        Case{kPagingMenu, 17, 56, 76}, Case{kSoundSetupMenu, 5, 59, 76},
                        Case{kStringsMenu, 11, 28, 74}}) {
    const MenuLayout& layout = LayoutOf(c.menu);
    EXPECT_EQ(layout.ValueColumn(), c.value_column) << c.menu;
    EXPECT_EQ(layout.LastValueColumn(c.item), c.last_column) << c.menu << " item " << c.item;
    EXPECT_EQ(layout.ValueRoom(c.item), c.last_column - c.value_column + 1) << c.menu;
  }
  // Each box closes on the row below its last item.
  for (const auto& [menu, bottom] : {std::pair{kGeneralMenu, 10}, {kPathsMenu, 11}, {kTogglesMenu, 19},
                                     {kPagingMenu, 21}, {kSoundSetupMenu, 17}, {kStringsMenu, 15}}) {
    EXPECT_EQ(LayoutOf(menu).bottom(), bottom) << menu;
  }
  EXPECT_THROW(LayoutOf(0), std::out_of_range);
  EXPECT_THROW(LayoutOf(kMenuCount + 1), std::out_of_range);
}

const FieldInfo& FieldOfKey(const char* key) {
  const FieldInfo* field = tw::FieldOfKey(key);
  EXPECT_NE(field, nullptr) << key;
  return *field;
}

TEST(ShownValue, EachFormReadsAsTheMenuShowsIt) {
  struct Case {
    const char* key;
    std::string entry;
    int room;
    ValueMoment moment;
    std::string shown;
  };
  const std::string long_text(60, 't');
  const ValueMoment kOpening = ValueMoment::kOpening, kEdited = ValueMoment::kEdited;
  const Case cases[] = {
      // Upper case, cut at the room, whenever drawn.
      {"paths.door-sys", "c:\\ra\\door.sys", 50, kOpening, "C:\\RA\\DOOR.SYS"},
      {"paths.door-sys", "c:\\ra\\door.sys", 5, kEdited, "C:\\RA"},
      {"toggles.name-type", "handle", 9, kOpening, "HANDLE"},
      // As stored.
      {"paging.sysop-name", "Night Owl", 21, kOpening, "Night Owl"},
      {"paging.sysop-name", "Night Owl", 5, kEdited, "Night"},
      // Silent Bell: N is NO, anything else YES.
      {"paging.silent-bell", "n", 21, kOpening, "NO "},
      {"paging.silent-bell", "N", 21, kEdited, "NO "},
      {"paging.silent-bell", "x", 21, kEdited, "YES"},
      {"paging.silent-bell", "", 21, kOpening, "YES"},
      // Song titles open with their first 17 characters, texts for callers with
      // their first 45; once edited, all that fits.
      {"sound-setup.page-song-1-title", long_text, 18, kOpening, std::string(17, 't')},
      {"sound-setup.page-song-1-title", long_text, 18, kEdited, std::string(18, 't')},
      {"sound-setup.page-song-1-title", "Popcorn", 18, kEdited, "Popcorn"},
      {"strings.page-reason", long_text, 47, kOpening, std::string(45, 't')},
      {"strings.page-reason", long_text, 47, kEdited, std::string(47, 't')},
      {"strings.page-reason", long_text, 30, kOpening, std::string(30, 't')},
      // A chat colour is its square; one no menu makes is a question mark.
      {"toggles.chat-color-user", "9", 9, kOpening, "\xFE"},
      {"toggles.chat-color-user", "16", 9, kOpening, "?"},
      {"toggles.chat-color-user", "abc", 9, kOpening, "?"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShownValue(FieldOfKey(c.key), c.entry, c.room, c.moment), c.shown)
        << c.key << " " << c.entry << " in " << c.room;
  }
}

}  // namespace
}  // namespace tw::test
