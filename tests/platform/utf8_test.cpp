// The one UTF-8 decoder: only the shortest form of a character up to
// U+10FFFF, no surrogate, is a character.
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace tw::utf8 {
namespace {

using Status = Decoded::Status;

// A row of the table below. The character and the length are compared only for kCharacter, so the
// rows for malformed and truncated input leave them out.
struct DecodeCase {
  const char* name;
  std::string bytes;
  Status status;
  char32_t character = 0;  // kCharacter
  std::size_t length = 0;  // kCharacter
};
// GoogleTest finds this function by the parameter's type and prints the name in its messages, not
// the raw bytes, which are often no valid text.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class DecodeOneTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeOneTest, TakesOnlyTheShortestFormOfACharacter) {
  const DecodeCase& c = GetParam();
  // Only the first character counts, and bytes after it are left alone: "Ab" gives 'A' with length
  // 1.
  const Decoded decoded = DecodeOne(c.bytes);
  EXPECT_EQ(decoded.status, c.status);
  if (c.status == Status::kCharacter) {
    EXPECT_EQ(static_cast<unsigned>(decoded.character), static_cast<unsigned>(c.character));
    EXPECT_EQ(decoded.length, c.length);
  }
}

// The rows lie on both sides of each limit. "\xDF\xBF" is 0x7FF, the last character of two bytes;
// "\xE0\x9F\xBF" spells the same 0x7FF in three and is malformed; "\xE0\xA0\x80" is 0x800, the
// first that needs three. Some literals are split because a hex escape takes every hex digit that
// follows: "\xC3A" would be one escape. Nul is built from a count, as a plain literal would end at
// the zero. The names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Bytes, DecodeOneTest,
    testing::Values(
        DecodeCase{"Ascii", "A", Status::kCharacter, U'A', 1},
        DecodeCase{"AsciiOfALongerText", "Ab", Status::kCharacter, U'A', 1},
        DecodeCase{"Nul", std::string(1, '\0'), Status::kCharacter, 0, 1},
        DecodeCase{"TwoBytes",
                   "\xC3\xBC"
                   "x",
                   Status::kCharacter, 0xFC, 2},
        DecodeCase{"FirstOfTwoBytes", "\xC2\x80", Status::kCharacter, 0x80, 2},
        DecodeCase{"LastOfTwoBytes", "\xDF\xBF", Status::kCharacter, 0x7FF, 2},
        DecodeCase{"ThreeBytes", "\xE2\x96\x91", Status::kCharacter, 0x2591, 3},
        DecodeCase{"FirstOfThreeBytes", "\xE0\xA0\x80", Status::kCharacter, 0x800, 3},
        DecodeCase{"JustBelowTheSurrogates", "\xED\x9F\xBF", Status::kCharacter, 0xD7FF, 3},
        DecodeCase{"JustAboveTheSurrogates", "\xEE\x80\x80", Status::kCharacter, 0xE000, 3},
        DecodeCase{"LastOfThreeBytes", "\xEF\xBF\xBF", Status::kCharacter, 0xFFFF, 3},
        DecodeCase{"FourBytes", "\xF0\x9F\x98\x80", Status::kCharacter, 0x1F600, 4},
        DecodeCase{"FirstOfFourBytes", "\xF0\x90\x80\x80", Status::kCharacter, 0x10000, 4},
        DecodeCase{"LastCharacter", "\xF4\x8F\xBF\xBF", Status::kCharacter, 0x10FFFF, 4},
        DecodeCase{"OverlongA",
                   "\xC1\x81"
                   "BC",
                   Status::kMalformed},
        DecodeCase{"OverlongNul", "\xC0\x80", Status::kMalformed},
        DecodeCase{"OverlongThreeBytes", "\xE0\x9F\xBF", Status::kMalformed},
        DecodeCase{"OverlongFourBytes", "\xF0\x8F\xBF\xBF", Status::kMalformed},
        DecodeCase{"FirstSurrogate", "\xED\xA0\x80", Status::kMalformed},
        DecodeCase{"LastSurrogate", "\xED\xBF\xBF", Status::kMalformed},
        DecodeCase{"AboveU10FFFF", "\xF4\x90\x80\x80", Status::kMalformed},
        DecodeCase{"LeadOfNoCharacter", "\xF5\x80\x80\x80", Status::kMalformed},
        DecodeCase{"StrayContinuation", "\x80", Status::kMalformed},
        DecodeCase{"ContinuationMissing",
                   "\xC3"
                   "A",
                   Status::kMalformed},
        DecodeCase{"ThirdByteNoContinuation",
                   "\xE2\x96"
                   "A",
                   Status::kMalformed},
        DecodeCase{"FourthByteNoContinuation", "\xF0\x9F\x98\xC3", Status::kMalformed},
        DecodeCase{"ByteFF", "\xFF", Status::kMalformed},
        DecodeCase{"TruncatedTwoBytes", "\xC3", Status::kTruncated},
        DecodeCase{"TruncatedThreeBytes", "\xE2\x96", Status::kTruncated},
        DecodeCase{"TruncatedFourBytes", "\xF0\x9F\x98", Status::kTruncated},
        // Cut short where the rest could only be a surrogate or an overlong form: no character at all.
        DecodeCase{"SurrogateCutShort", "\xED\xA0", Status::kMalformed},
        DecodeCase{"OverlongCutShort", "\xE0\x80", Status::kMalformed}),
    [](const auto& info) { return std::string(info.param.name); });

// Every character comes back from its encoding, and every beginning of its
// encoding is a character still to come, never a malformed one.
TEST(Utf8, EncodingAndDecodingAgreeOnEveryCharacter) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    // The surrogates 0xD800 to 0xDFFF are halves of UTF-16 pairs and have no UTF-8 form, so there
    // is nothing to encode.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::string bytes = Encode(c);
    // The length is worked out here from the character alone, so that Encode is not checked
    // against itself. One to four bytes carry 7, 11, 16 and 21 bits, hence the limits 0x80, 0x800
    // and 0x10000.
    const std::size_t length = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    // ASSERT ends the test at the first bad character; EXPECT could print a message for each of
    // more than a million.
    ASSERT_EQ(bytes.size(), length) << static_cast<unsigned>(c);
    const Decoded decoded = DecodeOne(bytes);
    ASSERT_TRUE(decoded.ok()) << static_cast<unsigned>(c);
    ASSERT_EQ(decoded.character, c);
    ASSERT_EQ(decoded.length, length);
    // Each proper beginning is tried: a character of three bytes is cut after one and after two,
    // and one of a single byte has no cut. A reader that gets its bytes in pieces relies on this
    // to know when to wait for more.
    for (std::size_t cut = 1; cut < length; ++cut) {
      ASSERT_EQ(DecodeOne(bytes.substr(0, cut)).status, Decoded::Status::kTruncated)
          << static_cast<unsigned>(c) << " cut after " << cut;
    }
  }
}

}  // namespace
}  // namespace tw::utf8
