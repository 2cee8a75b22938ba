// One of the five setting menus open over the backdrop, loaded with the
// default settings, for acting on its items as Enter does and reading back
// the settings and the screen.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program.h"
#include "config/field_table.h"
#include "support/config_dir.h"
#include "support/headless_machine.h"
#include "ui/background.h"
#include "ui/menu_texts.h"

namespace tw::test {

class SettingMenuTest : public ::testing::Test {
 protected:
  explicit SettingMenuTest(Menu menu) : menu_(menu) {
    program.config = DefaultSettings();
    program.loaded = program.config;
  }

  // The menu as the main loop leaves it open, with the item highlighted.
  void Open(int item = 1) {
    program.menu_bar.Open(program, menu_);
    Highlight(item);
  }

  // The highlight moved to an item as the arrow keys move it, its help line shown.
  void Highlight(int item) { program.menu_bar.Highlight(program, item); }

  // Enter on the highlighted item, the keys typed one by one. False when the
  // action still waited for a key after the last one.
  bool Act(const std::vector<std::string>& keys = {}) { return Act(program.menu_bar.item(), keys); }

  // Enter on an item; a failure when the action waited for more keys.
  void Edit(int item, const std::vector<std::string>& keys = {}) {
    if (!Act(item, keys)) ADD_FAILURE() << "the action on item " << item << " waited for more keys";
  }

  // The setting an item edits.
  const std::string& Entry(int item) const { return program.config[FieldIndexOf(menu_, item)]; }
  void SetEntry(int item, std::string text) {
    program.config.Set(FieldIndexOf(menu_, item), std::move(text));
  }

  Screen& screen() { return machine.screen(); }

  HeadlessMachine machine;
  Program program{machine.machine()};

 private:
  bool Act(int item, const std::vector<std::string>& keys) {
    for (const std::string& k : keys) machine.Type(k);
    try {
      program.menu_bar.Run(program, menu_, item);
    } catch (const ScriptEnded&) {
      return false;
    }
    return true;
  }

  Menu menu_;
};

}  // namespace tw::test
