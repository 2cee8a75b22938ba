// The six pull-down menus as they stand on the screen: one description a
// menu (its title on the bar, its box or boxes, its labels and the column of
// its values), which drawing, hit-testing and editing all read.
#pragma once

#include <stdexcept>

#include "config/field_table.h"

namespace tw {

// The menus on the bar, from the left.
constexpr int kMenuCount = 6;
inline constexpr Menu kMenus[kMenuCount] = {Menu::kGeneral, Menu::kPaths,      Menu::kToggles,
                                            Menu::kPaging,  Menu::kSoundSetup, Menu::kStrings};

// The menu `by` places right of `menu` on the bar (left for a negative `by`),
// going round from one end of the bar to the other.
constexpr Menu MenuBeside(Menu menu, int by) {
  const int place = ((static_cast<int>(menu) - 1 + by) % kMenuCount + kMenuCount) % kMenuCount;
  return kMenus[place];
}

// The bar's row, and the row every menu box starts on.
constexpr int kMenuBarRow = 1;
constexpr int kMenuTopRow = 3;
// Item n of an open menu stands on this row.
constexpr int ItemRow(int item) { return kMenuTopRow + item; }

// The items the program reaches by name, by menu.
namespace general_item {
constexpr int kInformation = 1, kQuietUsers = 2, kBlackList = 3, kPassword = 4;
constexpr int kSaveAndExit = 5, kExitWithoutSave = 6;
}  // namespace general_item
namespace paths_item {
constexpr int kNetMails = 7;
}  // namespace paths_item
namespace toggles_item {
constexpr int kUserColour = 6, kSysOpColour = 7, kUserUpperColour = 8, kSysOpUpperColour = 9;
constexpr int kPostNetMails = 12, kReceiverJunction = 13, kReceiver = 14, kAddress = 15;
}  // namespace toggles_item
namespace sound_setup_item {
constexpr int kSoundBlaster = 1;
}  // namespace sound_setup_item

struct BoxSides {
  int left, right, top, bottom;
};

struct MenuLayout {
  const char* title;
  int title_column;  // on the bar
  int items;         // items 1 to this many stand in the box
  int left, right;   // the box's borders; it closes on the row below the last item
  int label_column;
  int label_width;  // every label is padded to it; the value follows one blank later
  // Toggles: the item whose row joins the box's upper part to its wider lower
  // part, the lower part's right border, and the colour preview beside it.
  int junction_item = 0;
  int lower_right = 0;
  BoxSides preview = {};
  // The cells of a field the SysOp types into; 0 for as many as the setting takes.
  int field_cells = 0;

  constexpr int bottom() const { return ItemRow(items) + 1; }
  constexpr int ValueColumn() const { return label_column + label_width + 1; }
  constexpr bool BelowJunction(int item) const { return junction_item != 0 && item > junction_item; }
  // The box's right border on an item's row; values stop one column before it.
  constexpr int RightBorder(int item) const { return BelowJunction(item) ? lower_right : right; }
  constexpr int LastValueColumn(int item) const { return RightBorder(item) - 1; }
  constexpr int ValueRoom(int item) const { return LastValueColumn(item) - ValueColumn() + 1; }
};

inline constexpr MenuLayout kMenuLayouts[kMenuCount] = {
    {MenuName(Menu::kGeneral).data(), 5, 6, 2, 26, 3, 23},
    // Every path field has 46 cells, though Exitinfo.Bbs takes only 45 characters.
    {MenuName(Menu::kPaths).data(), 17, 7, 6, 75, 7, 17, 0, 0, {}, 46},
    {MenuName(Menu::kToggles).data(),
     28,
     15,
     21,
     55,
     22,
     23,
     toggles_item::kReceiverJunction,
     77,
     {59, 77, 9, 13}},
    {MenuName(Menu::kPaging).data(), 41, 17, 26, 77, 27, 28},
    {MenuName(Menu::kSoundSetup).data(), 53, 13, 32, 77, 33, 25},
    {MenuName(Menu::kStrings).data(), 71, 11, 6, 75, 7, 20},
};

// The description of a menu; throws std::out_of_range for Menu::kNone.
inline const MenuLayout& LayoutOf(Menu menu) {
  const int number = static_cast<int>(menu);
  if (number < 1 || number > kMenuCount) throw std::out_of_range("menu");
  return kMenuLayouts[number - 1];
}

}  // namespace tw
