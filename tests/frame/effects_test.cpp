// The palette fade, the exit sequence and the chirp.
#include <gtest/gtest.h>

#include "frame/effects.h"
#include "support/headless_machine.h"

namespace tw::test {
namespace {

// The count fixes the top tone: event 33 sounds at 500 + 30 * 33 = 1490 Hz. The clock follows from
// it too, 34 tones of 0.05 ticks being 1.7 ticks, about 0.093 s at 18.2 ticks per second.
TEST(PlayChirpTest, RisesFrom500HzIn30HzStepsForAboutATenthOfASecond) {
  HeadlessMachine machine;
  PlayChirp(machine);
  const auto& sounds = machine.sounds();
  ASSERT_EQ(sounds.size(), 34u);
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    EXPECT_EQ(sounds[i].kind, SoundEvent::Kind::kTone);
    EXPECT_EQ(sounds[i].hertz, 500 + 30 * static_cast<int>(i));
    EXPECT_DOUBLE_EQ(sounds[i].ticks, 0.05);
  }
  EXPECT_NEAR(machine.now(), 34 * 0.05 / 18.2, 1e-9);
}

TEST(FadeToBlackTest, DimsEveryRegisterToBlackThenClearsAndRestores) {
  HeadlessMachine machine;
  Program program(machine.machine());
  machine.palette().Write(1, Rgb{10, 20, 63});  // a register the SysOp's setup changed
  // A copy that already holds the changed register 1, so the check at the end fails if the fade
  // puts back default colours instead of the ones it found.
  const Palette before = machine.palette();
  program.console.PrintAt(5, 5, 15, 1, "visible");

  FadeToBlack(program);

  // Frames along the way are darker and darker, the last one black.
  ASSERT_GE(machine.frames().size(), 4u);
  // One above 63, the full value of a colour channel, so the first frame may still be at full
  // brightness; after it, two equally bright frames in a row fail.
  int previous = 64;
  for (const Frame& frame : machine.frames()) {
    const int white = frame.palette.Read(63).red;
    EXPECT_LT(white, previous);
    previous = white;
  }
  EXPECT_EQ(previous, 0);
  EXPECT_LE(machine.now(), 0.4);

  for (int i = 0; i < kPaletteRegisters; ++i) EXPECT_EQ(machine.palette().Read(i), before.Read(i)) << i;
  for (int row = 1; row <= kRows; ++row) EXPECT_EQ(TextAt(machine.screen(), row, 1, 80), std::string(80, ' '));
}

TEST(ExitProgramTest, PutsBackThePaletteSavedAtStartUp) {
  HeadlessMachine machine;
  Program program(machine.machine());
  SavePalette(program);
  // With this change in place, only a restore from the copy SavePalette took makes AllDefault true
  // below.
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
  // The closing screen has replaced this text by now, so the first frame's page is put into a
  // Screen of its own for TextAt to read.
  first.page() = machine.frames().front().page;
  EXPECT_EQ(TextAt(first, 23, 1, 11), "Exiting ...");
  EXPECT_EQ(TextAt(machine.screen(), 2, 1, 14), "TWiNTALK v1.00");
  EXPECT_EQ(machine.screen().cursor_row(), 6);
}

}  // namespace
}  // namespace tw::test
