// One of the five setting menus open over the backdrop, loaded with the
// default settings, for acting on its items as Enter does and reading back
// the settings and the screen.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/menu_bar.h"
#include "config/field_table.h"
#include "support/config_dir.h"
#include "support/headless_machine.h"
#include "ui/background.h"
#include "ui/menu_texts.h"

namespace tw::test {

class SettingMenuTest : public ::testing::Test {
 protected:
  explicit SettingMenuTest(int menu) : menu_(menu) {
    program.config = DefaultSettings();
    program.snapshot = program.config;
  }

  // The menu as the main loop leaves it open, with the item highlighted.
  void Open(int item = 1) {
    RedrawBackground(program.console);
    OpenMenu(program, menu_);
    program.menu.menu_index = program.menu.last_menu = menu_;
    Highlight(item);
  }

  // The highlight moved to an item as the arrow keys move it, its help line shown.
  void Highlight(int item) {
    program.menu.item_index = item;
    MoveHighlight(program, menu_);
    program.menu.last_item = program.menu.item_index;
  }

  // Enter on the highlighted item, the keys typed one by one. False when the
  // action still waited for a key after the last one.
  bool Act(const std::vector<std::string>& keys = {}) {
    for (const std::string& k : keys) machine.Type(k);
    try {
      RunMenuAction(program, menu_);
    } catch (const ScriptEnded&) {
      return false;
    }
    return true;
  }

  // Enter on an item; a failure when the action waited for more keys.
  void Edit(int item, const std::vector<std::string>& keys = {}) {
    program.menu.item_index = item;
    if (!Act(keys)) ADD_FAILURE() << "the action on item " << item << " waited for more keys";
  }

  // The setting an item edits.
  const std::string& Entry(int item) const { return program.config[EntryIndex(item)]; }
  void SetEntry(int item, std::string text) { program.config.Set(EntryIndex(item), std::move(text)); }
  int EntryIndex(int item) const { return FieldIndexOf(static_cast<Menu>(menu_), item); }

  Screen& screen() { return machine.screen(); }

  HeadlessMachine machine;
  Program program{machine.machine()};

 private:
  int menu_;
};

}  // namespace tw::test
