#include "app/menu_bar.h"

#include <string>

#include "app/exit_program.h"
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
#include "ui/menu_layout.h"
#include "ui/menu_view.h"

namespace tw {

void OpenMenu(Program& program, int menu_number) {
  program.menu.item_index = 1;
  program.menu.last_item = 1;
  DrawMenu(program.console, program.config, menu_number);
}

void MoveHighlight(Program& program, int menu_number) {
  MenuState& state = program.menu;
  const int last = LastItemOf(program.config, menu_number);
  if (state.item_index < 1) state.item_index = last;
  if (state.item_index > last) state.item_index = 1;
  if (menu_number == kTogglesMenu && state.item_index == kTogglesJunctionItem) {
    // The junction row never holds the highlight.
    if (state.last_item == 12) state.item_index = 14;
    else if (state.last_item == 14) state.item_index = 12;
  }
  DrawHighlightMove(program.console, menu_number, state.last_item, state.item_index);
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
  const int item = MenuItemAt(program.config, state.menu_index, row, column);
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
        case 4: return FollowOutcome(program, PasswordBox(io, config));
        case 5: return FollowOutcome(program, SaveAndExit(io, file));
        case 6: return FollowOutcome(program, ExitWithoutSave(io, file));
      }
      return;
    case kPathsMenu: {
      const auto exists = [&program](const std::string& path) {
        return DirectoryExists(path, program.drive_map, program.files);
      };
      return FollowOutcome(program, EditPathsItem(io, config, exists, item));
    }
    case kTogglesMenu: return FollowOutcome(program, EditTogglesItem(io, config, item));
    case kPagingMenu: return FollowOutcome(program, EditPagingItem(io, config, item));
    case kSoundSetupMenu:
      return FollowOutcome(program, EditSoundSetupItem(io, config, item, program.new_config_created));
    case kStringsMenu: return FollowOutcome(program, EditStringsItem(io, config, item));
  }
}

}  // namespace tw
