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
    Menu menu;
    int item;
    int value_column, last_column;
  };
  for (const Case& c :
       {Case{Menu::kPaths, 1, 25, 74}, Case{Menu::kToggles, 12, 46, 54}, Case{Menu::kToggles, 14, 46, 76},
        Case{Menu::kToggles, 15, 46, 76}, Case{Menu::kPaging, 17, 56, 76}, Case{Menu::kSoundSetup, 5, 59, 76},
        Case{Menu::kStrings, 11, 28, 74}}) {
    const MenuLayout& layout = LayoutOf(c.menu);
    EXPECT_EQ(layout.ValueColumn(), c.value_column) << static_cast<int>(c.menu);
    EXPECT_EQ(layout.LastValueColumn(c.item), c.last_column)
        << static_cast<int>(c.menu) << " item " << c.item;
    EXPECT_EQ(layout.ValueRoom(c.item), c.last_column - c.value_column + 1) << static_cast<int>(c.menu);
  }
  // Each box closes on the row below its last item.
  for (const auto& [menu, bottom] : {std::pair{Menu::kGeneral, 10},
                                     {Menu::kPaths, 11},
                                     {Menu::kToggles, 19},
                                     {Menu::kPaging, 21},
                                     {Menu::kSoundSetup, 17},
                                     {Menu::kStrings, 15}}) {
    EXPECT_EQ(LayoutOf(menu).bottom(), bottom) << static_cast<int>(menu);
  }
  EXPECT_THROW(LayoutOf(Menu::kNone), std::out_of_range);
}

TEST(MenuLayout, TheArrowsGoRoundTheBar) {
  struct Case {
    Menu from;
    int by;
    Menu to;
  };
  for (const Case& c : {Case{Menu::kGeneral, 1, Menu::kPaths}, Case{Menu::kPaths, -1, Menu::kGeneral},
                        Case{Menu::kGeneral, -1, Menu::kStrings}, Case{Menu::kStrings, 1, Menu::kGeneral},
                        Case{Menu::kPaging, 1, Menu::kSoundSetup}, Case{Menu::kToggles, 0, Menu::kToggles}}) {
    EXPECT_EQ(MenuBeside(c.from, c.by), c.to) << static_cast<int>(c.from) << " by " << c.by;
  }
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
