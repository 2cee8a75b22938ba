/*
 * Draws the pull-down menus, moves their highlight and hands the highlighted item to its editor.
 * OpenMenu paints a whole menu, while MoveHighlight repaints just two labels and the help line on
 * row 23. They share program.menu with the main loop, which changes item_index, lets MoveHighlight
 * bring it into range and then copies it to last_item. Labels and help lines come from
 * program.texts, so InitMenuTexts must have run before anything is drawn here.
 */
#include "frame/menu_bar.h"

#include <string>

#include "config/leaving.h"
#include "config/setting_text.h"
#include "editing/line_editor.h"
#include "editing/paging_menu.h"
#include "editing/paths_menu.h"
#include "editing/sound_setup_menu.h"
#include "editing/strings_menu.h"
#include "editing/toggles_menu.h"
#include "frame/box_drawing.h"
#include "general/info_screen.h"
#include "general/password_box.h"
#include "general/user_lists.h"

namespace tw {

namespace {

constexpr int kLabelColour = 11, kValueColour = 15, kDimColour = 8;

struct BoxGeometry {
  int left, right, bottom;  // the top row is always 3
  int label_column;
};

// Item n stands on row n + 3, so a plain box needs its bottom at the item count plus 4: General
// has 6 items on rows 4 to 9 and closes on row 10. A menu that gains an item needs a larger bottom
// here. For Toggles only label_column is used, because DrawTogglesFrame has its own numbers.
BoxGeometry Geometry(int menu) {
  switch (menu) {
    case kGeneralMenu: return {2, 26, 10, 3};
    case kPathsMenu: return {6, 75, 11, 7};
    case kTogglesMenu: return {21, 55, 15, 22};  // the upper part
    case kPagingMenu: return {26, 77, 21, 27};
    case kSoundSetupMenu: return {32, 77, 17, 33};
    default: return {6, 75, 15, 7};  // Strings
  }
}

void DrawTogglesFrame(Console& console) {
  using box::BottomRow, box::kFrameColour, box::Repeat, box::SideRow, box::TopRow;
  const int upper_width = 55 - 21 + 1;
  console.PrintAt(3, 21, kFrameColour, 0, TopRow(upper_width));
  for (int row = 4; row <= 15; ++row) console.PrintAt(row, 21, kFrameColour, 0, SideRow(upper_width));
  // Row 16 joins the narrow upper part to the wide lower one: 1 + 33 + 1 + 21 + 1 = 57 columns,
  // the lower width. The tee lands on column 21 + 34 = 55, right under the upper part's right
  // border.
  console.PrintAt(16, 21, kFrameColour, 0,
                  "\xB3" + Repeat('\xC4', 33) + "\xC1" + Repeat('\xC4', 21) + "\xBF  ");
  const int lower_width = 77 - 21 + 1;
  for (int row = 17; row <= 18; ++row) console.PrintAt(row, 21, kFrameColour, 0, SideRow(lower_width));
  console.PrintAt(19, 21, kFrameColour, 0, BottomRow(lower_width));
  console.PrintAt(20, 23, kFrameColour, 0, box::ShadowRow(lower_width));
  // The colour preview beside it.
  console.PrintAt(9, 59, kFrameColour, 0, TopRow(19));
  console.PrintAt(10, 59, kFrameColour, 0, SideRow(19));
  console.PrintAt(11, 59, kFrameColour, 0, "\xB3" + Repeat('\xC4', 17) + "\xB3  ");
  console.PrintAt(12, 59, kFrameColour, 0, SideRow(19));
  console.PrintAt(13, 59, kFrameColour, 0, BottomRow(19));
  console.PrintAt(14, 61, kFrameColour, 0, box::ShadowRow(19));
}

// The columns a value may use before the box's right border.
int ValueRoom(int menu, int item) { return LastValueColumn(menu, item) - ValueColumn(menu) + 1; }

// Starts at the cursor, so it must directly follow the DrawLabel call for the same item. The blank
// written first brings the value to ValueColumn: a Paths label fills columns 7 to 23, the blank is
// column 24 and the value begins at 25.
void DrawValue(Program& program, int menu, int item, int foreground) {
  const MenuItemDefinition& definition = MenuDefinitionOf(menu).items.at(static_cast<std::size_t>(item - 1));
  // Leaves before the value is drawn for items without a setting: the General menu and the
  // junction row of Toggles, whose entry is 0.
  if (definition.form == ValueForm::kNone) return;
  Console& console = program.console;
  const std::string& entry = program.config[definition.entry];
  std::string value;
  switch (definition.form) {
    case ValueForm::kColour: {
      console.Write(" ");
      if (const int colour = ChatColour(entry); colour > 0) {
        console.SetColours(colour, 0);
        console.Write("\xFE");
      } else {
        // Only a hand-edited file holds such a colour: say so rather than guess.
        console.SetColours(7, 0);
        console.Write("?");
      }
      return;
    }
    case ValueForm::kUpperCase: value = ToUpper(entry); break;
    // Any entry but N, even an empty one, shows as YES. The blank after NO gives both words the
    // same width.
    case ValueForm::kSilentBell: value = ToUpper(entry) == "N" ? "NO " : "YES"; break;
    case ValueForm::kFirst17: value = entry.substr(0, 17); break;
    case ValueForm::kFirst45: value = entry.substr(0, 45); break;
    default: value = entry; break;
  }
  // Drawn as glyphs, so a control code in a hand-edited value neither rings
  // nor moves the cursor.
  console.SetColours(foreground, 0);
  const int row = program.machine.screen.cursor_row();
  const int column = program.machine.screen.cursor_column();
  // Cuts the value at the box's inner edge: Paths leaves 74 - 25 + 1 = 50 columns, the upper part
  // of Toggles only 54 - 46 + 1 = 9.
  DrawGlyphs(program.machine.screen, row, column,
             " " + value.substr(0, static_cast<std::size_t>(ValueRoom(menu, item))),
             MakeAttribute(foreground, 0));
}

void DrawLabel(Program& program, int menu, int item, int foreground, int background) {
  const int column = Geometry(menu).label_column;
  program.console.PrintAt(item + 3, column, foreground, background, program.texts.Label(menu, item));
}

void ShowHelpLine(Program& program, int menu, int item) {
  program.console.PrintAt(23, 1, 15, 1, program.texts.HelpLine(menu, item));
}

}  // namespace

// For Toggles this can be less than the number of rows drawn: with 12, the two receiver rows are
// still shown but the highlight can't reach them.
int LastItemOf(const Program& program, int menu_number) {
  if (menu_number == kTogglesMenu) return program.menu.toggle_item_count;
  return static_cast<int>(MenuDefinitionOf(menu_number).items.size());
}

void OpenMenu(Program& program, int menu_number) {
  Console& console = program.console;
  // Both are set to 1 so that the main loop sees no difference after opening a menu and doesn't
  // call MoveHighlight for a position left over from the menu before.
  program.menu.item_index = 1;
  program.menu.last_item = 1;
  const MenuDefinition& menu = MenuDefinitionOf(menu_number);
  console.PrintAt(1, menu.title_column, 15, 3, menu.title);

  if (menu_number == kTogglesMenu) {
    DrawTogglesFrame(console);
  } else {
    const BoxGeometry g = Geometry(menu_number);
    box::Draw(console, g.left, g.right, 3, g.bottom);
  }

  // Entry 88 is "Post NetMails". Unless it is YES, in upper or lower case, items 14 and 15 are
  // drawn in grey with their values.
  const bool receivers_dimmed = menu_number == kTogglesMenu && ToUpper(program.config[88]) != "YES";
  const int items = static_cast<int>(menu.items.size());
  for (int item = 1; item <= items; ++item) {
    if (menu_number == kTogglesMenu && item == 13) continue;
    const bool dim = receivers_dimmed && item >= 14;
    DrawLabel(program, menu_number, item, dim ? kDimColour : kLabelColour, 0);
    DrawValue(program, menu_number, item, dim ? kDimColour : kValueColour);
  }
  if (menu_number == kTogglesMenu) DrawColourPreview(program);

  // Item 1 is drawn a second time, now highlighted, after the loop has painted it in its normal
  // colour.
  DrawLabel(program, menu_number, 1, 15, 1);
  ShowHelpLine(program, menu_number, 1);
}

void MoveHighlight(Program& program, int menu_number) {
  MenuState& state = program.menu;
  const int last = LastItemOf(program, menu_number);
  // Wrapping comes before the junction test. With 12 selectable items, Down from 12 gives 13 and
  // wraps to 1; with 15, the 13 survives and the test below moves it on to 14.
  if (state.item_index < 1) state.item_index = last;
  if (state.item_index > last) state.item_index = 1;
  if (menu_number == kTogglesMenu && state.item_index == 13) {
    // The junction row never holds the highlight.
    if (state.last_item == 12) state.item_index = 14;
    else if (state.last_item == 14) state.item_index = 12;
  }
  // Needs last_item to be an item of this menu, as looking up label 0 would throw. OpenMenu
  // ensures that by setting it to 1, and the main loop updates it only after this function
  // returns.
  DrawLabel(program, menu_number, state.last_item, kLabelColour, 0);
  DrawLabel(program, menu_number, state.item_index, 15, 1);
  ShowHelpLine(program, menu_number, state.item_index);
}

void RunMenuAction(Program& program, int menu_number) {
  const int item = program.menu.item_index;
  switch (menu_number) {
    case kGeneralMenu:
      switch (item) {
        // InfoScreen ends by redrawing the backdrop, which wipes the menu, so it has to be opened
        // again.
        case 1: InfoScreen(program); return OpenMenu(program, kGeneralMenu);
        case 2: return QuietUserEditor(program);
        case 3: return BlackListEditor(program);
        case 4: return PasswordBox(program);
        case 5: return SaveAndExit(program);
        case 6: return ExitWithoutSave(program);
      }
      break;
    case kPathsMenu: return EditPathsItem(program, item);
    case kTogglesMenu: return EditTogglesItem(program, item);
    case kPagingMenu: return EditPagingItem(program, item);
    case kSoundSetupMenu: return EditSoundSetupItem(program, item);
    case kStringsMenu: return EditStringsItem(program, item);
  }
  (void)item;
}

}  // namespace tw
