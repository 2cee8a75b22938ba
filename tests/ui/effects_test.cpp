// The palette fade and the chirp.
#include "ui/effects.h"

#include <gtest/gtest.h>

#include "support/headless_machine.h"

namespace tw::test {
namespace {

TEST(PlayChirpTest, RisesFrom500HzIn30HzStepsForAboutATenthOfASecond) {
  HeadlessMachine machine;
  PlayChirp(machine);
  const auto& sounds = machine.sounds();
  ASSERT_EQ(sounds.size(), 34u);
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    EXPECT_EQ(sounds[i].kind, SoundEvent::Kind::kTone);
    // The last tone, i = 33, is at 500 + 30 * 33 = 1490 Hz.
    EXPECT_EQ(sounds[i].hertz, 500 + 30 * static_cast<int>(i));
    EXPECT_DOUBLE_EQ(sounds[i].ticks, 0.05);
  }
  // At 18.2 ticks a second, 34 * 0.05 = 1.7 ticks come to about 0.093 s.
  EXPECT_NEAR(machine.now(), 34 * 0.05 / 18.2, 1e-9);
}

TEST(FadeToBlackTest, DimsEveryRegisterToBlackThenClearsAndRestores) {
  HeadlessMachine machine;
  DosConsole console(machine.screen(), machine);
  machine.palette().Write(1, Rgb{10, 20, 63});  // a register the SysOp's setup changed
  // Copied after the write above, so a fade that put back stock colours instead of those it found
  // fails on register 1.
  const Palette before = machine.palette();
  console.PrintAt(5, 5, 15, 1, "visible");

  FadeToBlack(console, machine.palette(), machine);

  // Frames along the way are darker and darker, the last one black.
  ASSERT_GE(machine.frames().size(), 4u);
  // One above 63, the top of a 6-bit VGA component, so a first frame at full white passes; after
  // it, two equal frames in a row fail.
  int previous = 64;
  for (const Frame& frame : machine.frames()) {
    const int white = frame.palette.Read(63).red;
    EXPECT_LT(white, previous);
    previous = white;
  }
  EXPECT_EQ(previous, 0);
  EXPECT_LE(machine.now(), 0.4);

  for (int i = 0; i < kPaletteRegisters; ++i) EXPECT_EQ(machine.palette().Read(i), before.Read(i)) << i;
  // With the colours back, text left in the cells would show again.
  for (int row = 1; row <= kRows; ++row)
    EXPECT_EQ(TextAt(machine.screen(), row, 1, 80), std::string(80, ' '));
}

}  // namespace
}  // namespace tw::test
