/*
 * Keeps two pairs of values, the menu and item asked for and the menu and item last drawn, and
 * brings the screen from the second to the first. The step methods change only what is asked for;
 * Show compares the pairs and draws the difference. Running an item calls its screen and then
 * follows the outcome, which may refocus, redraw or end the program by an exception.
 */
#include "app/menu_bar.h"

#include "app/exit_program.h"
#include "app/program.h"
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

namespace {

// The screen of an item, and what it asks for once it is done.
Outcome RunItem(Program& program, Menu menu, int item) {
  ScreenIo& io = program.io;
  ConfigTable& config = program.config;
  const std::string path = program.ConfigPath();
  // Holds the table as edited beside the table as loaded, which the two leaving items need to tell
  // whether anything changed.
  const LeavingFile file{config, program.loaded, path, program.files};
  switch (menu) {
    case Menu::kGeneral:
      switch (item) {
        case general_item::kInformation: return InfoScreen(io);
        case general_item::kQuietUsers: return QuietUserEditor(io, config);
        case general_item::kBlackList: return BlackListEditor(io, config);
        case general_item::kPassword: return PasswordBox(io, config);
        case general_item::kSaveAndExit: return SaveAndExit(io, file);
        case general_item::kExitWithoutSave: return ExitWithoutSave(io, file);
      }
      return Outcome::Stay();
    case Menu::kPaths: {
      const auto exists = [&program](const std::string& path) {
        return DirectoryExists(path, program.drive_map, program.files);
      };
      return EditPathsItem(io, config, exists, item);
    }
    case Menu::kToggles: return EditTogglesItem(io, config, item);
    case Menu::kPaging: return EditPagingItem(io, config, item);
    case Menu::kSoundSetup: return EditSoundSetupItem(io, config, item, program.new_config_created);
    case Menu::kStrings: return EditStringsItem(io, config, item);
    case Menu::kNone: break;
  }
  return Outcome::Stay();
}

}  // namespace

void MenuBar::StepMenu(int by) { menu_ = MenuBeside(menu_, by); }

void MenuBar::StepItem(int by) { item_ += by; }

void MenuBar::Show(Program& program) {
  Keyboard& keyboard = program.machine.keyboard;
  // The menu comes before the item because Draw sets both item fields to 1. A step to another item
  // asked for together with another menu is therefore dropped, and the second test finds nothing
  // to do.
  if (menu_ != drawn_menu_) {
    keyboard.Flush();
    Open(program, menu_);
  }
  if (item_ != drawn_item_) {
    keyboard.Flush();
    MoveHighlight(program);
  }
}

void MenuBar::Open(Program& program, Menu menu) {
  RedrawBackground(program.console);
  menu_ = menu;
  Draw(program);
}

void MenuBar::Highlight(Program& program, int item) {
  item_ = item;
  MoveHighlight(program);
}

void MenuBar::Run(Program& program, Menu menu, int item) {
  menu_ = menu;
  item_ = item;
  Follow(program, RunItem(program, menu, item));
}

void MenuBar::Follow(Program& program, const Outcome& outcome) {
  switch (outcome.next) {
    // The item's screen may have taken the focus elsewhere (a box, a field).
    case Outcome::Next::kStay: FocusOnItem(program.machine.screen, menu_, item_); return;
    case Outcome::Next::kExit: ExitProgram(program);
    case Outcome::Next::kRedrawScreen: RedrawBackground(program.console); [[fallthrough]];
    case Outcome::Next::kRedrawMenu:
      Draw(program);
      // This must follow Draw, which resets item_ to 1. With a highlight of 4, the fields then
      // hold item_ 4 and drawn_item_ 1, and the next Show moves the bar.
      item_ = outcome.highlight;  // Show moves the highlight there
      return;
  }
}

void MenuBar::TakeMouse(Program& program, const MouseEvent& mouse) {
  if (mouse.kind == MouseEvent::Kind::kWheelUp) StepItem(-1);
  if (mouse.kind == MouseEvent::Kind::kWheelDown) StepItem(1);
  if (mouse.kind != MouseEvent::Kind::kClick) return;
  const int row = mouse.row, column = mouse.column;
  if (const Menu menu = MenuTitleAt(row, column); menu != Menu::kNone) {
    menu_ = menu;  // the open menu's own title changes nothing
    return;
  }
  const int item = MenuItemAt(program.config, menu_, row, column);
  if (item == 0) return;
  // Drawn at once, since Run opens the item's screen before the main loop gets to its next Show.
  if (item != drawn_item_) Highlight(program, item);
  program.machine.keyboard.Flush();
  Run(program, menu_, item);
}

// The open menu over what stands there, item 1 highlighted.
void MenuBar::Draw(Program& program) {
  item_ = drawn_item_ = 1;
  DrawMenu(program.console, program.config, menu_);
  drawn_menu_ = menu_;
}

void MenuBar::MoveHighlight(Program& program) {
  const int last = LastItemOf(program.config, menu_);
  // Steps wrap at both ends: with 8 items, 0 becomes 8 and 9 becomes 1. The last item is asked for
  // anew each time because it depends on the settings.
  if (item_ < 1) item_ = last;
  if (item_ > last) item_ = 1;
  // The row drawn last tells the direction. With a junction at 5, a step down from 4 lands on 6
  // and a step up from 6 lands on 4.
  if (const int junction = LayoutOf(menu_).junction_item; junction != 0 && item_ == junction) {
    // The junction row never holds the highlight.
    if (drawn_item_ == junction - 1) item_ = junction + 1;
    else if (drawn_item_ == junction + 1) item_ = junction - 1;
  }
  // Drawing needs the old row to take the highlight off it, so drawn_item_ is updated afterwards.
  DrawHighlightMove(program.console, menu_, drawn_item_, item_);
  drawn_item_ = item_;
}

}  // namespace tw
