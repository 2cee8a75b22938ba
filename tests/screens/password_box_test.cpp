// The SysOp key password box: shown in upper case, edited on Enter, stored in
// upper case, never emptied, and removed without disturbing the General menu.
#include "screens/password_box.h"

#include <gtest/gtest.h>

#include "config/config_file.h"
#include "screens/leaving.h"
#include "support/general_menu_fixture.h"
#include "support/headless_run.h"

namespace tw::test {
namespace {

class PasswordBoxTest : public GeneralMenuTest {
 protected:
  PasswordBoxTest() : GeneralMenuTest(4) {}

  const std::string& password() { return program.config[39]; }

  // Opens the box on a stored password, types the keys and runs to the end.
  // Returns whether the box closed.
  bool Open(const std::string& stored, const std::vector<std::string>& keys) {
    program.config.Set(39, stored);
    program.loaded.Set(39, stored);
    OpenMenuOnItem();
    before = screen().page();
    TypeEach(keys);
    return Run(PasswordBox);
  }

  Page before{};
};

TEST_F(PasswordBoxTest, ShowsTheBoxBesideTheMenuWithThePasswordInUpperCase) {
  ASSERT_FALSE(Open("kVex", {}));
  const Screen& s = screen();
  EXPECT_EQ(TextAt(s, 4, 40, 28), "\xD5" + std::string(26, '\xCD') + "\xB8");
  EXPECT_EQ(TextAt(s, 5, 40, 30), "\xB3SysOp-Pwd: KVEX" + std::string(11, ' ') + "\xB3  ");
  EXPECT_EQ(TextAt(s, 6, 40, 30), "\xD4" + std::string(26, '\xCD') + "\xBE  ");
  EXPECT_EQ(TextAt(s, 7, 42, 28), std::string(28, ' '));
  EXPECT_TRUE(ColoursAre(s, 4, 40, 28, 1, 0));
  EXPECT_TRUE(ColoursAre(s, 5, 40, 1, 1, 0));
  EXPECT_TRUE(ColoursAre(s, 5, 41, 11, 11, 0));
  EXPECT_TRUE(ColoursAre(s, 5, 52, 4, 15, 0));
  EXPECT_TRUE(ColoursAre(s, 5, 67, 3, 1, 0));
  EXPECT_TRUE(ColoursAre(s, 6, 40, 30, 1, 0));
  EXPECT_TRUE(ColoursAre(s, 7, 42, 28, 1, 0));
  EXPECT_EQ(password(), "kVex");  // shown in upper case, stored as it was
}

TEST_F(PasswordBoxTest, AnyKeyButEnterClosesItWithoutAChange) {
  for (const std::string& k : {key::kEsc, std::string("x"), std::string(" "), key::kUp, key::kDown,
                               key::Function(1), key::kBackspace}) {
    SCOPED_TRACE(testing::PrintToString(k));
    LoadDefaults(program);
    ASSERT_TRUE(Open("kVex", {k}));
    EXPECT_EQ(password(), "kVex");
    // The shades are back and the menu stands as it was, item 4 highlighted.
    EXPECT_EQ(screen().page(), before);
    EXPECT_EQ(screen().page(), GeneralMenuPage(4));
    EXPECT_EQ(program.menu_bar.item(), 4);
    EXPECT_EQ(program.menu_bar.drawn_item(), 4);
    EXPECT_EQ(machine.tones(), 0);  // the line editor never opened
  }
}

struct PasswordEdit {
  const char* name;
  std::string stored;
  std::vector<std::string> keys;  // in the line editor
  std::string after;
  bool changed;  // as leaving the program would count it
  friend std::ostream& operator<<(std::ostream& out, const PasswordEdit& c) { return out << c.name; }
};

class PasswordEditTest : public PasswordBoxTest, public ::testing::WithParamInterface<PasswordEdit> {};

TEST_P(PasswordEditTest, StoresANonEmptyResultInUpperCaseAndRemovesTheBox) {
  const PasswordEdit& c = GetParam();
  ASSERT_TRUE(Open(c.stored, Keys({{key::kEnter}, c.keys})));
  EXPECT_EQ(password(), c.after);
  EXPECT_EQ(ConfigChanged(program.loaded, program.config), c.changed);
  EXPECT_EQ(screen().page(), before);
  EXPECT_EQ(program.menu_bar.item(), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PasswordEditTest,
    ::testing::Values(
        PasswordEdit{"EscStoresTheUpperCaseForm", "kvex", {"x", key::kEsc}, "KVEX", false},
        PasswordEdit{"EnterOnTheUnchangedText", "kvex", {key::kEnter}, "KVEX", false},
        PasswordEdit{"EmptiedKeepsThePassword", "kvex", Keys({Times(4, key::kBackspace), {key::kEnter}}),
                     "kvex", false},
        PasswordEdit{"OffInLowerCase", "KVEX", Keys({Times(4, key::kBackspace), Chars("off"), {key::kEnter}}),
                     "OFF", true},
        PasswordEdit{"EightCharactersFitTheNinthIsNotTaken", "KVEX",
                     Keys({Times(4, key::kBackspace), Chars("secret9xz"), {key::kEnter}}), "SECRET9X", true},
        PasswordEdit{"OnlyLettersAToZChange", "KVEX",
                     Keys({Times(4, key::kBackspace), Chars("a-\x84z"), {key::kEnter}}), "A-\x84Z", true},
        PasswordEdit{"ALongPasswordCanOnlyShrink", "abcdefghijklmnopqrst",
                     Keys({Times(13, key::kBackspace), Chars("xy"), {key::kEnter}}), "ABCDEFGX", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PasswordBoxTest, ALongHandEditedPasswordIsShownOnlyInsideTheBox) {
  const std::string stored = "abcdefghijklmnopqrstuvwxyz";  // reaches column 77 in the editor
  ASSERT_FALSE(Open(stored, {}));
  EXPECT_EQ(TextAt(screen(), 5, 52, 18), "ABCDEFGHIJKLMNO\xB3  ");
  EXPECT_TRUE(ColoursAre(screen(), 5, 67, 3, 1, 0));

  LoadDefaults(program);
  ASSERT_TRUE(Open(stored, {key::kEnter, key::kEsc}));
  EXPECT_EQ(password(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  // Nothing of it is left on the screen once the box is gone.
  EXPECT_EQ(screen().page(), before);
}

// From start-up through the box to the saved file.
TEST(PasswordJourney, TheNewPasswordIsSavedAndTheMenuCarriesOnFromItem4) {
  ConfigDir dir;
  std::vector<std::string> lines = DefaultLines();
  lines[38] = "kvex";
  dir.WriteConfig(JoinLines(lines));
  HeadlessMachine machine(dir.executable());
  const std::vector<std::string> keys = Keys({
      Times(3, key::kDown),
      {key::kEnter, key::kEnter},
      Times(4, key::kBackspace),
      Chars("off"),
      {key::kEnter},
      {key::kDown, key::kEnter},  // item 5: Save & Exit
  });
  for (const std::string& k : keys) machine.Type(k);
  Program program(machine.machine());
  const RunResult result = RunHeadless(program);
  ASSERT_TRUE(result.end);
  lines.resize(100);
  lines[38] = "OFF";
  EXPECT_EQ(dir.ReadConfig(), JoinLines(lines));
}

}  // namespace
}  // namespace tw::test
