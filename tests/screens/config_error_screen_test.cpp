/*
 * Runs the configuration error screen on an in-memory Screen and checks the whole outcome: the
 * ProgramEnd it throws, the bells, the text of each row, the colours and the final cursor. The
 * page is dirtied beforehand, so the checks also show that the screen clears what it finds.
 */
#include "screens/config_error_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine.h"

namespace tw {
namespace {

class RecordingSpeaker : public Speaker {
 public:
  // The duration is dropped, so tests compare only pitch and order.
  void Tone(int hertz, double) override { events.push_back("tone " + std::to_string(hertz)); }
  void Bell() override { events.push_back("bell"); }
  std::vector<std::string> events;
};

std::string RowText(const Screen& screen, int row) {
  std::string text;
  for (int column = 1; column <= kColumns; ++column) {
    text.push_back(static_cast<char>(screen.At(row, column).character));
  }
  return text;
}

// Pads to the full row width RowText returns; longer text would be cut.
std::string Padded(std::string text) {
  text.resize(kColumns, ' ');
  return text;
}

TEST(ConfigErrorScreen, ShowsTheNoticeAndEndsKeepingIt) {
  Screen screen;
  RecordingSpeaker speaker;
  DosConsole console(screen, speaker);
  // Whatever the menus left: text on the page and white on blue as the colours.
  console.PrintAt(12, 30, 14, 1, "Paging menu leftovers");
  console.SetColours(15, 1);
  // Parks the cursor far from the top, so text starting at row 1 shows that it was moved.
  console.GoTo(23, 40);

  try {
    ConfigErrorScreen(console);
    // FAIL returns from the test, so nothing below runs unless ProgramEnd was thrown.
    FAIL() << "returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 1);
    EXPECT_EQ(end.kind, ProgramEnd::Kind::kKeepScreen);
    EXPECT_EQ(end.report, "");
  }

  EXPECT_EQ(speaker.events, (std::vector<std::string>{"bell", "bell", "bell"}));

  const std::string rows[] = {
      "Error reading TWINTALK-Configuration-File.  ABORTING!",
      "",
      "Note: If you are running an old Version of TWiNTALK (v0.81) you'll have to",
      "      reconfigure the Software. Delete your old Config-File now!       ",
  };
  for (int row = 1; row <= kRows; ++row) {
    // Rows past the fourth must be blank, including row 12 with its leftovers.
    const std::string expected = row <= 4 ? rows[row - 1] : "";
    EXPECT_EQ(RowText(screen, row), Padded(expected)) << "row " << row;
  }

  const std::uint8_t light_red = MakeAttribute(12, 0);
  const std::uint8_t yellow = MakeAttribute(14, 0);
  const std::uint8_t white = MakeAttribute(15, 0);
  EXPECT_EQ(screen.At(1, 1).attribute, light_red);
  EXPECT_EQ(screen.At(1, 53).attribute, light_red);
  EXPECT_EQ(screen.At(3, 1).attribute, yellow);
  // Column 6 is the space after "Note:", still yellow; white starts at column 7.
  EXPECT_EQ(screen.At(3, 6).attribute, yellow);
  EXPECT_EQ(screen.At(3, 7).attribute, white);
  EXPECT_EQ(screen.At(3, 74).attribute, white);
  EXPECT_EQ(screen.At(4, 1).attribute, white);
  // The words end at column 64; the trailing spaces are white up to 71.
  EXPECT_EQ(screen.At(4, 71).attribute, white);
  // The cleared page keeps the colours that were set when it was cleared.
  EXPECT_EQ(screen.At(12, 30).attribute, MakeAttribute(15, 1));

  // Three empty lines after the notice; the prompt would follow in grey.
  EXPECT_EQ(screen.cursor_row(), 8);
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_EQ(console.attribute(), MakeAttribute(7, 0));
}

}  // namespace
}  // namespace tw
