// A program that has loaded the default file from its directory, and the
// ways out of it run as the menu bar runs them.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/menu_bar.h"
#include "screens/leaving.h"
#include "support/config_dir.h"
#include "support/faulty_file_system.h"
#include "support/headless_machine.h"
#include "support/headless_run.h"

namespace tw::test {

class LeavingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.WriteConfig(original);
    program.config_directory = dir.path();
    program.config = DefaultSettings();
    program.loaded = program.config;
  }

  // Runs a way out and what it says comes next, as the menu bar does.
  std::optional<ProgramEnd> Leave(Outcome (*action)(ScreenIo&, const LeavingFile&)) {
    const std::string path = program.ConfigPath();
    try {
      program.menu_bar.Follow(program,
                              action(program.io, LeavingFile{program.config, program.loaded, path, files}));
    } catch (const ProgramEnd& end) {
      return end;
    } catch (const ScriptEnded&) {}
    return std::nullopt;
  }

  const std::string original = JoinLines(DefaultLines());
  ConfigDir dir;
  FaultyFileSystem files;
  HeadlessMachine machine{dir.executable(), files};
  Program program{machine.machine()};
};

}  // namespace tw::test
