#include "platform/terminal/terminal_colours.h"

#include <gtest/gtest.h>

#include "platform/screen.h"

namespace tw::terminal {
namespace {

constexpr ColourSupport kNone{0, false};
constexpr ColourSupport kEight{8, false};
constexpr ColourSupport kSixteen{16, false};
constexpr ColourSupport k256{256, false};
constexpr ColourSupport kDirect{0x1000000, true};

TEST(TerminalColoursTest, PcColoursMapToAnsiOrder) {
  // PC: black blue green cyan red magenta brown grey, then the bright half.
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(AnsiOfPcColour(colour), expected[colour]) << "PC colour " << colour;
  }
}

struct StyleCase {
  const char* name;
  ColourSupport support;
  std::uint8_t attribute;
  CellStyle expected;
};

TEST(TerminalColoursTest, UntouchedRegistersUseTheTerminalsOwnColours) {
  const StyleCase cases[] = {
      {"white on blue, 256", k256, MakeAttribute(15, 1), {15, 4, false, false, false}},
      {"dark grey on black, 16", kSixteen, MakeAttribute(8, 0), {8, 0, false, false, false}},
      {"light cyan, 16", kSixteen, MakeAttribute(11, 0), {14, 0, false, false, false}},
      {"brown on cyan, 256", k256, MakeAttribute(6, 3), {3, 6, false, false, false}},
      // Eight colours: the bright half is the dark colour in bold, never ANSI 8-15.
      {"white on blue, 8", kEight, MakeAttribute(15, 1), {7, 4, true, false, false}},
      {"dark grey, 8", kEight, MakeAttribute(8, 0), {0, 0, true, false, false}},
      {"grey, 8", kEight, MakeAttribute(7, 0), {7, 0, false, false, false}},
      {"light red, direct", kDirect, MakeAttribute(12, 0), {1, 0, true, false, false}},
      {"blinking yellow on red, 256", k256, MakeAttribute(14, 4, true), {11, 1, false, true, false}},
      // No colours: bright text in bold, a lit background reversed, a light
      // one also underlined: the highlight and the bar on blue, the open
      // menu's title on cyan.
      {"white on blue, none", kNone, MakeAttribute(15, 1), {-1, -1, true, false, true, false}},
      {"white on cyan, none", kNone, MakeAttribute(15, 3), {-1, -1, true, false, true, true}},
      {"grey on black, none", kNone, MakeAttribute(7, 0), {-1, -1, false, false, false}},
      {"dark grey on black, none", kNone, MakeAttribute(8, 0), {-1, -1, false, false, false}},
      {"black on grey, none", kNone, MakeAttribute(0, 7), {-1, -1, false, false, true, true}},
      {"yellow on red, none", kNone, MakeAttribute(14, 4), {-1, -1, true, false, true, false}},
      {"blinking, none", kNone, MakeAttribute(7, 0, true), {-1, -1, false, true, false}},
  };
  const Palette palette;
  for (const StyleCase& c : cases) {
    EXPECT_EQ(ColourMap(palette, c.support).StyleOf(c.attribute), c.expected) << c.name;
  }
}

// The exit fade dims registers; a dimmed colour shows as its RGB approximated.
class DimmedRegisterTest : public testing::Test {
 protected:
  void SetColour(int colour, Rgb rgb) { palette_.Write(Palette::RegisterOfColour(colour), rgb); }
  CellStyle Style(ColourSupport support, int foreground, int background) const {
    return ColourMap(palette_, support).StyleOf(MakeAttribute(foreground, background));
  }
  Palette palette_;
};

TEST_F(DimmedRegisterTest, On256ColoursTheNearestPaletteEntryAboveTheSysOpsSixteen) {
  SetColour(11, Rgb{10, 40, 40});
  const CellStyle style = Style(k256, 11, 0);
  EXPECT_EQ(style.foreground, Nearest256(Rgb{10, 40, 40}));
  EXPECT_GE(style.foreground, 16);
  EXPECT_EQ(style.background, 0) << "black's register is untouched";
}

TEST_F(DimmedRegisterTest, On16ColoursTheNearestEgaColour) {
  SetColour(11, Rgb{2, 40, 40});  // light cyan nearly down to cyan
  EXPECT_EQ(Style(kSixteen, 11, 0).foreground, AnsiOfPcColour(3));
  SetColour(15, Rgb{20, 22, 21});  // white dimmed to dark grey
  EXPECT_EQ(Style(kSixteen, 15, 0).foreground, 8);
}

TEST_F(DimmedRegisterTest, On8ColoursBrightResultsStillUseBold) {
  SetColour(15, Rgb{20, 22, 21});  // nearest is dark grey: black in bold, not invisible
  EXPECT_EQ(Style(kEight, 15, 0), (CellStyle{0, 0, true, false, false}));
  SetColour(15, Rgb{0, 0, 0});
  EXPECT_EQ(Style(kEight, 15, 0), (CellStyle{0, 0, false, false, false}));
}

TEST_F(DimmedRegisterTest, BackgroundsStayInTheDarkHalfOnlyOn8Colours) {
  SetColour(7, Rgb{30, 30, 30});  // grey background dimmed, nearest of all is dark grey
  EXPECT_EQ(Style(kSixteen, 0, 7).background, 8);
  EXPECT_EQ(Style(kEight, 0, 7).background, 7);
}

TEST_F(DimmedRegisterTest, DirectColourShowsTheRegistersRgb) {
  SetColour(9, Rgb{0, 0, 63});
  EXPECT_EQ(Style(kDirect, 9, 0).foreground, 0x0000FF);
  EXPECT_FALSE(Style(kDirect, 9, 0).bold);
  SetColour(1, Rgb{10, 20, 30});
  EXPECT_EQ(Style(kDirect, 0, 1).background, DirectColour(Rgb{10, 20, 30}));
}

TEST_F(DimmedRegisterTest, WritingTheDefaultBackGivesTheAnsiColourAgain) {
  SetColour(14, Rgb{30, 30, 0});
  ASSERT_NE(Style(k256, 14, 0).foreground, 11);
  SetColour(14, Palette::Defaults()[Palette::RegisterOfColour(14)]);
  EXPECT_EQ(Style(k256, 14, 0).foreground, 11);
}

TEST(NearestColourTest, Palette256) {
  EXPECT_EQ(Nearest256(Rgb{63, 0, 0}), 196);
  EXPECT_EQ(Nearest256(Rgb{0, 0, 0}), 16);
  EXPECT_EQ(Nearest256(Rgb{63, 63, 63}), 231);
  EXPECT_EQ(Nearest256(Rgb{32, 32, 32}), 244);  // 130 is nearer the grey ramp's 128 than the cube's 135
  for (int level = 0; level < 64; ++level) {
    const int index = Nearest256(Rgb{static_cast<std::uint8_t>(level), 0, static_cast<std::uint8_t>(level)});
    EXPECT_GE(index, 16);
    EXPECT_LE(index, 255);
  }
}

TEST(NearestColourTest, EgaColours) {
  for (int colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(NearestPcColour(Palette::Defaults()[Palette::RegisterOfColour(colour)], 16), colour);
  }
  EXPECT_EQ(NearestPcColour(Rgb{63, 63, 63}, 8), 7);
  EXPECT_EQ(NearestPcColour(Rgb{63, 63, 21}, 16), 14);  // yellow
  EXPECT_EQ(NearestPcColour(Rgb{42, 21, 0}, 16), 6);    // brown, register 20
}

TEST(NearestColourTest, DirectColourNeverLooksLikeAnAnsiNumber) {
  EXPECT_EQ(DirectColour(Rgb{63, 63, 63}), 0xFFFFFF);
  EXPECT_EQ(DirectColour(Rgb{0, 0, 0}), 0);
  EXPECT_EQ(DirectColour(Rgb{0, 0, 1}), 8);  // 0x000004 would be ANSI blue
  EXPECT_EQ(DirectColour(Rgb{0, 0, 2}), 8);
  EXPECT_EQ(DirectColour(Rgb{0, 0, 3}), 12);
}

}  // namespace
}  // namespace tw::terminal
