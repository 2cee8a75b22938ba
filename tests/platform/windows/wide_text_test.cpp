// Text at the edge of the wide API: UTF-8 in, UTF-16 out and back.
#include "platform/windows/wide_text.h"

#include <gtest/gtest.h>

#include "platform/windows/standard_stream.h"

namespace tw::windows {
namespace {

TEST(WideText, EveryScriptGoesThereAndBack) {
  const std::string cases[] = {"",       "TWINTALK.CFG", "C:\\Bücher\\Jürgen",
                               "Δοκιμή", "ファイル",     "\xF0\x9F\x93\x9E"};
  for (const std::string& text : cases) {
    const std::optional<std::wstring> wide = Widen(text);
    ASSERT_TRUE(wide) << text;
    EXPECT_EQ(Narrow(*wide), text);
  }
  EXPECT_EQ(*Widen("\xC3\xBC"), std::wstring(L"\u00FC"));
  EXPECT_EQ(Widen("\xF0\x9F\x93\x9E")->size(), 2u);  // a surrogate pair
}

TEST(WideText, BytesThatAreNoUtf8AreRefused) {
  for (const std::string bad : {"\xFF", "abc\xC3", "\xC0\xAF", "\xED\xA0\x80", "\x80x"}) {
    EXPECT_FALSE(Widen(bad)) << "byte " << static_cast<int>(static_cast<unsigned char>(bad[0]));
  }
}

TEST(WideText, ALoneSurrogateIsShownAsTheReplacementCharacter) {
  EXPECT_EQ(Narrow(std::wstring(L"a") + wchar_t(0xD800) + L"b"),
            "a\xEF\xBF\xBD"
            "b");
}

// The console is given whole characters: a character cut by a buffer's end
// waits for the rest of its bytes.
TEST(ConsoleText, ACharacterCutOffWaitsForItsRest) {
  struct Case {
    std::string bytes;
    std::wstring shown;
    std::string left;
  };
  const Case cases[] = {
      {"abc", L"abc", ""},
      {"J\xC3", L"J", "\xC3"},
      {"\xE3\x83", L"", "\xE3\x83"},
      {"x\xF0\x9F\x93", L"x", "\xF0\x9F\x93"},
      {"\xC3\xBC", L"\u00FC", ""},
      {"\xFF"
       "a",
       L"\uFFFD"
       L"a",
       ""},  // no UTF-8 at all: shown, not kept
  };
  for (const Case& c : cases) {
    std::string pending = c.bytes;
    EXPECT_EQ(StandardStream::ConsoleText(pending), c.shown) << c.bytes;
    EXPECT_EQ(pending, c.left) << c.bytes;
  }
  std::string pending = "\xC3";
  pending += "\xBC!";
  EXPECT_EQ(StandardStream::ConsoleText(pending), L"\u00FC!");
}

}  // namespace
}  // namespace tw::windows
