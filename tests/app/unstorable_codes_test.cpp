// Codes the file cannot carry (a line feed from Ctrl-J or a paste, code 26,
// NUL) typed into every kind of field: the field works as if they had not
// been typed, and the saved file is one --check finds no error in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config_check.h"
#include "support/config_dir.h"
#include "support/headless_machine.h"
#include "support/headless_run.h"
#include "support/key_scripts.h"

namespace tw::test {
namespace {

struct FieldCase {
  const char* name;
  std::vector<std::string> to_field;  // from the General menu's first item into the field
  std::string typed;
  std::vector<std::string> to_menus;  // back to the menu bar
};
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

const std::string kNul(1, '\0');

// Backspace on an empty field does nothing: enough of them erase any default.
constexpr int kErasing = 80;

// The keys of the journey: into the field, the old text erased, the new one
// typed (with `between` after each of its characters), Enter, and out through
// Esc and "Save Changes ? (y/n)".
std::vector<std::string> Journey(const FieldCase& c, const std::vector<std::string>& between) {
  std::vector<std::string> keys = c.to_field;
  keys = Then(keys, Times(kErasing, key::kBackspace));
  std::size_t next = 0;
  for (const char character : c.typed) {
    keys.emplace_back(1, character);
    if (!between.empty()) keys.push_back(between[next++ % between.size()]);
  }
  keys.push_back(key::kEnter);
  return Then(Then(keys, c.to_menus), {key::kEsc, "y"});
}

std::string SavedAfter(const std::vector<std::string>& keys) {
  ConfigDir dir;
  dir.WriteConfig(JoinLines(DefaultLines()));
  HeadlessMachine machine(dir.executable());
  for (const std::string& k : keys) machine.Type(k);
  const RunResult result = RunHeadless(machine);
  EXPECT_TRUE(result.end && result.end->status == 0) << "the journey did not end with the save";
  return dir.ReadConfig();
}

class UnstorableCodes : public testing::TestWithParam<FieldCase> {};

TEST_P(UnstorableCodes, AreNotStoredAndTheFieldWorksOn) {
  const FieldCase& c = GetParam();
  const std::string clean = SavedAfter(Journey(c, {}));
  ASSERT_NE(clean, JoinLines(DefaultLines()).substr(0, clean.size())) << "the field stored nothing";
  const std::string with_codes = SavedAfter(Journey(c, {"\n", "\x1a", kNul}));
  EXPECT_EQ(with_codes, clean);
  for (const Finding& finding : CheckConfig(with_codes, DriveMap{}, SystemFileSystem())) {
    EXPECT_FALSE(finding.error) << finding.line << ": " << finding.message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfField, UnstorableCodes,
    testing::Values(
        FieldCase{"FreeText", {key::kLeft, key::kEnter}, "Why now", {}},
        FieldCase{"Path", {key::kRight, key::kEnter}, "C:\\BBS\\DOOR.SYS", {}},
        FieldCase{"Name", {key::kRight, key::kRight, key::kRight, key::kEnter}, "Sam Sysop", {}},
        FieldCase{"Number",
                  Then({key::kRight, key::kRight, key::kRight}, Then(Times(5, key::kDown), {key::kEnter})),
                  "15",
                  {}},
        FieldCase{"UserListName", {key::kDown, key::kEnter, key::kEnter}, "Bad Boy", {key::kEsc}},
        FieldCase{"Password", {key::kDown, key::kDown, key::kDown, key::kEnter, key::kEnter}, "SECRET", {}}),
    [](const testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw::test
