// Values in and out through the locale: in a UTF-8 locale they are read and
// printed as UTF-8 and kept in the file's code page 437; in the C locale the
// bytes pass as they are.
#include <string>
#include <vector>

#include "run_twconfig.h"

namespace tw::cli {
namespace {

// "Grüße" in code page 437: ü is 0x81, ß is 0xE1.
const std::string kGreetingCp437 =
    "Gr\x81\xE1"
    "e";
const std::string kGreetingUtf8 = "Gr\u00fc\u00dfe";

// Checks the file's bytes as well as the output, because a program that stored UTF-8 unchanged
// would also print it back correctly.
TEST_F(CliTest, Utf8IsStoredInTheFilesCodePageAndPrintedBack) {
  dir_.WriteConfig(DefaultFileWith({}));
  const CliRun set = Run({"--set", "strings.page-reason=" + kGreetingUtf8, cfg()}, Utf8Environment());
  ASSERT_EQ(set.status, 0) << testing::PrintToString(set);
  EXPECT_EQ(dir_.ReadConfig(), DefaultFileWith({{31, kGreetingCp437}}, 100));

  const CliRun get = Run({"--get", "strings.page-reason", cfg()}, Utf8Environment());
  EXPECT_EQ(get.status, 0) << testing::PrintToString(get);
  EXPECT_EQ(get.out, kGreetingUtf8 + "\n");
  const CliRun list = Run({"--list", cfg()}, Utf8Environment());
  // The line breaks at both ends make this match a whole line of the list, not part of a longer
  // value.
  EXPECT_NE(list.out.find("\nstrings.page-reason=" + kGreetingUtf8 + "\n"), std::string::npos)
      << testing::PrintToString(list);
}

// U+2591 and U+2665 take three bytes each and U+00E9 two, so eight bytes come in and three are
// stored: b0, 82 and 03. The last is below 0x20, yet it is accepted as the code page's heart.
TEST_F(CliTest, Utf8OfTwoAndThreeBytesFindsItsCodes) {
  dir_.WriteConfig(DefaultFileWith({}));
  const CliRun set = Run({"--set", "strings.page-reason=\u2591\u00e9\u2665", cfg()}, Utf8Environment());
  EXPECT_EQ(set.status, 0) << testing::PrintToString(set);
  EXPECT_EQ(dir_.ReadConfig(), DefaultFileWith({{31, "\xb0\x82\x03"}}, 100));
}

// The field's limit counts characters: 19 of them, 23 bytes of UTF-8.
TEST_F(CliTest, Utf8ValueAsLongAsTheFieldIsTaken) {
  dir_.WriteConfig(DefaultFileWith({}));
  const CliRun set =
      Run({"--set", "paging.sysop-name=G\u00fcnther H\u00e4\u00dflichkeit", cfg()}, Utf8Environment());
  EXPECT_EQ(set.status, 0) << testing::PrintToString(set);
  // Stored with one byte per character, so the name takes 19 bytes in the file.
  EXPECT_EQ(dir_.ReadConfig(), DefaultFileWith({{2, "G\x81nther H\x84\xE1lichkeit"}}, 100));
}

// The same word is given in two encodings to two settings and must come back as two different byte
// strings, so no conversion may happen in either direction.
TEST_F(CliTest, InTheCLocaleBytesPassAsTheyAre) {
  dir_.WriteConfig(DefaultFileWith({}));
  // Code page 437 bytes in, and UTF-8 bytes in: both stored as given.
  const CliRun set = Run({"--set", "strings.page-reason=" + kGreetingCp437, "--set",
                          "strings.outside-hours=" + kGreetingUtf8, cfg()});
  ASSERT_EQ(set.status, 0) << testing::PrintToString(set);
  EXPECT_EQ(dir_.ReadConfig(), DefaultFileWith({{31, kGreetingCp437}, {32, kGreetingUtf8}}, 100));

  const CliRun get = Run({"--get", "strings.page-reason", "--get", "strings.outside-hours", cfg()});
  EXPECT_EQ(get.status, 0) << testing::PrintToString(get);
  EXPECT_EQ(get.out, kGreetingCp437 + "\n" + kGreetingUtf8 + "\n");
}

struct Unstorable {
  const char* name;
  std::string value;
  std::string message;  // after "twconfig: strings.page-reason: "; empty: any
};
void PrintTo(const Unstorable& c, std::ostream* os) { *os << c.name; }

class Utf8Refused : public CliTest, public testing::WithParamInterface<Unstorable> {};

// Each refusal must give status 1 and a single line naming the setting, and must leave both the
// bytes and the stamp of the file alone.
TEST_P(Utf8Refused, NamesTheSettingAndLeavesTheFile) {
  const Unstorable& c = GetParam();
  const std::string before = DefaultFileWith({});
  dir_.WriteConfig(before);
  const FileStamp stamp = StampOf(cfg());
  const CliRun run = Run({"--set", "strings.page-reason=" + c.value, cfg()}, Utf8Environment());
  EXPECT_EQ(run.status, 1) << testing::PrintToString(run);
  const std::string start = "twconfig: strings.page-reason: ";
  // ASSERT, so that the text is compared only when there is exactly one message.
  ASSERT_EQ(Lines(run.err).size(), 1u) << testing::PrintToString(run);
  EXPECT_EQ(run.err.rfind(start, 0), 0u) << testing::PrintToString(run);
  if (!c.message.empty()) {
    EXPECT_EQ(run.err, start + c.message + "\n");
  }
  EXPECT_EQ(dir_.ReadConfig(), before);
  EXPECT_EQ(StampOf(cfg()), stamp);
}

// The first two values are valid UTF-8 whose character the code page lacks; the others are
// malformed. c1 81 would decode to 0x41, the letter A, and e0 80 af to 0x2f, a slash, both in more
// bytes than UTF-8 allows. ed a0 80 would be the surrogate U+D800, f4 90 80 80 would be U+110000,
// one past the last code point, and c3 lacks its second byte.
INSTANTIATE_TEST_SUITE_P(
    Values, Utf8Refused,
    testing::Values(Unstorable{"CharacterTheCodePageLacks", "Pay 5 \u20ac",
                               "\"\u20ac\" (U+20AC) has no place in the file's character set"},
                    Unstorable{"FourBytesTheCodePageLacks", "Smile \U0001F600",
                               "\"\U0001F600\" (U+1F600) has no place in the file's character set"},
                    Unstorable{"MalformedUtf8",
                               "Gr\xfc\xdf"
                               "e",
                               "the value is not UTF-8 text"},
                    Unstorable{"OverlongA",
                               "\xc1\x81"
                               "BC",
                               "the value is not UTF-8 text"},
                    Unstorable{"OverlongSlash", "C:\xe0\x80\xaf", "the value is not UTF-8 text"},
                    Unstorable{"Surrogate", "a\xed\xa0\x80", "the value is not UTF-8 text"},
                    Unstorable{"AboveU10FFFF", "\xf4\x90\x80\x80", "the value is not UTF-8 text"},
                    Unstorable{"Truncated", "Gr\xc3", "the value is not UTF-8 text"}),
    [](const testing::TestParamInfo<Unstorable>& info) { return std::string(info.param.name); });

// The codeset comes from LC_ALL, LC_CTYPE or LANG, the first one set.
struct LocaleCase {
  const char* name;
  Environment locale;
  bool utf8;
};
void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

class LocaleChoice : public CliTest, public testing::WithParamInterface<LocaleCase> {};

TEST_P(LocaleChoice, DecidesHowValuesArePrinted) {
  const LocaleCase& c = GetParam();
  dir_.WriteConfig(DefaultFileWith({{31, kGreetingCp437}}));
  Environment env = ScriptEnvironment();
  // ScriptEnvironment sets LC_ALL to C, which would override LANG and LC_CTYPE in the cases that
  // leave it out.
  env.erase("LC_ALL");
  for (const auto& [name, value] : c.locale) env[name] = value;
  const CliRun run = Run({"--get", "strings.page-reason", cfg()}, env);
  EXPECT_EQ(run.status, 0) << testing::PrintToString(run);
  // The file holds code page bytes in every case, so only the printed form depends on the locale.
  EXPECT_EQ(run.out, (c.utf8 ? kGreetingUtf8 : kGreetingCp437) + "\n");
}

// Where two variables are set they disagree, so the result shows which one won: LC_CTYPE over
// LANG, and LC_ALL over LANG in both directions. With none set, the bytes pass unconverted.
INSTANTIATE_TEST_SUITE_P(
    Variables, LocaleChoice,
    testing::Values(LocaleCase{"NoneSet", {}, false}, LocaleCase{"LangUtf8", {{"LANG", "C.UTF-8"}}, true},
                    LocaleCase{"CtypeUtf8", {{"LC_CTYPE", "C.UTF-8"}, {"LANG", "C"}}, true},
                    LocaleCase{"LcAllCOverLangUtf8", {{"LC_ALL", "C"}, {"LANG", "C.UTF-8"}}, false},
                    LocaleCase{"LcAllUtf8OverLangC", {{"LC_ALL", "C.UTF-8"}, {"LANG", "C"}}, true}),
    [](const testing::TestParamInfo<LocaleCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw::cli
