// The normal way out: the palette saved at start-up is put back, the sign-off stays.
#include "app/exit_program.h"

#include <gtest/gtest.h>

#include "support/headless_machine.h"

namespace tw::test {
namespace {

TEST(ExitProgramTest, PutsBackThePaletteSavedAtStartUp) {
  HeadlessMachine machine;
  Program program(machine.machine());
  program.saved_palette = SavePalette(program.machine.palette);
  machine.palette().Write(7, Rgb{1, 2, 3});  // changed after start-up
  try {
    ExitProgram(program);
    FAIL() << "ExitProgram returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.kind, ProgramEnd::Kind::kKeepScreen);
  }
  EXPECT_TRUE(machine.palette().AllDefault());
  Screen first;
  first.page() = machine.frames().front().page;
  EXPECT_EQ(TextAt(first, 23, 1, 11), "Exiting ...");
  EXPECT_EQ(TextAt(machine.screen(), 2, 1, 14), "TWiNTALK v1.00");
  EXPECT_EQ(machine.screen().cursor_row(), 6);
}

}  // namespace
}  // namespace tw::test
