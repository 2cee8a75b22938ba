#include "app/menu_bar.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "app/exit_program.h"
#include "config/setting_text.h"
#include "screens/info_screen.h"
#include "screens/leaving.h"
#include "screens/paging_menu.h"
#include "screens/password_box.h"
#include "screens/paths_menu.h"
#include "screens/sound_setup_menu.h"
#include "screens/strings_menu.h"
#include "screens/toggles_menu.h"
#include "screens/user_lists.h"
#include "ui/background.h"
#include "ui/box_drawing.h"
#include "ui/colours.h"
#include "ui/line_editor.h"
#include "ui/menu_layout.h"
#include "ui/message_row.h"

namespace tw {

namespace {

// The Toggles box is wider below its junction row, beside items 14 and 15.
constexpr int kTogglesLowerRight = 77;

void DrawTogglesFrame(Console& console) {
  using box::BottomRow, box::Repeat, box::SideRow, box::TopRow;
  const int upper_width = 55 - 21 + 1;
  PrintAt(console, 3, 21, role::kFrame, TopRow(upper_width));
  for (int row = 4; row <= 15; ++row) PrintAt(console, row, 21, role::kFrame, SideRow(upper_width));
  PrintAt(console, 16, 21, role::kFrame,
          "\xB3" + Repeat('\xC4', 33) + "\xC1" + Repeat('\xC4', 21) + "\xBF  ");
  const int lower_width = kTogglesLowerRight - 21 + 1;
  for (int row = 17; row <= 18; ++row) PrintAt(console, row, 21, role::kFrame, SideRow(lower_width));
  PrintAt(console, 19, 21, role::kFrame, BottomRow(lower_width));
  PrintAt(console, 20, 23, role::kFrame, box::ShadowRow(lower_width));
  // The colour preview beside it.
  PrintAt(console, 9, 59, role::kFrame, TopRow(19));
  PrintAt(console, 10, 59, role::kFrame, SideRow(19));
  PrintAt(console, 11, 59, role::kFrame, "\xB3" + Repeat('\xC4', 17) + "\xB3  ");
  PrintAt(console, 12, 59, role::kFrame, SideRow(19));
  PrintAt(console, 13, 59, role::kFrame, BottomRow(19));
  PrintAt(console, 14, 61, role::kFrame, box::ShadowRow(19));
}

// The columns a value may use before the box's right border.
int ValueRoom(int menu, int item) { return LastValueColumn(menu, item) - ValueColumn(menu) + 1; }

void DrawValue(Program& program, int menu, int item, Colours colours) {
  const int entry_index = EntryOfItem(menu, item);
  if (entry_index == 0) return;
  Console& console = program.console;
  const std::string_view entry = program.config[entry_index];
  // Only what fits is copied: a hand-edited line may be of any length.
  const auto room = static_cast<std::size_t>(ValueRoom(menu, item));
  std::string value;
  switch (Field(entry_index).shown) {
    case ValueForm::kSquare: {
      console.Write(" ");
      if (const int colour = ChatColour(entry); colour > 0) {
        console.SetColours(colour, kBlack);
        console.Write("\xFE");
      } else {
        // Only a hand-edited file holds such a colour: say so rather than guess.
        SetColours(console, role::kPlain);
        console.Write("?");
      }
      return;
    }
    case ValueForm::kUpper: value = ToUpper(entry.substr(0, room)); break;
    case ValueForm::kNoYes: value = SameIgnoringCase(entry, "N") ? "NO " : "YES"; break;
    case ValueForm::kFirst17: value = entry.substr(0, std::min<std::size_t>(17, room)); break;
    case ValueForm::kFirst45: value = entry.substr(0, std::min<std::size_t>(45, room)); break;
    default: value = entry.substr(0, room); break;
  }
  // Drawn as glyphs, so a control code in a hand-edited value neither rings
  // nor moves the cursor.
  SetColours(console, colours);
  const int row = program.machine.screen.cursor_row();
  const int column = program.machine.screen.cursor_column();
  DrawGlyphs(program.machine.screen, row, column,
             " " + value.substr(0, room),
             AttributeOf(colours));
}

void DrawLabel(Program& program, int menu, int item, Colours colours) {
  PrintAt(program.console, ItemRow(item), MenuBoxOf(menu).label_column, colours, MenuLabel(menu, item));
}

void ShowHelpLine(Program& program, int menu, int item) {
  ShowMessage(program.console, HelpLine(menu, item));
}

// The menu whose title stands at (row, column) on the bar; 0 for none.
int MenuTitleAt(int row, int column) {
  if (row != 1) return 0;
  for (int menu = 1; menu <= kMenuCount; ++menu) {
    const MenuDefinition& definition = MenuDefinitionOf(menu);
    const int end = definition.title_column + static_cast<int>(std::string_view(definition.title).size());
    if (column >= definition.title_column && column < end) return menu;
  }
  return 0;
}

// The item of the open menu whose row (inside the box) holds (row, column);
// 0 for none. The junction row and items that cannot be chosen now (Toggles'
// receiver while no NetMails are posted) are none.
int MenuItemAt(const Program& program, int menu, int row, int column) {
  for (int item = 1; item <= LastItemOf(program, menu); ++item) {
    if (ItemRow(item) != row || (menu == kTogglesMenu && item == kTogglesJunctionItem)) continue;
    const MenuBox box = MenuBoxOf(menu);
    const int right = menu == kTogglesMenu && item > kTogglesJunctionItem ? kTogglesLowerRight : box.right;
    return column > box.left && column < right ? item : 0;
  }
  return 0;
}

}  // namespace

int LastItemOf(const Program& program, int menu_number) {
  if (menu_number == kTogglesMenu) return ToggleItemCount(program.config);
  return MenuDefinitionOf(menu_number).items;
}

void OpenMenu(Program& program, int menu_number) {
  Console& console = program.console;
  program.menu.item_index = 1;
  program.menu.last_item = 1;
  const MenuDefinition& menu = MenuDefinitionOf(menu_number);
  PrintAt(console, 1, menu.title_column, role::kMenuTitle, menu.title);

  if (menu_number == kTogglesMenu) {
    DrawTogglesFrame(console);
  } else {
    const MenuBox g = MenuBoxOf(menu_number);
    box::Draw(console, g.left, g.right, 3, g.bottom);
  }

  const bool receivers_dimmed = menu_number == kTogglesMenu && !NetMailsPosted(program.config);
  for (int item = 1; item <= menu.items; ++item) {
    if (menu_number == kTogglesMenu && item == kTogglesJunctionItem) continue;
    const bool dim = receivers_dimmed && item >= 14;
    DrawLabel(program, menu_number, item, dim ? role::kDimmed : role::kLabel);
    DrawValue(program, menu_number, item, dim ? role::kDimmed : role::kValue);
  }
  if (menu_number == kTogglesMenu) DrawColourPreview(console, program.config);

  DrawLabel(program, menu_number, 1, role::kHighlight);
  ShowHelpLine(program, menu_number, 1);
}

void MoveHighlight(Program& program, int menu_number) {
  MenuState& state = program.menu;
  const int last = LastItemOf(program, menu_number);
  if (state.item_index < 1) state.item_index = last;
  if (state.item_index > last) state.item_index = 1;
  if (menu_number == kTogglesMenu && state.item_index == kTogglesJunctionItem) {
    // The junction row never holds the highlight.
    if (state.last_item == 12) state.item_index = 14;
    else if (state.last_item == 14) state.item_index = 12;
  }
  DrawLabel(program, menu_number, state.last_item, role::kLabel);
  DrawLabel(program, menu_number, state.item_index, role::kHighlight);
  ShowHelpLine(program, menu_number, state.item_index);
}

void TakeMenuMouse(Program& program, const std::string& mouse) {
  MenuState& state = program.menu;
  if (key::IsWheelUp(mouse)) --state.item_index;
  if (key::IsWheelDown(mouse)) ++state.item_index;
  if (!key::IsClick(mouse)) return;
  const int row = key::MouseRow(mouse), column = key::MouseColumn(mouse);
  if (const int menu = MenuTitleAt(row, column)) {
    state.menu_index = menu;  // the open menu's own title changes nothing
    return;
  }
  const int item = MenuItemAt(program, state.menu_index, row, column);
  if (item == 0) return;
  state.item_index = item;
  if (item != state.last_item) {
    MoveHighlight(program, state.menu_index);
    state.last_item = item;
  }
  program.machine.keyboard.Flush();
  RunMenuAction(program, state.menu_index);
}

void FollowOutcome(Program& program, const Outcome& outcome) {
  MenuState& state = program.menu;
  switch (outcome.next) {
    case Outcome::Next::kStay:
      return;
    case Outcome::Next::kExit:
      ExitProgram(program);
    case Outcome::Next::kRedrawScreen:
      RedrawBackground(program.console);
      [[fallthrough]];
    case Outcome::Next::kRedrawMenu:
      OpenMenu(program, state.menu_index);
      state.last_menu = state.menu_index;
      state.item_index = outcome.highlight;  // the main loop moves the highlight there
      return;
  }
}

void RunMenuAction(Program& program, int menu_number) {
  ScreenIo& io = program.io;
  ConfigTable& config = program.config;
  const std::string path = program.ConfigPath();
  const LeavingFile file{config, program.snapshot, path, program.files};
  const int item = program.menu.item_index;
  switch (menu_number) {
    case kGeneralMenu:
      switch (item) {
        case 1: return FollowOutcome(program, InfoScreen(io));
        case 2: return FollowOutcome(program, QuietUserEditor(io, config));
        case 3: return FollowOutcome(program, BlackListEditor(io, config));
        case 4: return PasswordBox(io, config);
        case 5: return FollowOutcome(program, SaveAndExit(io, file));
        case 6: return FollowOutcome(program, ExitWithoutSave(io, file));
      }
      return;
    case kPathsMenu: {
      const auto exists = [&program](const std::string& path) {
        return DirectoryExists(path, program.drive_map, program.files);
      };
      return EditPathsItem(io, config, exists, item);
    }
    case kTogglesMenu: return EditTogglesItem(io, config, item);
    case kPagingMenu: return EditPagingItem(io, config, item);
    case kSoundSetupMenu:
      return FollowOutcome(program, EditSoundSetupItem(io, config, item, program.new_config_created));
    case kStringsMenu: return EditStringsItem(io, config, item);
  }
}

}  // namespace tw
