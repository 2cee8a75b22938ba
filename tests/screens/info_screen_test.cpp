// The information box: how it rolls down, what it says in which colours, and
// the way back to the General menu.
#include "screens/info_screen.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/general_menu_fixture.h"
#include "support/headless_run.h"

namespace tw::test {
namespace {

const std::string kTop = "\xD5" + std::string(56, '\xCD') + "\xB8";
const std::string kSide = "\xB3" + std::string(56, ' ') + "\xB3  ";

class InfoScreenTest : public GeneralMenuTest {};

TEST_F(InfoScreenTest, RollsDownOneLinePerStepOfTheClock) {
  OpenMenuOnItem();
  machine.Wait(0.01);  // start between two steps of the 18.2 Hz clock
  const std::size_t first = machine.frames().size();
  ASSERT_FALSE(Run(InfoScreen));

  // One frame after each of the seven lines, then the whole box while it waits for the key.
  const std::vector<Frame>& frames = machine.frames();
  ASSERT_EQ(frames.size() - first, 8u);
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE("frame " + std::to_string(k));
    const Frame& frame = frames[first + static_cast<std::size_t>(k)];
    const Screen s = ScreenOf(frame);
    EXPECT_EQ(TextAt(s, 13, 6, 58), kTop);
    for (int row = 14; row <= 19; ++row) {
      const bool drawn = row <= 13 + k;
      EXPECT_EQ(TextAt(s, row, 6, 1) == "\xB3", drawn) << "row " << row;
    }
    EXPECT_EQ(TextAt(s, 20, 6, 1) == "\xD4", k == 7);
    // The first pause ends at the next step, each one after it lasts a whole step.
    const double expected = k == 0 ? 0.01 : k * kTimerTick;
    EXPECT_NEAR(frame.time, expected, 1e-9);
  }
}

TEST_F(InfoScreenTest, ShowsTheTitleAndCreditsInTheirColoursInsideTheBox) {
  OpenMenuOnItem();
  ASSERT_FALSE(Run(InfoScreen));
  const Screen& s = screen();

  struct Text {
    int row, column;
    std::string text;
    int foreground;
  };
  for (const Text& t : {Text{13, 6, kTop, 1}, Text{20, 6, "\xD4" + std::string(56, '\xCD') + "\xBE  ", 1},
                        Text{21, 8, std::string(58, ' '), 1}, Text{14, 16, "TW", 11}, Text{14, 18, "i", 9},
                        Text{14, 19, "NTALK", 11}, Text{14, 24, " v1.0", 11},
                        Text{14, 29, "  Configuration Utility", 9}, Text{14, 52, std::string(11, ' '), 1}}) {
    SCOPED_TRACE("row " + std::to_string(t.row) + " column " + std::to_string(t.column));
    EXPECT_EQ(TextAt(s, t.row, t.column, static_cast<int>(t.text.size())), t.text);
    EXPECT_TRUE(ColoursAre(s, t.row, t.column, static_cast<int>(t.text.size()), t.foreground, 0));
  }

  // The credit lines start where they belong, keep one colour, and stay inside the box.
  struct Credit {
    int row, column, foreground;
  };
  for (const Credit& c : {Credit{16, 14, 15}, Credit{17, 9, 8}, Credit{18, 9, 8}, Credit{19, 9, 7}}) {
    SCOPED_TRACE("row " + std::to_string(c.row));
    EXPECT_EQ(TextAt(s, c.row, 7, c.column - 7), std::string(static_cast<std::size_t>(c.column - 7), ' '));
    EXPECT_NE(TextAt(s, c.row, c.column, 1), " ");
    int last = c.column;
    for (int column = c.column; column <= 62; ++column) {
      if (s.At(c.row, column).character != ' ') last = column;
    }
    EXPECT_GT(last - c.column, 30) << "a line of credit, not a word";
    EXPECT_TRUE(ColoursAre(s, c.row, c.column, last - c.column + 1, c.foreground, 0));
    EXPECT_EQ(TextAt(s, c.row, 63, 3), "\xB3  ");
  }
  EXPECT_EQ(TextAt(s, 15, 6, 60), kSide);
  for (int row = 14; row <= 19; ++row) {
    EXPECT_EQ(TextAt(s, row, 6, 1), "\xB3") << row;
    EXPECT_EQ(TextAt(s, row, 63, 3), "\xB3  ") << row;
    EXPECT_TRUE(ColoursAre(s, row, 63, 3, 1, 0));
  }
}

TEST_F(InfoScreenTest, TakesOneKeyAndGivesWayToTheBackdropAndTheMenu) {
  OpenMenuOnItem();
  machine.Burst({key::kEsc, "y"});
  ASSERT_TRUE(Run(InfoScreen));
  EXPECT_EQ(machine.ReadEvent(), "y");  // only the one key was taken
  EXPECT_EQ(screen().page(), GeneralMenuPage(1));
}

// Through the main loop: the key that closes the box is not taken by the menu.
TEST(InfoScreenJourney, EscClosesTheBoxAndTheGeneralMenuReopensOnItem1) {
  ConfigDir dir;
  dir.WriteConfig(JoinLines(DefaultLines()));
  HeadlessMachine machine(dir.executable());
  machine.Type(key::kDown).Type(key::kUp).Type(key::kEnter).Type(key::kEsc);
  Program program(machine.machine());
  ASSERT_FALSE(RunHeadless(program).end);  // Esc did not reach the main loop
  EXPECT_EQ(program.menu_bar.item(), 1);
  EXPECT_EQ(program.menu_bar.drawn_item(), 1);
  EXPECT_EQ(machine.screen().page(), GeneralMenuPage(1));
  // The box was there until the key came.
  const Screen shown = ScreenOf(machine.frames()[machine.frames().size() - 2]);
  EXPECT_EQ(TextAt(shown, 14, 16, 8), "TWiNTALK");
}

}  // namespace
}  // namespace tw::test
