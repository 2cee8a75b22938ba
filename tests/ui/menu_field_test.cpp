// The bracket field every setting menu edits in: the editor's raw result, a
// character limit apart from the field's width, guide characters, and the row
// past the box border put back after a long text ran over it.
#include "ui/menu_field.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/program.h"
#include "config/field_table.h"
#include "support/headless_machine.h"
#include "support/key_scripts.h"

namespace tw::test {
namespace {

constexpr char kFill = '\xB0';
constexpr int kRow = 6;
constexpr int kBorderColumn = 60;

// A menu row with its border at column 60, the shadow and the backdrop beyond.
class MenuFieldTest : public ::testing::Test {
 protected:
  MenuFieldTest() {
    program.console.PrintAt(kRow, 1, 8, 0, std::string(kColumns, '\xB1'));
    program.console.PrintAt(kRow, kBorderColumn, 1, 0, "\xB3  ");
  }

  // The first frame in which the editor waited for a key.
  Screen WhileEditing() const {
    const auto& frames = machine.frames();
    const auto editing =
        std::find_if(frames.begin(), frames.end(), [](const Frame& f) { return f.cursor_visible; });
    EXPECT_NE(editing, frames.end());
    return editing == frames.end() ? Screen() : ScreenOf(*editing);
  }

  std::string PastBorder() {
    return TextAt(machine.screen(), kRow, kBorderColumn, kColumns - kBorderColumn + 1);
  }

  HeadlessMachine machine;
  Program program{machine.machine()};
  MenuField field{kRow, 40, 10, kBorderColumn - 1};
};

struct ResultCase {
  const char* name;
  std::vector<std::string> keys;
  std::string result;   // what EditMenuFieldText returns
  std::string setting;  // what EditSetting leaves of a text setting
  friend std::ostream& operator<<(std::ostream& out, const ResultCase& c) { return out << c.name; }
};

class MenuFieldResultTest : public MenuFieldTest, public ::testing::WithParamInterface<ResultCase> {};

// Toggles' address needs to tell an emptied field from Esc; the other items keep the setting for both.
TEST_P(MenuFieldResultTest, ReturnsTheEditorsResultAndKeepsTheSettingUnlessSomethingWasTyped) {
  const ResultCase& c = GetParam();
  for (const std::string& k : c.keys) machine.Type(k);
  EXPECT_EQ(EditMenuFieldText(program.io, field, "old"), c.result);

  HeadlessMachine again;
  Program other(again.machine());
  for (const std::string& k : c.keys) again.Type(k);
  other.config.Set(31, "old");
  EditSetting(other.io, field, Field(31), other.config);  // Page-Reason, a text as typed
  EXPECT_EQ(other.config[31], c.setting);
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuFieldResultTest,
                         ::testing::Values(ResultCase{"EnterAtOnce", {key::kEnter}, "old", "old"},
                                           ResultCase{"Retyped", Retype(3, "new"), "new", "new"},
                                           ResultCase{"Emptied", Retype(3, ""), "", "old"},
                                           ResultCase{"TypedThenEsc", {"x", "y", key::kEsc}, "old", "old"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuFieldTest, TakesNoMoreThanTheMaximumLengthInAWiderField) {
  field.cells = 12;
  field.max_length = 11;
  machine.TypeText(std::string(15, 'a')).Type(key::kEnter);
  EXPECT_EQ(EditMenuFieldText(program.io, field, ""), std::string(11, 'a'));
  const Screen editing = WhileEditing();
  EXPECT_EQ(TextAt(editing, kRow, 39, 14), "[" + std::string(12, kFill) + "]");
  EXPECT_EQ(TextAt(machine.screen(), kRow, 40, 13), std::string(11, 'a') + kFill + "]");
}

TEST_F(MenuFieldTest, GuideCharactersStandAmongTheFillersAndAreTypedOver) {
  field.cells = 11;
  field.guide = "  :  -  :";
  machine.TypeText("083").Type(key::kEnter);
  EXPECT_EQ(EditMenuFieldText(program.io, field, ""), "083");
  const std::string f2(2, kFill);
  EXPECT_EQ(TextAt(WhileEditing(), kRow, 39, 13), "[" + f2 + ":" + f2 + "-" + f2 + ":" + f2 + "]");
  EXPECT_EQ(WhileEditing().At(kRow, 42).attribute, MakeAttribute(8, 0));
  EXPECT_EQ(TextAt(machine.screen(), kRow, 39, 13), "[083" + f2 + "-" + f2 + ":" + f2 + "]");
}

TEST_F(MenuFieldTest, PutsBackTheRowPastTheBorderUpToColumn80AndLeavesTheFieldToBeCleared) {
  const Page before = machine.screen().page();
  const std::string past_border = PastBorder();
  const std::string long_text(45, 'x');  // from column 40 to past column 80
  machine.Type(key::kBackspace).Type(key::kEnter);
  EXPECT_EQ(EditMenuFieldText(program.io, field, long_text), std::string(44, 'x'));
  EXPECT_EQ(TextAt(WhileEditing(), kRow, kBorderColumn, 21), std::string(21, 'x'));

  EXPECT_EQ(PastBorder(), past_border);
  for (int column = kBorderColumn; column <= kColumns; ++column) {
    EXPECT_EQ(machine.screen().At(kRow, column).attribute, before[CellOffset(kRow, column) + 1])
        << "column " << column;
  }
  EXPECT_EQ(TextAt(machine.screen(), kRow, 39, 1), "[");

  ClearMenuField(program.io, field);
  EXPECT_EQ(TextAt(machine.screen(), kRow, 39, 21), std::string(21, ' '));
  EXPECT_EQ(machine.screen().At(kRow, 39).attribute, MakeAttribute(7, 0));
  EXPECT_EQ(PastBorder(), past_border);
}

}  // namespace
}  // namespace tw::test
