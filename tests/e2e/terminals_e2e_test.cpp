// Each terminal a SysOp may sit at: every menu drawn with its title and box in
// the colours the terminal can show, and the keys in the terminal's own
// sequences, in the menus and in a field.
#include <gtest/gtest.h>
#include <vterm.h>

#include <array>
#include <string>
#include <vector>

#include "installation.h"
#include "journey.h"
#include "screen_assertions.h"

namespace tw::e2e {
namespace {

class OnEachTerminal : public testing::TestWithParam<TerminalCase> {
 protected:
  bool bright() const { return GetParam().bold_is_bright; }
  const KeySequences& keys() const { return GetParam().keys; }
  Installation installation_;
  PtyTerminal terminal_;
};

TEST_P(OnEachTerminal, MenusShowTheirTitleAndBoxAndTheTerminalsOwnKeysWork) {
  installation_.WriteDefaultConfig();
  const std::string before = installation_.ReadConfig();
  PtyTerminal& t = terminal_;
  t.Start(installation_.LaunchOn(GetParam().term));
  AwaitGeneralMenu(t);
  EXPECT_EQ(t.AltScreen(), GetParam().alt_screen);

  std::array<std::vector<Cell>, 7> seen;  // each menu as it first opened
  for (int menu = 1; menu <= 6; ++menu) {
    SCOPED_TRACE("menu " + std::to_string(menu));
    if (menu > 1) {
      Type(t, keys().right, MenuAtFirstItem(menu), "the next menu on Right");
    }
    const MenuLook& look = MenuLookOf(menu);
    const MenuTitle& title = kMenuTitles[menu - 1];
    EXPECT_TRUE(ShowsText(t, 1, title.col, title.text, 15, 3, bright()));
    EXPECT_TRUE(ShowsText(t, 1, 1, kMenuBar.substr(0, 4), 15, 1, bright()));
    EXPECT_TRUE(ShowsFrame(t, MenuFrame(menu), bright()));
    EXPECT_TRUE(ShowsText(t, 4, look.label_col, look.first_label, 15, 1, bright()));
    EXPECT_TRUE(ShowsText(t, 5, look.label_col, look.second_label, 11, 0, bright()));
    EXPECT_TRUE(ShowsText(t, 23, 1, look.first_help, 15, 1, bright()));
    seen[static_cast<std::size_t>(menu)] = AllCells(t);
  }
  // Right from the last menu wraps to the first, Left walks back through all
  // of them: every menu comes back exactly as it first stood.
  Type(
      t, keys().right, [&](const PtyTerminal& s) { return AllCells(s) == seen[1]; },
      "General again after Right");
  for (int menu : {6, 5, 4, 3, 2, 1}) {
    Type(
        t, keys().left,
        [&, menu](const PtyTerminal& s) { return AllCells(s) == seen[static_cast<std::size_t>(menu)]; },
        "menu " + std::to_string(menu) + " as before, after Left");
  }

  // Up and Down move the highlight, Up from the first item wraps to the last;
  // Home, End and F1 to F5 do nothing in a menu and are never taken for Esc.
  // One key a write: a redraw drops the keys typed ahead of it.
  Type(t, keys().down, ItemLit(1, 2), "General item 2 after Down");
  Type(t, keys().up, ItemLit(1, 1), "General item 1 after Up");
  Type(t, keys().up, ItemLit(1, 6), "General item 6 after Up");
  Type(t, std::string(keys().home) + keys().end + keys().f1_to_f5 + keys().down, ItemLit(1, 1),
       "General item 1 after the ignored keys and Down");

  // In a field the cursor and function keys type nothing.
  OpenSysOpNameField(t, bright());
  Type(t,
       std::string(keys().home) + keys().end + keys().f1_to_f5 + keys().up + keys().down + keys().left +
           keys().right + "!",
       FieldHolds(4, 56, "Night Owl!", bright()), "only the ! added to the field");
  Press(t, VTERM_KEY_ENTER, TextShown(4, 56, "Night Owl! ", 15, 0, bright()), "the new name in white");
  EXPECT_TRUE(ItemHighlighted(t, 4, 1)) << t.Dump();

  t.SendKey(VTERM_KEY_ESCAPE);
  t.WaitForIdle(TextShown(23, 1, "Save Changes ? (y/n)", 15, 1, bright()), "the question on leaving");
  t.Send("n");
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 0) << DescribeExit(status) << "\n" << t.Dump();
  EXPECT_TRUE(ShowsSignOff(t, bright()));
  EXPECT_TRUE(TerminalHandedBack(t));
  EXPECT_EQ(installation_.ReadConfig(), before);
}

INSTANTIATE_TEST_SUITE_P(Terminals, OnEachTerminal, testing::ValuesIn(kTerminals), TerminalName);

// The glyphs a terminal draws from its line-drawing set, as the emulator
// shows them.
bool AsciiOrLineDrawing(char32_t glyph) {
  static const std::u32string kLineDrawing =
      U"\u25C6\u2592\u00B0\u00B1\u2518\u2510\u250C\u2514\u253C\u2500\u251C\u2524\u2534\u252C\u2502\u2264"
      U"\u2265"
      U"\u03C0\u00A3\u00B7";
  return (glyph >= U' ' && glyph < 0x7F) || kLineDrawing.find(glyph) != std::u32string::npos;
}

testing::AssertionResult DrawnInAsciiAndLineDrawing(const PtyTerminal& t) {
  for (int row = 1; row <= t.rows(); ++row) {
    for (int col = 1; col <= t.cols(); ++col) {
      const char32_t glyph = t.CellAt(row, col).glyph;
      if (!AsciiOrLineDrawing(glyph)) {
        return testing::AssertionFailure() << "row " << row << ", column " << col << " shows U+" << std::hex
                                           << static_cast<unsigned long>(glyph) << "\n"
                                           << t.Dump();
      }
    }
  }
  return testing::AssertionSuccess();
}

class InTheCLocale : public OnEachTerminal {};

// Without UTF-8 the screen is drawn in ASCII and the terminal's line-drawing
// set, and a typed 8-bit character reaches the field, and the file, as the
// byte it is.
TEST_P(InTheCLocale, DrawsLookAlikesAndTakesEightBitInputAsItsByte) {
  installation_.WriteDefaultConfig();
  const std::string before = installation_.ReadConfig();
  Launch launch = installation_.LaunchOn(GetParam().term);
  launch.env["LANG"] = "C";
  launch.env["LC_ALL"] = "C";
  PtyTerminal& t = terminal_;
  t.Start(launch);
  AwaitGeneralMenu(t);

  EXPECT_TRUE(ShowsRun(t, 2, 1, 80, U'\u2592', 8, 0, bright()));  // the shade as the checkerboard
  EXPECT_TRUE(
      ShowsText(t, 3, 2, U"\u250C\u2500\u2500", 1, 0, bright()));  // the double-line corner as the single one
  EXPECT_TRUE(ShowsText(t, 3, 26, U"\u2510", 1, 0, bright()));
  EXPECT_TRUE(ShowsText(t, 4, 2, U"\u2502", 1, 0, bright()));
  EXPECT_TRUE(ShowsText(t, 10, 2, U"\u2514\u2500", 1, 0, bright()));
  EXPECT_TRUE(ShowsText(t, 10, 26, U"\u2518", 1, 0, bright()));
  EXPECT_TRUE(DrawnInAsciiAndLineDrawing(t));

  // Paging: the SysOp's name becomes J, the byte of o-umlaut, r, g.
  OpenSysOpNameField(t, bright());
  Type(
      t, std::string(9, '\x7f') + "J\x94rg",
      [](const PtyTerminal& s) {
        return s.CellAt(4, 56).glyph == U'J' && s.Text(4, 58, 2) == "rg" && s.CursorState().col == 60;
      },
      "four characters in the field");
  EXPECT_TRUE(AsciiOrLineDrawing(t.CellAt(4, 57).glyph)) << t.Dump();
  EXPECT_NE(t.CellAt(4, 57).glyph, U' ') << t.Dump();
  Press(t, VTERM_KEY_ENTER, TextShown(4, 60, " ", 15, 0, bright()), "the field closed");
  EXPECT_TRUE(DrawnInAsciiAndLineDrawing(t));

  GoToMenu(t, 4, 1);
  GoToItem(t, 1, 5);
  t.SendKey(VTERM_KEY_ENTER);
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 0) << DescribeExit(status) << "\n" << t.Dump();
  EXPECT_EQ(installation_.ReadConfig(), ConfigWith(before, {{2, "J\x94rg"}}));
  EXPECT_TRUE(ShowsSignOff(t, bright()));
  EXPECT_TRUE(TerminalHandedBack(t));
}

constexpr TerminalCase kCLocaleTerminals[] = {kTerminals[0], kTerminals[2]};
INSTANTIATE_TEST_SUITE_P(Terminals, InTheCLocale, testing::ValuesIn(kCLocaleTerminals), TerminalName);

// The end's fade on a terminal that announces 24-bit colour: the SysOp's own
// colour scheme is left alone, before, during and after it.
TEST(FadeOnTrueColour, NeverSetsOrResetsTheTerminalsColourRegisters) {
  Installation installation;
  Launch launch = installation.LaunchOn("xterm-256color");
  launch.env["COLORTERM"] = "truecolor";
  launch.record_output = true;
  PtyTerminal t;
  StartOnDefaults(installation, t, launch);
  // While the palette is as it was, the cells use the terminal's own colours.
  EXPECT_EQ(t.CellAt(1, 1).bg.kind, Colour::Kind::kPc) << t.Dump();
  EXPECT_EQ(t.CellAt(2, 1).fg.kind, Colour::Kind::kPc) << t.Dump();

  t.SendKey(VTERM_KEY_ESCAPE);
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 0) << DescribeExit(status) << "\n" << t.Dump();
  EXPECT_TRUE(ShowsSignOff(t, false));
  EXPECT_EQ(t.CellAt(2, 1).fg.kind, Colour::Kind::kPc) << t.Dump();

  // OSC 4 sets a colour register, OSC 104 resets them; in 7-bit or 8-bit form.
  const std::string& bytes = t.Output();
  for (const std::string osc : {"\x1b]4;", "\x1b]104",
                                "\x9d"
                                "4;",
                                "\x9d"
                                "104"}) {
    EXPECT_EQ(bytes.find(osc), std::string::npos) << "found an OSC that changes the colour registers";
  }
}

// A terminal without colours: the cells whose background is not black are
// reversed, so the bars and the highlight stand out; the open menu's title
// (on cyan, lighter than the bar's blue) is also underlined. Bright text is
// bold, so labels and values stand out of dimmed items and of the fillers.
// A colour terminal looks so too when the SysOp asks for no colour, and not
// one byte of its output sets a colour.
struct MonochromeCase {
  const char* name;
  const char* term;
  bool mouse;                      // its entry has one
  const char* variable = nullptr;  // set in the environment to ask for no colour
  const char* value = nullptr;
};
void PrintTo(const MonochromeCase& c, std::ostream* out) { *out << c.name; }

// The first SGR sequence (ESC [ ... m) that sets a colour, empty when none does.
std::string ColourSetting(const std::string& bytes) {
  for (std::size_t at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 1)) {
    std::size_t end = at + 2;
    while (end < bytes.size() && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';')) ++end;
    if (end >= bytes.size() || bytes[end] != 'm') continue;
    const std::string parameters = bytes.substr(at + 2, end - at - 2);
    std::size_t from = 0;
    while (from <= parameters.size()) {
      std::size_t to = parameters.find(';', from);
      if (to == std::string::npos) to = parameters.size();
      const int number = to > from ? std::stoi(parameters.substr(from, to - from)) : 0;
      if ((number >= 30 && number <= 49) || (number >= 90 && number <= 107)) return "ESC[" + parameters + "m";
      from = to + 1;
    }
  }
  return {};
}

class OnAMonochromeTerminal : public testing::TestWithParam<MonochromeCase> {};

testing::AssertionResult Looks(const PtyTerminal& t, int row, int col, int len, bool reverse, bool underline,
                               bool bold) {
  for (int c = col; c < col + len; ++c) {
    const Cell cell = t.CellAt(row, c);
    if (cell.reverse != reverse || cell.underline != underline || cell.bold != bold ||
        cell.bg.kind != Colour::Kind::kDefault || cell.fg.kind != Colour::Kind::kDefault) {
      return testing::AssertionFailure() << "row " << row << ", column " << c << ": reverse " << cell.reverse
                                         << ", underline " << cell.underline << ", bold " << cell.bold << "\n"
                                         << t.Dump();
    }
  }
  return testing::AssertionSuccess();
}

TEST_P(OnAMonochromeTerminal, TheOpenTitleAndTheHighlightStandOutAndNothingIsLost) {
  Installation installation;
  installation.WriteDefaultConfig();
  installation.WriteConfig(ConfigWith(installation.ReadConfig(), {{88, "NO"}}));  // receiver items dimmed
  Launch launch = installation.LaunchOn(GetParam().term);
  if (GetParam().variable != nullptr) launch.env[GetParam().variable] = GetParam().value;
  launch.record_output = true;
  PtyTerminal t;
  t.Start(launch);
  // The highlight on the item of that row, in the box whose labels begin at col.
  const auto lit = [](int row, int col = 3) {
    return [row, col](const PtyTerminal& s) {
      return s.CellAt(row, col).reverse && !s.CellAt(row - 1, col).reverse;
    };
  };
  t.WaitForIdle(
      Both([](const PtyTerminal& s) { return s.Text(23, 1, 30) == "Information about the Software"; },
           lit(4)),
      "the General menu");
  EXPECT_EQ(t.MouseReported(), GetParam().mouse);
  EXPECT_TRUE(Looks(t, 1, 5, 7, true, true, true));      // General, the open menu
  EXPECT_TRUE(Looks(t, 1, 17, 5, true, false, true));    // Paths on the bar
  EXPECT_TRUE(Looks(t, 4, 3, 23, true, false, true));    // the highlight
  EXPECT_TRUE(Looks(t, 5, 3, 23, false, false, true));   // a label
  EXPECT_TRUE(Looks(t, 23, 1, 30, true, false, true));   // the help line
  EXPECT_TRUE(Looks(t, 2, 1, 80, false, false, false));  // the shade
  Press(t, VTERM_KEY_DOWN, lit(5), "the highlight on item 2");
  EXPECT_TRUE(Looks(t, 4, 3, 23, false, false, true));

  // The next menu on Right: its title underlined, its first item highlighted.
  const auto next_menu = [&](int title_col, int label_col) {
    Press(
        t, VTERM_KEY_RIGHT,
        [&, title_col](const PtyTerminal& s) {
          return s.CellAt(1, title_col).underline && lit(4, label_col)(s);
        },
        "the menu at column " + std::to_string(title_col));
  };
  next_menu(17, 7);
  next_menu(28, 22);
  // Toggles: the receiver's items dimmed, not bold, beside bold labels and values.
  EXPECT_TRUE(Looks(t, 1, 28, 7, true, true, true));
  EXPECT_TRUE(Looks(t, 1, 5, 7, true, false, true));
  EXPECT_EQ(t.Text(17, 22, 20), "  Name of Receiver  ");
  EXPECT_TRUE(Looks(t, 17, 22, 23, false, false, false));
  EXPECT_TRUE(Looks(t, 18, 22, 23, false, false, false));
  EXPECT_TRUE(Looks(t, 5, 22, 23, false, false, true));
  EXPECT_TRUE(Looks(t, 5, 46, 2, false, false, true));

  // A field: the text typed in bold, the fillers plain.
  next_menu(41, 27);
  Press(
      t, VTERM_KEY_ENTER,
      [](const PtyTerminal& s) { return s.CursorState().visible && s.CursorState().col == 65; },
      "the SysOp's name in its field");
  EXPECT_EQ(t.Text(4, 55, 11), "[Night Owl\u2591");
  EXPECT_TRUE(Looks(t, 4, 56, 9, false, false, true));
  EXPECT_TRUE(Looks(t, 4, 65, 3, false, false, false));
  Press(t, VTERM_KEY_ESCAPE, lit(4, 27), "the field closed");
  t.SendKey(VTERM_KEY_ESCAPE);
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 0) << DescribeExit(status) << "\n" << t.Dump();
  EXPECT_TRUE(TerminalHandedBack(t));
  EXPECT_EQ(ColourSetting(t.Output()), "") << "a colour was set";
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, OnAMonochromeTerminal,
    testing::Values(MonochromeCase{"Vt100", "vt100", false}, MonochromeCase{"XtermMono", "xterm-mono", true},
                    MonochromeCase{"NoColor", "xterm-256color", true, "NO_COLOR", "1"},
                    MonochromeCase{"TwconfigMono", "xterm-256color", true, "TWCONFIG_MONO", "1"},
                    MonochromeCase{"NoColorOnLinux", "linux", true, "NO_COLOR", "yes"}),
    [](const testing::TestParamInfo<MonochromeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw::e2e
