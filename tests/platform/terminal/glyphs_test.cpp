/*
 * Checks how a code page 437 code becomes something a terminal can draw. GlyphTable gives each
 * code a kind and a character: Unicode in a UTF-8 locale, otherwise a letter of the line-drawing
 * set if AcsTable has it, with ASCII as the last resort. AcsTable reads the terminal's own string
 * of letter and byte pairs, and Utf8 encodes a character for output.
 */
#include "platform/terminal/glyphs.h"

#include <gtest/gtest.h>

namespace tw::terminal {
namespace {

using Kind = Glyph::Kind;

// xterm's and the Linux console's line-drawing sets.
constexpr const char* kXtermAcsc = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
// Each pair is a letter and the byte that draws it; in both strings the two are the same
// character.
constexpr const char* kLinuxAcsc = "++,,--..00__``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";

TEST(TerminalGlyphsTest, Utf8LocaleDrawsTheCp437Glyphs) {
  const GlyphTable glyphs(true, AcsTable(kXtermAcsc));
  EXPECT_EQ(glyphs.Of(0xB1), (Glyph{Kind::kUnicode, U'\u2592'}));  // the backdrop's shade
  EXPECT_EQ(glyphs.Of(0xC9), (Glyph{Kind::kUnicode, U'\u2554'}));
  EXPECT_EQ(glyphs.Of(0x01), (Glyph{Kind::kUnicode, U'\u263A'}));
  EXPECT_EQ(glyphs.Of('A'), (Glyph{Kind::kUnicode, U'A'}));
  // Code 0 comes out as a blank and not as a NUL.
  EXPECT_EQ(glyphs.Of(0x00), (Glyph{Kind::kUnicode, U' '}));
}

TEST(TerminalGlyphsTest, Utf8GlyphThatIsNotOneColumnFallsBackToAscii) {
  // The predicate says which characters take one column. It refuses U+263A alone, so code 1 falls
  // back while code 2, U+263B, stays Unicode.
  const GlyphTable glyphs(true, AcsTable(), [](char32_t c) { return c != U'\u263A'; });
  EXPECT_EQ(glyphs.Of(0x01), (Glyph{Kind::kAscii, U'o'}));
  EXPECT_EQ(glyphs.Of(0x02), (Glyph{Kind::kUnicode, U'\u263B'}));
}

TEST(TerminalGlyphsTest, WithoutUtf8BoxDrawingShadesAndBlocksUseTheLineSet) {
  const GlyphTable glyphs(false, AcsTable(kXtermAcsc));
  // Double lines share the letters of single ones: 0xCD and 0xC4 are both 'q'. The three shades
  // 0xB0 to 0xB2 likewise share 'a'.
  const std::pair<std::uint8_t, char> cases[] = {
      {0xC4, 'q'}, {0xCD, 'q'}, {0xB3, 'x'}, {0xBA, 'x'}, {0xDA, 'l'}, {0xC9, 'l'}, {0xBF, 'k'}, {0xBB, 'k'},
      {0xC0, 'm'}, {0xD9, 'j'}, {0xBC, 'j'}, {0xC3, 't'}, {0xB4, 'u'}, {0xC2, 'w'}, {0xC1, 'v'}, {0xC5, 'n'},
      {0xCE, 'n'}, {0xB0, 'a'}, {0xB1, 'a'}, {0xB2, 'a'}, {0xF8, 'f'}, {0xF1, 'g'},
  };
  for (const auto& [code, letter] : cases) {
    EXPECT_EQ(glyphs.Of(code), (Glyph{Kind::kAcs, static_cast<char32_t>(letter)})) << int{code};
  }
  EXPECT_EQ(glyphs.Of('A'), (Glyph{Kind::kAscii, U'A'}));
  EXPECT_EQ(glyphs.Of(0x82), (Glyph{Kind::kAscii, U'e'}));  // é
}

TEST(TerminalGlyphsTest, WithoutUtf8WhatTheTerminalLacksIsAscii) {
  // xterm's set has no solid block ('0'); the Linux console's has.
  EXPECT_EQ(GlyphTable(false, AcsTable(kXtermAcsc)).Of(0xDB).kind, Kind::kAscii);
  EXPECT_EQ(GlyphTable(false, AcsTable(kLinuxAcsc)).Of(0xDB), (Glyph{Kind::kAcs, U'0'}));

  const GlyphTable plain(false, AcsTable());
  EXPECT_EQ(plain.Of(0xC4), (Glyph{Kind::kAscii, U'-'}));
  EXPECT_EQ(plain.Of(0xDA), (Glyph{Kind::kAscii, U'+'}));
  EXPECT_EQ(plain.Of(0xB1), (Glyph{Kind::kAscii, U'#'}));
}

TEST(TerminalGlyphsTest, WithoutUtf8EveryCodeIsPrintableAsciiOrALineDrawingTheTerminalHas) {
  const AcsTable acs(kLinuxAcsc);
  const GlyphTable glyphs(false, acs);
  for (int code = 0; code < 256; ++code) {
    const Glyph& glyph = glyphs.Of(static_cast<std::uint8_t>(code));
    if (glyph.kind == Kind::kAcs) {
      // For kAcs the glyph carries the letter of the set, not the terminal's byte, so the letter
      // can be looked up in the table directly.
      EXPECT_TRUE(acs.Has(static_cast<char>(glyph.character))) << code;
    } else {
      EXPECT_EQ(glyph.kind, Kind::kAscii) << code;
      EXPECT_GE(glyph.character, U' ') << code;
      EXPECT_LE(glyph.character, U'~') << code;
    }
  }
}

TEST(TerminalGlyphsTest, AcsTableReadsTheTerminalsBytes) {
  // An octal escape ends after three digits: \0310 is the byte 031 and then the letter '0', whose
  // own byte is 0333.
  const AcsTable linux_console("+\020,\021-\030.\0310\333`\004a\261q\304");
  EXPECT_EQ(linux_console.ByteOf('0'), '\333');
  EXPECT_EQ(linux_console.ByteOf('q'), '\304');
  EXPECT_FALSE(linux_console.Has('x'));
  EXPECT_FALSE(AcsTable("q").Has('q')) << "a letter without its byte";
}

TEST(TerminalGlyphsTest, Utf8Encoding) {
  // One character for each length from one byte to four. The bits of U+00E9 split into 00011 and
  // 101001, which gives C3 A9.
  EXPECT_EQ(Utf8(U'A'), "A");
  EXPECT_EQ(Utf8(U'\u00E9'), "\xC3\xA9");
  EXPECT_EQ(Utf8(U'\u2592'), "\xE2\x96\x92");
  EXPECT_EQ(Utf8(U'\U0001F600'), "\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace tw::terminal
