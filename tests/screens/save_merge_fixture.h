// "Save & Exit" from the General menu of a program that loaded the default
// file, with another editor at work on the file as the save begins.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/menu_bar.h"
#include "app/startup.h"
#include "support/config_dir.h"
#include "support/general_menu_fixture.h"
#include "support/headless_machine.h"
#include "support/meanwhile_files.h"

namespace tw::test {

using Lines = std::map<int, std::string>;

// The default file's first `count` lines with some replaced (line n is entry n).
inline std::string DefaultsWith(const Lines& lines, std::size_t count = 100) {
  std::vector<std::string> all = DefaultLines();
  all.resize(count, "extra");
  for (const auto& [line, text] : lines) all.at(static_cast<std::size_t>(line - 1)) = text;
  return JoinLines(all);
}

// As another twconfig saves: a new file takes the old one's place.
inline void Replace(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".new";
  std::ofstream(temporary, std::ios::binary) << bytes;
  std::filesystem::rename(temporary, path);
}

inline const std::string kMerged = "merged with changes made meanwhile";
inline const std::string kOurs = "Sysop Sam";  // the SysOp's name as edited in the menus

class SaveMergeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.WriteConfig(original);
    program.config_directory = dir.path();
    StartUp(program);
    OpenGeneralMenuOn(program, 5);
    program.config.Set(2, kOurs);
  }

  // Save & Exit from the General menu; the end when the program ended.
  std::optional<ProgramEnd> SaveAndExit() {
    try {
      program.menu_bar.Run(program, Menu::kGeneral, 5);
    } catch (const ProgramEnd& end) {
      return end;
    } catch (const ScriptEnded&) {}
    return std::nullopt;
  }

  void Meanwhile(std::function<void()> act) { files.before_saves.push_back(std::move(act)); }

  // The frames in which the SysOp saw this text at this place.
  std::vector<Screen> FramesShowing(int row, int column, const std::string& text) const {
    std::vector<Screen> shown;
    for (const Frame& frame : machine.frames()) {
      Screen screen = ScreenOf(frame);
      if (TextAt(screen, row, column, static_cast<int>(text.size())) == text) shown.push_back(screen);
    }
    return shown;
  }
  bool SomeFrameShows(int row, int column, const std::string& text) const {
    return !FramesShowing(row, column, text).empty();
  }
  // "Overwrite it ? (y/n)" on row 23 with the reason, cut only where the row needs room.
  bool AskedToOverwrite(const std::string& why) const {
    const std::string said = "TWINTALK.CFG changed meanwhile: " + why;
    const std::string end = ". Overwrite it ? (y/n)";
    return SomeFrameShows(23, 1, Padded(said.substr(0, 80 - end.size()) + end, 80));
  }
  std::vector<Screen> BoxFrames() const { return FramesShowing(4, 7, "Changed meanwhile"); }

  void ExpectBackInTheMenusWithTheEdits(const ConfigTable& edited) {
    EXPECT_EQ(program.config, edited);
    EXPECT_EQ(program.menu_bar.open_menu(), Menu::kGeneral);
    EXPECT_EQ(program.menu_bar.item(), 5);
    // The menu drawn again over whatever asked.
    EXPECT_EQ(TextAt(machine.screen(), 4, 3, 23), "  Program-Information  ");
    EXPECT_EQ(TextAt(machine.screen(), 23, 1, 30), "Information about the Software");
  }

  const std::string original = JoinLines(DefaultLines());  // 102 lines, as a new file has them
  ConfigDir dir;
  MeanwhileFiles files;
  HeadlessMachine machine{dir.executable(), files};
  Program program{machine.machine()};
};

}  // namespace tw::test
