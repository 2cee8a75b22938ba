// Outside text in reports: control characters escaped, everything else as it is.
#include "platform/safe_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tw {
namespace {

struct PrintableCase {
  // Becomes the last part of the test's name, so GoogleTest needs it unique and made of letters,
  // digits and underscores.
  const char* name;
  std::string text;
  std::string shown;
};
// GoogleTest finds this by argument-dependent lookup and prints the name for a failed case instead
// of the contents of the struct.
void PrintTo(const PrintableCase& c, std::ostream* os) { *os << c.name; }

class PrintableTest : public testing::TestWithParam<PrintableCase> {};

TEST_P(PrintableTest, EscapesControlsOnly) { EXPECT_EQ(Printable(GetParam().text), GetParam().shown); }

// A backslash is doubled only where it would be misread: before an escaped byte, a small x or
// another backslash. Two backslashes and RA thus become three: the first is doubled, the second,
// before R, is not. Bytes from 0x80 to 0x9F are escaped unless they belong to a whole character
// that is shown, so in a cut-off \xE2\x9B the 0x9B is escaped and \xE2 stays. Literals are split
// after some hex escapes because \x takes every hex digit that follows, and NulAndDelete passes a
// length because the text would otherwise end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Texts, PrintableTest,
    testing::Values(
        PrintableCase{"PlainPath", "/srv/bbs/node1/TWINTALK.CFG", "/srv/bbs/node1/TWINTALK.CFG"},
        PrintableCase{"DosPathKeepsItsBackslashes", "C:\\RA\\LOGS\\", "C:\\RA\\LOGS\\"},
        PrintableCase{"Utf8Text",
                      "Gr\xC3\xBC\xC3\x9F"
                      "e \xE2\x94\x80 \xF0\x9F\x98\x80",
                      "Gr\xC3\xBC\xC3\x9F"
                      "e \xE2\x94\x80 \xF0\x9F\x98\x80"},
        PrintableCase{"OscTitle", "a\x1b]0;pwned\x07z", "a\\x1b]0;pwned\\x07z"},
        PrintableCase{"OscClipboard", "\x1b]52;c;ZWNobw==\x1b\\", "\\x1b]52;c;ZWNobw==\\x1b\\"},
        PrintableCase{"CsiAndLineEnds", "\x1b[2J\r\n\t", "\\x1b[2J\\x0d\\x0a\\x09"},
        PrintableCase{"NulAndDelete", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
        PrintableCase{"RawC1Bytes",
                      "\x9b"
                      "31m\x9d"
                      "0;t\x9c",
                      "\\x9b31m\\x9d0;t\\x9c"},
        PrintableCase{"C1AsUtf8",
                      "\xC2\x9B"
                      "2J\xC2\x80",
                      "\\xc2\\x9b2J\\xc2\\x80"},
        // U+00A0 is the first character after the C1 controls.
        PrintableCase{"NoBreakSpaceStays", "\xC2\xA0", "\xC2\xA0"},
        PrintableCase{"EightBitLettersStay",
                      "Gr\xFC\xDF"
                      "e \xE4",
                      "Gr\xFC\xDF"
                      "e \xE4"},
        PrintableCase{"CutCharacterBeforeC1", "\xE2\x9B", "\xE2\\x9b"},
        // Overlong forms of ESC and CSI are no characters: their C1-range bytes are escaped.
        PrintableCase{"OverlongForms", "\xC0\x9B \xE0\x80\x9B", "\xC0\\x9b \xE0\\x80\\x9b"},
        PrintableCase{"Surrogate", "\xED\xA0\x80", "\xED\xA0\\x80"},
        PrintableCase{"LastC1AsUtf8",
                      "a\xC2\x9F"
                      "b",
                      "a\\xc2\\x9fb"},
        PrintableCase{"LastC1AsARawByte",
                      "a\x9F"
                      "b",
                      "a\\x9fb"},
        PrintableCase{"BackslashBeforeAnEscapedByte", "C:\\\x1b", "C:\\\\\\x1b"},
        PrintableCase{"BackslashBeforeARawC1Byte", "C:\\\x9F", "C:\\\\\\x9f"},
        PrintableCase{"BackslashBeforeX", "C:\\x1b", "C:\\\\x1b"},
        PrintableCase{"DoubledBackslash", "C:\\\\RA", "C:\\\\\\RA"},
        PrintableCase{"BackslashBeforeCapitalX", "C:\\XFER", "C:\\XFER"},
        PrintableCase{"BackslashAtTheEnd", "C:\\", "C:\\"}, PrintableCase{"Empty", "", ""},
        // Format characters reorder or hide what follows: a right-to-left
        // override makes "gpj.exe" read "exe.jpg".
        PrintableCase{"RightToLeftOverride", "a\xE2\x80\xAEgpj.exe", "a\\xe2\\x80\\xaegpj.exe"},
        PrintableCase{"MarksAndIsolates", "\xE2\x80\x8E\xE2\x80\x8F\xE2\x81\xA6\xE2\x81\xA9",
                      "\\xe2\\x80\\x8e\\xe2\\x80\\x8f\\xe2\\x81\\xa6\\xe2\\x81\\xa9"},
        PrintableCase{"EmbeddingsAndPop", "\xE2\x80\xAA\xE2\x80\xAC", "\\xe2\\x80\\xaa\\xe2\\x80\\xac"},
        PrintableCase{"ZeroWidthSpaceAndByteOrderMark", "a\xE2\x80\x8B\xEF\xBB\xBFz",
                      "a\\xe2\\x80\\x8b\\xef\\xbb\\xbfz"},
        PrintableCase{"SoftHyphen", "a\xC2\xAD", "a\\xc2\\xad"},
        PrintableCase{"TagCharacter", "\xF3\xA0\x81\x81", "\\xf3\\xa0\\x81\\x81"},
        PrintableCase{"BackslashBeforeAFormatCharacter", "C:\\\xE2\x80\xAE", "C:\\\\\\xe2\\x80\\xae"},
        // Their neighbours are visible characters and stay.
        PrintableCase{"NeighboursOfFormatCharactersStay",
                      "\xE2\x80\x8A\xE2\x80\x90\xE2\x80\xAF\xE2\x81\xB0\xEF\xBB\xBE",
                      "\xE2\x80\x8A\xE2\x80\x90\xE2\x80\xAF\xE2\x81\xB0\xEF\xBB\xBE"}),
    [](const auto& info) { return std::string(info.param.name); });

// The reading of a report: \\ is a backslash, \xHH a byte, any other
// backslash itself.
std::string ReadBack(const std::string& shown) {
  // Goes from left to right, so two backslashes followed by \x1b read as one backslash and then
  // the ESC byte.
  std::string text;
  for (std::size_t at = 0; at < shown.size(); ++at) {
    if (shown[at] == '\\' && at + 1 < shown.size() && shown[at + 1] == '\\') {
      text += '\\';
      ++at;
    } else if (shown[at] == '\\' && at + 3 < shown.size() && shown[at + 1] == 'x') {
      // The condition has made sure of two characters after the x. The value, 0x9b say, is cast to
      // char, so bytes above 0x7F come back as they were.
      text += static_cast<char>(std::stoi(shown.substr(at + 2, 2), nullptr, 16));
      // Three here and one from the loop pass the four characters of \x1b.
      at += 3;
    } else {
      text += shown[at];
    }
  }
  return text;
}

TEST(PrintableTest, ReadsBackAsTheTextItWas) {
  // In these texts a backslash meets an escape or looks like the start of one. Two backslashes and
  // x41, left unchanged, would read back as one backslash and x41; with both of them doubled the
  // text comes back whole.
  for (const std::string& text :
       {std::string("C:\\\x1b"), std::string("C:\\\\\x1b"), std::string("C:\\x1b"), std::string("\\\\x41"),
        std::string("\\\xC2\x9B\\"), std::string("a\\\x9F\\\\"), std::string("C:\\RA\\LOGS\\"),
        std::string("\x1b\\\x1b\\\\\x07")}) {
    EXPECT_EQ(ReadBack(Printable(text)), text) << testing::PrintToString(Printable(text));
  }
}

// A huge value from outside is named by its beginning and its length.
TEST(QuotedCutTest, ShowsAHundredBytesWholeAndOfMoreTheFirstEighty) {
  EXPECT_EQ(QuotedCut(""), "\"\"");
  // A hundred bytes is the longest value shown whole; with one byte more the cut falls at 80, not
  // at 100.
  EXPECT_EQ(QuotedCut(std::string(100, 'a')), "\"" + std::string(100, 'a') + "\"");
  // The count in brackets is the length of the whole value, not of what was left out.
  EXPECT_EQ(QuotedCut(std::string(101, 'a')), "\"" + std::string(80, 'a') + "\"... (101 bytes)");
  // "ü" is two bytes: one that the cut would split is left out whole.
  std::string text = std::string(79, 'a');
  for (int i = 0; i < 20; ++i) text += "\xC3\xBC";
  // The text is 79 letters and 20 characters of two bytes, 119 bytes in all. Byte 80 is the first
  // half of a "ü", so the cut moves back to 79.
  EXPECT_EQ(QuotedCut(text), "\"" + std::string(79, 'a') + "\"... (119 bytes)");
  // With one letter more, the first 80 bytes end just before the first "ü" and nothing is split.
  EXPECT_EQ(QuotedCut("b" + text), "\"b" + std::string(79, 'a') + "\"... (120 bytes)");
  // With one letter fewer, 78 letters and one "ü" fill the 80 bytes exactly.
  EXPECT_EQ(QuotedCut(text.substr(1)), "\"" + std::string(78, 'a') + "\xC3\xBC\"... (118 bytes)");
}

}  // namespace
}  // namespace tw
