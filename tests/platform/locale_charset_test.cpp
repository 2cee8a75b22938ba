/*
 * Feeds made-up environments to LocaleNamesUtf8 through a lookup function built from each row's
 * map. The table pins the order of the variables: LC_ALL, then LC_CTYPE, then LANG, where the
 * first one set and not empty decides alone, so LC_CTYPE=C beside LANG=C.UTF-8 gives false. In the
 * deciding value the codeset after the dot counts, and a modifier after the @ doesn't.
 */
#include "platform/locale_charset.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tw {
namespace {

struct LocaleCase {
  // Becomes part of the test's name, so gtest needs it unique within the table.
  std::string name;
  std::map<std::string, std::string> environment;
  bool utf8;
};

class LocaleNames : public testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleNames, TellUtf8AsTheCLibraryWouldChooseTheLocale) {
  const LocaleCase& c = GetParam();
  // nullptr means unset, which differs from a variable set to "". The pointer handed out points
  // into the row's own map.
  const EnvironmentLookup lookup = [&c](const char* name) -> const char* {
    const auto found = c.environment.find(name);
    return found == c.environment.end() ? nullptr : found->second.c_str();
  };
  EXPECT_EQ(LocaleNamesUtf8(lookup), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LocaleNames,
    testing::Values(LocaleCase{"Nothing", {}, false}, LocaleCase{"LangUtf8", {{"LANG", "en_US.UTF-8"}}, true},
                    LocaleCase{"LowerCaseWithoutDash", {{"LANG", "C.utf8"}}, true},
                    LocaleCase{"WithModifier", {{"LANG", "de_DE.UTF-8@euro"}}, true},
                    LocaleCase{"Latin1", {{"LANG", "de_DE.ISO-8859-1"}}, false},
                    LocaleCase{"NoCodeset", {{"LANG", "de_DE"}}, false},
                    LocaleCase{"PlainC", {{"LANG", "C"}}, false},
                    LocaleCase{"Utf8InTheModifierOnly", {{"LANG", "de_DE@utf8"}}, false},
                    LocaleCase{"CtypeBeforeLang", {{"LC_CTYPE", "C"}, {"LANG", "C.UTF-8"}}, false},
                    LocaleCase{"CtypeUtf8", {{"LC_CTYPE", "C.UTF-8"}, {"LANG", "C"}}, true},
                    LocaleCase{"AllBeforeEverything", {{"LC_ALL", "POSIX"}, {"LC_CTYPE", "C.UTF-8"}}, false},
                    LocaleCase{"AllUtf8", {{"LC_ALL", "C.UTF-8"}, {"LANG", "C"}}, true},
                    LocaleCase{
                        "EmptyCountsAsUnset", {{"LC_ALL", ""}, {"LC_CTYPE", ""}, {"LANG", "C.UTF-8"}}, true}),
    [](const testing::TestParamInfo<LocaleCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tw
