/*
 * Checks the text that puts the final screen on the terminal. The fixture draws on a Screen
 * through a DosConsole, and Text turns the rows above the cursor into one string, with readable
 * tags where terminal control strings would stand. Where the cursor is left therefore decides how
 * much is sent, so the tests place it after drawing. The number of colours decides how an
 * attribute is written, the UTF-8 flag and the line-drawing table how a character is.
 */
#include "platform/terminal/final_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dos_console.h"
#include "platform/safe_text.h"

namespace tw::terminal {
namespace {

// Readable stand-ins for the terminfo strings.
TerminalStrings FakeStrings() {
  TerminalStrings strings;
  strings.clear = "<clear>";
  strings.foreground = [](int colour) { return "<fg" + std::to_string(colour) + ">"; };
  strings.background = [](int colour) { return "<bg" + std::to_string(colour) + ">"; };
  strings.bold = "<bold>";
  strings.blink = "<blink>";
  strings.reverse = "<rev>";
  strings.underline = "<ul>";
  strings.reset = "<0>";
  strings.acs_on = "<acs>";
  strings.acs_off = "</acs>";
  return strings;
}

class SilentSpeaker : public Speaker {
 public:
  void Tone(int, double) override {}
  void Bell() override {}
};

class FinalScreenTest : public testing::Test {
 protected:
  std::string Text(ColourSupport colours, bool utf8 = true) {
    // Letter and byte in pairs: this terminal has lines and corners but no shade 'a'.
    const AcsTable acs("qqxxllkkmmjj");
    const GlyphTable glyphs(utf8, acs);
    return FinalScreenText(screen_, palette_, FinalScreenLook{colours, glyphs, acs}, FakeStrings());
  }

  // The sign-off lines as the program leaves them.
  void SignOff() {
    console_.ClearScreen();
    console_.WriteLine();
    console_.SetColours(11, 0);
    console_.Write("TWiNTALK v1.00");
    console_.SetColours(9, 0);
    console_.WriteLine("  Configuration Utility");
    console_.SetColours(7, 0);
    console_.WriteLine("credits");
    console_.WriteLine();
    console_.WriteLine();
  }

  Screen screen_;
  Palette palette_;
  SilentSpeaker speaker_;
  // Built from the two members above, which must therefore stay declared before it.
  DosConsole console_{screen_, speaker_};
};

TEST_F(FinalScreenTest, SignOffLinesOn256Colours) {
  SignOff();
  // Row 1 stays blank, two lines of text follow, and two more line ends bring the cursor to row 6,
  // so five rows are sent.
  ASSERT_EQ(screen_.cursor_row(), 6);
  // Colour numbers change on the way: the PC counts blue as 1 and red as 4, the terminal the other
  // way round, so 11 becomes 14 and 9 becomes 12. Within a row only what changes is sent: <fg12>
  // comes without a second <bg0>.
  EXPECT_EQ(Text(ColourSupport{256, false}),
            "<clear>"
            "\r\n"
            "<0><fg14><bg0>TWiNTALK v1.00<fg12>  Configuration Utility<0>\r\n"
            "<0><fg7><bg0>credits<0>\r\n"
            "\r\n"
            "\r\n"
            "<0>");
}

TEST_F(FinalScreenTest, EightColoursShowBrightTextInBold) {
  SignOff();
  const std::string text = Text(ColourSupport{8, false});
  // With 8 colours, 14 is sent as bold and 6, and 12 as bold and 4; bold is still on at the second
  // text and is not sent again.
  EXPECT_NE(text.find("<0><bold><fg6><bg0>TWiNTALK v1.00<fg4>  Configuration"), std::string::npos) << text;
  EXPECT_NE(text.find("<0><fg7><bg0>credits"), std::string::npos) << text;
}

TEST_F(FinalScreenTest, NoColoursGiveBoldReverseAndUnderlineOnly) {
  console_.PrintAt(1, 1, 15, 1, "bar");
  console_.PrintAt(1, 4, 15, 3, "T");
  screen_.SetCursor(2, 1);
  // Bright white shows as bold and the background as reverse; the T on background 3 is underlined
  // besides, which sets it off from the bar.
  EXPECT_EQ(Text(ColourSupport{0, false}), "<clear><0><bold><rev>bar<0><bold><rev><ul>T<0>\r\n<0>");
}

TEST_F(FinalScreenTest, OnlyBlanksOnBlackAreTrimmed) {
  console_.PrintAt(1, 1, 7, 0, "ab   ");
  console_.PrintAt(2, 1, 7, 0, "x");
  console_.PrintAt(2, 2, 7, 1, "  ");  // blanks on blue stay: they show
  screen_.SetCursor(3, 1);
  EXPECT_EQ(Text(ColourSupport{16, false}), "<clear><0><fg7><bg0>ab<0>\r\n<0><fg7><bg0>x<bg4>  <0>\r\n<0>");
}

TEST_F(FinalScreenTest, CursorOnTheFirstRowLeavesAClearTerminal) {
  console_.PrintAt(5, 1, 15, 0, "below the cursor");
  screen_.SetCursor(1, 1);
  // No row lies above row 1, so the text on row 5 is not sent.
  EXPECT_EQ(Text(ColourSupport{256, false}), "<clear><0>");
}

TEST_F(FinalScreenTest, GlyphsAsThePresenterDrawsThem) {
  console_.PrintAt(1, 1, 7, 0, "\xDA\xC4\xBF\xB1");
  screen_.SetCursor(2, 1);
  EXPECT_EQ(Text(ColourSupport{256, false}, true),
            "<clear><0><fg7><bg0>\xE2\x94\x8C\xE2\x94\x80\xE2\x94\x90\xE2\x96\x92<0>\r\n<0>");
  // Without UTF-8: the line set where the terminal has it ('a' it lacks), else ASCII.
  EXPECT_EQ(Text(ColourSupport{256, false}, false),
            "<clear><0><fg7><bg0><acs>l</acs><acs>q</acs><acs>k</acs>#<0>\r\n<0>");
}

// Whatever the page holds (a path with an escape sequence drawn by the
// dialog, say), the last screen sends glyphs, never the control codes.
TEST_F(FinalScreenTest, EveryCodeOfThePageGoesOutAsAGlyph) {
  for (int code = 0; code < 256; ++code) {
    // 64 codes to a row fill rows 1 to 4, which the cursor on row 5 then lets out. The string is
    // built with a length because code 0 would end a C string.
    console_.PrintAt(1 + code / 64, 1 + code % 64, 7, 0, std::string(1, static_cast<char>(code)));
  }
  screen_.SetCursor(5, 1);
  for (const bool utf8 : {true, false}) {
    std::string text = Text(ColourSupport{256, false}, utf8);
    // Only the rows' own line ends are controls.
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 2);
    // Printable changes a text that holds a control character, so equality means there is none;
    // the tags of FakeStrings are plain text and do not disturb this.
    EXPECT_EQ(Printable(text), text) << (utf8 ? "UTF-8" : "without UTF-8");
  }
}

}  // namespace
}  // namespace tw::terminal
