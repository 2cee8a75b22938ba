// The menu bar: which pull-down menu is open and which of its items is
// highlighted, what of that stands on the screen, and running an item.
#pragma once

#include <string>

#include "config/field_table.h"
#include "platform/event.h"
#include "screens/outcome.h"

namespace tw {

struct Program;

class MenuBar {
 public:
  Menu open_menu() const { return menu_; }
  int item() const { return item_; }  // the highlighted item
  // What was drawn last: the menu (none before the first draw) and its highlight.
  Menu drawn_menu() const { return drawn_menu_; }
  int drawn_item() const { return drawn_item_; }

  // The next or previous menu or item, as the arrow keys ask for it; Show
  // draws it.
  void StepMenu(int by);
  void StepItem(int by);
  // Draws what was asked for since: another menu over the backdrop (its item 1
  // highlighted), then the highlight on the item asked for. Keys typed ahead
  // of either are thrown away.
  void Show(Program& program);

  // Draws a menu over the backdrop with item 1 highlighted.
  void Open(Program& program, Menu menu);
  // Moves the highlight to an item of the open menu at once.
  void Highlight(Program& program, int item);

  // Runs an item's screen as Enter on it does (Esc runs "Exit w/o Save" of
  // the General menu) and carries out what it asks for next; ends the program
  // (throws ProgramEnd) when the item leaves it.
  void Run(Program& program, Menu menu, int item);
  // The highlighted item of the open menu.
  void Run(Program& program) { Run(program, menu_, item_); }
  // Carries out what a screen asked for; ends the program on Outcome::Next::kExit.
  void Follow(Program& program, const Outcome& outcome);

  // A click or a turn of the wheel, as the keys would do it: the wheel is Up
  // and Down, a click on a title opens that menu as the arrows would, a click
  // on an item of the open menu highlights it and runs it as Enter would. A
  // click anywhere else does nothing.
  void TakeMouse(Program& program, const MouseEvent& mouse);

 private:
  void Draw(Program& program);
  void MoveHighlight(Program& program);

  Menu menu_ = Menu::kGeneral;
  int item_ = 1;
  Menu drawn_menu_ = Menu::kNone;
  int drawn_item_ = 0;
};

}  // namespace tw
