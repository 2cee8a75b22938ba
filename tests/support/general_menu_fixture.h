// A program with the default settings loaded and the General menu open, for
// running one of the General menu's tools directly.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/program.h"
#include "support/config_dir.h"
#include "support/headless_machine.h"
#include "support/key_scripts.h"
#include "ui/background.h"
#include "ui/menu_texts.h"

namespace tw::test {

// The General menu as the main loop leaves it with the given item highlighted.
inline void OpenGeneralMenuOn(Program& program, int item) {
  program.menu_bar.Open(program, Menu::kGeneral);
  if (item != 1) program.menu_bar.Highlight(program, item);
}

inline void LoadDefaults(Program& program) {
  program.config = DefaultSettings();
  program.loaded = program.config;
}

// The page a program shows right after loading with the General menu on an item.
inline Page GeneralMenuPage(int item) {
  HeadlessMachine machine;
  Program program(machine.machine());
  LoadDefaults(program);
  OpenGeneralMenuOn(program, item);
  return machine.screen().page();
}

class GeneralMenuTest : public ::testing::Test {
 protected:
  explicit GeneralMenuTest(int item = 1) : item_(item) { LoadDefaults(program); }

  // Opens the menu on the fixture's item after the test has set up the config.
  void OpenMenuOnItem() { OpenGeneralMenuOn(program, item_); }

  // Runs a tool until it returns or the script runs out; true when it returned.
  bool Run(const std::function<void()>& tool) {
    try {
      tool();
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }
  // The same for a tool that says what comes next: that is then done, as the
  // menu bar does it.
  bool Run(Outcome (*tool)(ScreenIo&, ConfigTable&)) {
    return Run([&] { program.menu_bar.Follow(program, tool(program.io, program.config)); });
  }
  bool Run(Outcome (*tool)(ScreenIo&)) {
    return Run([&] { program.menu_bar.Follow(program, tool(program.io)); });
  }

  void TypeEach(const std::vector<std::string>& keys) {
    for (const std::string& k : keys) machine.Type(k);
  }

  const Screen& screen() { return machine.screen(); }

  HeadlessMachine machine;
  Program program{machine.machine()};

 private:
  int item_;
};

// Every cell of a run of text has the given colours.
inline ::testing::AssertionResult ColoursAre(const Screen& screen, int row, int column, int length,
                                             int foreground, int background) {
  for (int i = 0; i < length; ++i) {
    const std::uint8_t attribute = screen.At(row, column + i).attribute;
    if (attribute != MakeAttribute(foreground, background)) {
      return ::testing::AssertionFailure() << "row " << row << " column " << column + i << " has foreground "
                                           << ForegroundOf(attribute) << " on " << BackgroundOf(attribute);
    }
  }
  return ::testing::AssertionSuccess();
}

inline std::vector<std::string> Keys(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// One key per character of a text.
inline std::vector<std::string> Chars(const std::string& text) {
  std::vector<std::string> keys;
  for (char c : text) keys.emplace_back(1, c);
  return keys;
}

}  // namespace tw::test
