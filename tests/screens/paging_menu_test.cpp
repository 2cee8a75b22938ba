// The Paging menu's action: what each item stores, the rules that replace a
// value the door cannot use (with one bell per failed test), and the row as
// the SysOp sees it during and after editing.
#include "screens/paging_menu.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/headless_run.h"
#include "support/key_scripts.h"
#include "support/setting_menu_fixture.h"
#include "ui/effects.h"

namespace tw::test {
namespace {

// Stands in the expected strings for a field position that holds no text yet, so a two-character
// field with nothing in it reads as "[", two of these and "]".
constexpr char kFill = '\xB0';

// More Backspaces than any Paging field holds (none is wider than 19).
constexpr std::size_t kClear = 20;
// Twenty Backspaces with no text after them leave the field empty even when it starts out full at
// 19 characters. The cases show that an empty result counts as no new value, not as a value of its
// own.
const std::vector<std::string> kEmptied = Retype(kClear, "");
const std::vector<std::string> kEnterAtOnce = {key::kEnter};
const std::vector<std::string> kEscAtOnce = {key::kEsc};

// The Paging menu open over the background, loaded with the default settings.
class PagingMenuTest : public SettingMenuTest {
 protected:
  // The menu is drawn here, so a test body starts with the items on screen. Item n stands on row n
  // + 3, which the row checks below rely on.
  PagingMenuTest() : SettingMenuTest(Menu::kPaging) { Open(); }

  // The value in white from column 56, and nothing else left of the field in 55-75.
  void ExpectRowShows(int row, const std::string& value) {
    // Checks three things that together show the bracket field has gone: the value's text and
    // colour, the cell where "[" stood, and blanks out to column 75. Pass the value as it is
    // displayed, which for a password is the upper-case form.
    const Screen& screen = machine.screen();
    EXPECT_EQ(TextAt(screen, row, 56, static_cast<int>(value.size())), value) << "row " << row;
    for (std::size_t i = 0; i < value.size(); ++i) {
      EXPECT_EQ(screen.At(row, 56 + static_cast<int>(i)).attribute, MakeAttribute(15, 0))
          << "row " << row << " column " << 56 + i;
    }
    EXPECT_EQ(screen.At(row, 55).character, ' ') << "row " << row;
    // There are 20 cells from column 56 to 75, so "23" leaves 18 that must be blank, starting at
    // column 58. A value of 20 characters or more leaves nothing to check, and the guard below
    // also keeps a negative count out of the string constructor.
    const int rest = 75 - 56 + 1 - static_cast<int>(value.size());
    if (rest > 0) {
      EXPECT_EQ(TextAt(screen, row, 56 + static_cast<int>(value.size()), rest),
                std::string(static_cast<std::size_t>(rest), ' '))
          << "row " << row;
    }
  }
};

// One edit and its outcome: the value in the settings beforehand, the keys typed into the field,
// the value afterwards and the bells rung on the way. The stream operator makes a failing case
// print its name instead of its raw bytes.
struct RuleCase {
  const char* name;
  int item;
  std::string stored;
  std::vector<std::string> keys;
  std::string result;
  int bells;
  friend std::ostream& operator<<(std::ostream& out, const RuleCase& c) { return out << c.name; }
};

// The fixture already brings in the GoogleTest base class, so the parameter comes from
// WithParamInterface. Deriving from TestWithParam as well would add a second Test base and make
// the class ambiguous.
class PagingRuleTest : public PagingMenuTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(PagingRuleTest, StoresWhatTheDoorCanUseAndShowsIt) {
  const RuleCase& c = GetParam();
  // The value goes straight into the settings without passing the menu's rules. That is how a case
  // can start from something the menu would not have stored, such as a duration of 30.
  SetEntry(c.item, c.stored);
  Edit(c.item, c.keys);
  EXPECT_EQ(Entry(c.item), c.result);
  // The count is not compared with an earlier reading, so it also requires that opening the menu
  // and placing the stored value ring nothing.
  EXPECT_EQ(machine.bells(), c.bells);
  ExpectRowShows(c.item + 3, c.result);
}

// The limits are tried from both sides: a reason length of 35 stands and 36 becomes "0". The bell
// reports a failed test, not a changed value, so a stored "0" rings although "0" replaces it. The
// field width acts first: "123456" is cut to "12345", which is in range and silent, while "99999"
// fits the field and fails. Text is judged by the number it begins with but stored as typed, so
// "5x" and " 7" stay whole, and a lone "-" counts as zero and becomes "1".
INSTANTIATE_TEST_SUITE_P(Numbers, PagingRuleTest,
                         ::testing::Values(
                             // Min. Page-Reason-Length: 1-35, else "0".
                             RuleCase{"ReasonZeroStaysZeroWithABell", 5, "0", kEnterAtOnce, "0", 1},
                             RuleCase{"Reason36BecomesZero", 5, "2", Retype(kClear, "36"), "0", 1},
                             RuleCase{"Reason35Stands", 5, "2", Retype(kClear, "35"), "35", 0},
                             // Page-Duration: 1-23, else "23".
                             RuleCase{"Duration24Becomes23", 6, "23", Retype(kClear, "24"), "23", 1},
                             RuleCase{"DurationLettersBecome23", 6, "10", Retype(kClear, "abc"), "23", 1},
                             RuleCase{"Duration7Stands", 6, "23", Retype(kClear, "7"), "7", 0},
                             RuleCase{"StoredDuration30BecomesOnEsc", 6, "30", kEscAtOnce, "23", 1},
                             RuleCase{"StoredDuration30BecomesWhenEmptied", 6, "30", kEmptied, "23", 1},
                             RuleCase{"DurationEscTypedKeepsAGoodValue", 6, "12", {"9", key::kEsc}, "12", 0},
                             // Emergency-Level: 1-65535, else "0".
                             RuleCase{"LevelZeroStaysZeroWithABell", 9, "0", kEnterAtOnce, "0", 1},
                             RuleCase{"Level65535Stands", 9, "1", Retype(kClear, "65535"), "65535", 0},
                             RuleCase{"Level65536BecomesZero", 9, "1", Retype(kClear, "65536"), "0", 1},
                             RuleCase{"Level99999BecomesZero", 9, "1", Retype(kClear, "99999"), "0", 1},
                             RuleCase{"LevelSixDigitsAreCutToFive", 9, "1", Retype(kClear, "123456"), "12345",
                                      0},
                             // Max. Pages per Call: 1-99, else "1".
                             RuleCase{"PagesZeroBecomesOne", 10, "3", Retype(kClear, "0"), "1", 1},
                             RuleCase{"Pages99Stands", 10, "3", Retype(kClear, "99"), "99", 0},
                             RuleCase{"Pages5xStandsAsTyped", 10, "3", Retype(kClear, "5x"), "5x", 0},
                             RuleCase{"PagesMinus5Stands", 10, "3", Retype(kClear, "-5"), "-5", 0},
                             RuleCase{"PagesLeadingBlankIsRead", 10, "3", Retype(kClear, " 7"), " 7", 0},
                             RuleCase{"PagesLoneSignReadsZero", 10, "3", Retype(kClear, "-"), "1", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two positions decide: the third character must be a colon and the sixth a hyphen. "08:00-"
// passes with nothing behind the hyphen, and "ab:cd-ef:gh" passes without a digit. In "08:0-20:00"
// the hyphen is the fifth character, so the whole text is replaced. "0800" misses both marks and
// still rings once, because the two are judged as one test. The cases are spread over items 11 to
// 17 so that the row of every day is exercised.
INSTANTIATE_TEST_SUITE_P(
    PageTimes, PagingRuleTest,
    ::testing::Values(
        RuleCase{"WellFormedStands", 11, "15:00-22:00", Retype(kClear, "08:00-20:00"), "08:00-20:00", 0},
        RuleCase{"OneDigitHourIsReplaced", 12, "15:00-22:00", Retype(kClear, "8:00-20:00"), "00:00-00:00", 1},
        RuleCase{"BlankInsteadOfHyphenIsReplaced", 13, "15:00-22:00", Retype(kClear, "08:00 20:00"),
                 "00:00-00:00", 1},
        RuleCase{"OneDigitMinuteIsReplaced", 14, "15:00-22:00", Retype(kClear, "08:0-20:00"), "00:00-00:00",
                 1},
        RuleCase{"OnlyTheColonAndHyphenAreLookedAt", 15, "15:00-22:00", Retype(kClear, "ab:cd-ef:gh"),
                 "ab:cd-ef:gh", 0},
        RuleCase{"BareStartStands", 16, "15:00-22:00", Retype(kClear, "08:00-"), "08:00-", 0},
        RuleCase{"NeitherInPlaceRingsOnce", 17, "15:00-22:00", Retype(kClear, "0800"), "00:00-00:00", 1},
        RuleCase{"HandEditedHoursAreReplacedOnEsc", 17, "8-20", kEscAtOnce, "00:00-00:00", 1},
        RuleCase{"EmptiedKeepsTheHours", 11, "15:00-22:00", kEmptied, "15:00-22:00", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Names and the password have no range to fail, so no case here expects a bell. Leading blanks and
// punctuation in a name survive, and the twentieth "n" is refused by the field. The password is
// converted when the editor is left with Enter or Esc, so "lower" becomes "LOWER" even though Esc
// changed nothing else.
INSTANTIATE_TEST_SUITE_P(
    Texts, PagingRuleTest,
    ::testing::Values(RuleCase{"NameStoredAsTyped", 1, "Night Owl", Retype(kClear, "  the Sysop!"),
                               "  the Sysop!", 0},
                      RuleCase{"EmptiedNameIsKept", 2, "Byte Rider", kEmptied, "Byte Rider", 0},
                      RuleCase{"NameTakesNineteen", 4, "Sandra", Retype(kClear, std::string(20, 'n')),
                               std::string(19, 'n'), 0},
                      RuleCase{"EscKeepsTheName", 3, "Modem Mage", {"x", key::kEsc}, "Modem Mage", 0},
                      RuleCase{"PasswordInUpperCase", 7, "QZ7KWB", Retype(kClear, "open-me9"), "OPEN-ME9", 0},
                      RuleCase{"HandEditedPasswordUpperCasedOnEsc", 7, "lower", kEscAtOnce, "LOWER", 0},
                      RuleCase{"EmptiedPasswordIsKept", 7, "QZ7KWB", kEmptied, "QZ7KWB", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// An emptied field leaves a hand-edited password as it was; the menu shows it in upper case.
TEST_F(PagingMenuTest, EmptiedFieldKeepsAHandEditedPasswordAsItWas) {
  SetEntry(7, "lower");
  Edit(7, kEmptied);
  // The stored text and the displayed text differ here. Esc on the same password would store
  // "LOWER", but an emptied field skips the store altogether, so the upper case seen on row 10
  // comes from the drawing alone.
  EXPECT_EQ(Entry(7), "lower");
  ExpectRowShows(10, "LOWER");
}

TEST_F(PagingMenuTest, ChangesOnlyTheItemsOwnSetting) {
  // A copy of the whole table is taken before the edit and given the one expected change.
  // Comparing complete tables then catches a write to a neighbouring setting, which a look at item
  // 6 alone would miss. The typed 30 is out of range, hence the "23".
  ConfigTable expected = program.config;
  expected.Set(FieldIndexOf(Menu::kPaging, 6), "23");
  Edit(6, Retype(kClear, "30"));
  EXPECT_EQ(program.config, expected);
}

// Describes the editor in mid-edit, not the result. The last key in the list must be the one that
// ends the editing, because the picture examined is the one shown while that key is awaited.
struct FieldCase {
  const char* name;
  int item;
  std::string stored;
  std::vector<std::string> keys;
  std::string field;  // from column 55 while the editor waits for the last key
  std::string typed;  // the cells after "[" in the editor's light red
  friend std::ostream& operator<<(std::ostream& out, const FieldCase& c) { return out << c.name; }
};

class PagingFieldTest : public PagingMenuTest, public ::testing::WithParamInterface<FieldCase> {};

// The field as the SysOp sees it once everything but the last key has been typed.
TEST_P(PagingFieldTest, ShowsTheBracketFieldWhileEditing) {
  const FieldCase& c = GetParam();
  SetEntry(c.item, c.stored);
  Edit(c.item, c.keys);
  const auto& frames = machine.frames();
  // Searching from the back finds the most recent frame with a visible cursor, which is the editor
  // waiting for its final key. A search from the front would find the field before anything was
  // typed.
  const auto last_wait =
      std::find_if(frames.rbegin(), frames.rend(), [](const Frame& f) { return f.cursor_visible; });
  // Has to stop the test here, since the lines below read through the iterator.
  ASSERT_NE(last_wait, frames.rend());
  Screen editing;
  editing.page() = last_wait->page;
  const int row = c.item + 3;
  EXPECT_EQ(TextAt(editing, row, 55, static_cast<int>(c.field.size())), c.field);
  for (std::size_t i = 0; i < c.field.size(); ++i) {
    // Index 0 is the opening bracket, so the typed text occupies indexes 1 up to its length. With
    // "083" that makes columns 56 to 58 light red, while the brackets, fill cells and remaining
    // guides stay dark grey.
    const bool typed = i >= 1 && i <= c.typed.size();
    EXPECT_EQ(editing.At(row, 55 + static_cast<int>(i)).attribute,
              typed ? MakeAttribute(12, 0) : MakeAttribute(8, 0))
        << "column " << 55 + i;
  }
  EXPECT_EQ(last_wait->cursor_row, row);
  // The cursor waits right behind the text: column 56 in an empty field, 59 after "083".
  EXPECT_EQ(last_wait->cursor_column, 56 + static_cast<int>(c.typed.size()));
}

// Must stay above kEmptyTimes, which is built from it. Constants like these are initialised in the
// order they are written within a source file.
const std::string F2(2, kFill);
const std::string kEmptyTimes = F2 + ":" + F2 + "-" + F2 + ":" + F2;

// With an empty stored value and Esc as the single key, the examined frame is the field as it
// opens, so the number of fill cells gives its width: 19 for a name, 8 for the password, 5 for the
// level. Typing "083" covers the first two fill cells and the colon, which leaves the later hyphen
// and colon in place. A full set of hours takes all 11 cells and puts the cursor on the closing
// bracket.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PagingFieldTest,
    ::testing::Values(
        FieldCase{"Name", 1, "", {key::kEsc}, "[" + std::string(19, kFill) + "]", ""},
        FieldCase{"NameWithItsValue",
                  2,
                  "Byte Rider",
                  {key::kEsc},
                  "[Byte Rider" + std::string(9, kFill) + "]",
                  "Byte Rider"},
        FieldCase{"ReasonLength", 5, "", {key::kEsc}, "[" + F2 + "]", ""},
        FieldCase{"Duration", 6, "", {key::kEsc}, "[" + F2 + "]", ""},
        FieldCase{"Password", 7, "", {key::kEsc}, "[" + std::string(8, kFill) + "]", ""},
        FieldCase{"Level", 9, "", {key::kEsc}, "[" + std::string(5, kFill) + "]", ""},
        FieldCase{"Pages", 10, "", {key::kEsc}, "[" + F2 + "]", ""},
        FieldCase{"MondayHours", 11, "", {key::kEsc}, "[" + kEmptyTimes + "]", ""},
        FieldCase{"SundayHours", 17, "", {key::kEsc}, "[" + kEmptyTimes + "]", ""},
        // The guides are only drawn: typing goes over them from the left.
        FieldCase{"TypingOverTheGuides",
                  11,
                  "",
                  {"0", "8", "3", key::kEnter},
                  "[083" + F2 + "-" + F2 + ":" + F2 + "]",
                  "083"},
        FieldCase{"HoursWithTheirValue", 12, "15:00-22:00", {key::kEnter}, "[15:00-22:00]", "15:00-22:00"}),
    [](const auto& info) { return std::string(info.param.name); });

// The displayed word is three characters wide in both states. The blank in "NO " is what wipes the
// last letter of an earlier "YES".
struct SilentBellCase {
  const char* name;
  std::string stored;
  std::string result;
  std::string shown;
  friend std::ostream& operator<<(std::ostream& out, const SilentBellCase& c) { return out << c.name; }
};

class SilentBellTest : public PagingMenuTest, public ::testing::WithParamInterface<SilentBellCase> {};

TEST_P(SilentBellTest, ExchangesNoAndYesWithTheChirp) {
  const SilentBellCase& c = GetParam();
  SetEntry(8, c.stored);
  // Nine marks fill columns 56 to 64. The row check further down reads columns 55 to 64 and
  // expects blanks behind the word, so it fails if the item prints its three letters and leaves
  // the rest.
  program.console.PrintAt(11, 56, 12, 0, "#########");  // whatever stood there before
  Edit(8, {});
  EXPECT_EQ(Entry(8), c.result);
  // The chirp is played on a second machine and compared sound by sound, so changing its notes in
  // one place does not break this test. The sizes are asserted first because the loop indexes both
  // lists.
  HeadlessMachine reference;
  PlayChirp(reference);
  ASSERT_EQ(machine.sounds().size(), reference.sounds().size());  // the chirp alone
  for (std::size_t i = 0; i < reference.sounds().size(); ++i) {
    EXPECT_EQ(machine.sounds()[i].kind, reference.sounds()[i].kind) << i;
    EXPECT_EQ(machine.sounds()[i].hertz, reference.sounds()[i].hertz) << i;
  }
  // A frame would mean that the item stopped to wait for a key. It was given none, so it has to
  // finish by itself.
  EXPECT_TRUE(machine.frames().empty()) << "no field, no waiting for keys";
  const Screen& screen = machine.screen();
  EXPECT_EQ(TextAt(screen, 11, 55, 10), " " + c.shown + "      ");
  for (int column = 56; column <= 58; ++column) {
    EXPECT_EQ(screen.At(11, column).attribute, MakeAttribute(15, 0)) << column;
  }
  // The menu box shows the new setting the same way.
  Open();
  EXPECT_EQ(TextAt(machine.screen(), 11, 56, 3), c.shown);
}

// Just "N" and "n" switch to "Y". The other values, including the empty text and the word "YES",
// count as switched on and become "N", so one use of the item turns an unusual value into a plain
// one.
INSTANTIATE_TEST_SUITE_P(Values, SilentBellTest,
                         ::testing::Values(SilentBellCase{"NBecomesY", "N", "Y", "YES"},
                                           SilentBellCase{"LowerNBecomesY", "n", "Y", "YES"},
                                           SilentBellCase{"YBecomesN", "Y", "N", "NO "},
                                           SilentBellCase{"LowerYBecomesN", "y", "N", "NO "},
                                           SilentBellCase{"OtherTextBecomesN", "YES", "N", "NO "},
                                           SilentBellCase{"EmptyBecomesN", "", "N", "NO "}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second switch starts from what the first one stored, so this covers the round trip from "N"
// to "Y" and back, on the screen as well as in the settings.
TEST_F(PagingMenuTest, SilentBellSwitchedTwiceIsBackWhereItWas) {
  SetEntry(8, "N");
  Edit(8, {});
  Edit(8, {});
  EXPECT_EQ(Entry(8), "N");
  EXPECT_EQ(TextAt(machine.screen(), 11, 56, 3), "NO ");
}

// The editor draws a too-long stored text in full, over the box border.
TEST_F(PagingMenuTest, LongHandEditedValueIsKeptWholeAndTheBoxStaysWhole) {
  // Both texts are 32 characters long, more than their fields take and more than the 21 cells
  // between column 56 and the border at column 77. The hours still pass their rule, since the
  // colon and the hyphen are in the right places.
  const std::string long_name = "Somebody with a much longer name";
  const std::string long_hours = "08:00-20:00, but not on holidays";
  SetEntry(1, long_name);
  SetEntry(11, long_hours);
  // This is a reference and follows the screen through both edits, whereas the border text below
  // is a copy from before them. The assertion after it confirms that rows 4 and 14 look alike
  // there, so one copy can serve for both.
  const Screen& screen = machine.screen();
  const std::string border_and_beyond = TextAt(screen, 4, 77, 4);
  ASSERT_EQ(TextAt(screen, 14, 77, 4), border_and_beyond);

  Edit(1, kEnterAtOnce);
  Edit(11, kEnterAtOnce);
  EXPECT_EQ(Entry(1), long_name);
  EXPECT_EQ(Entry(11), long_hours);
  // The value is cut on the screen but not in the settings: 21 characters fill columns 56 to 76,
  // and from 77 on the border and what lies behind it must be as they were.
  for (const auto& [row, value] : {std::pair{4, long_name}, std::pair{14, long_hours}}) {
    EXPECT_EQ(TextAt(screen, row, 56, 21), value.substr(0, 21)) << row;
    EXPECT_EQ(screen.At(row, 76).attribute, MakeAttribute(15, 0)) << row;
    EXPECT_EQ(TextAt(screen, row, 77, 4), border_and_beyond) << row;
    EXPECT_EQ(screen.At(row, 77).attribute, MakeAttribute(1, 0)) << row;
  }
}

TEST_F(PagingMenuTest, ControlCodesInANameAreShownNotObeyed) {
  // The literal is split because a hexadecimal escape takes every hex digit that follows. Written
  // as one piece, the "b" would become part of the character code.
  Edit(1, Retype(kClear,
                 "a\x07"
                 "b"));
  EXPECT_EQ(Entry(1),
            "a\x07"
            "b");
  // Code 7 rings the bell when a console obeys it, so silence shows that it was drawn as a
  // character instead.
  EXPECT_EQ(machine.bells(), 0);
  EXPECT_EQ(TextAt(machine.screen(), 4, 56, 3),
            "a\x07"
            "b");
}

TEST_F(PagingMenuTest, ItemNumbersOutsideTheMenuDoNothing) {
  const ConfigTable before = program.config;
  // A copy of the page, so the comparison is with the screen before the calls. The numbers tried
  // lie just outside 1 to 17 on both sides, plus a negative one.
  const Page page = machine.screen().page();
  for (int item : {0, 18, -1}) {
    Edit(item, {});
    EXPECT_EQ(program.config, before) << item;
    EXPECT_EQ(machine.screen().page(), page) << item;
  }
  EXPECT_TRUE(machine.sounds().empty());
}

// Right three times to Paging, down to Page-Duration, Enter, a new value, Enter.
TEST(PagingMenuJourney, EditsFromTheMenuAndStaysOnTheItem) {
  // The file has to exist before the program starts, and the keys are queued before the run
  // because nothing can be typed while it is going on.
  ConfigDir dir;
  dir.WriteConfig(JoinLines(DefaultLines()));
  HeadlessMachine machine(dir.executable());
  for (const std::string& k : {key::kRight, key::kRight, key::kRight, key::kDown, key::kDown, key::kDown,
                               key::kDown, key::kDown, key::kEnter}) {
    machine.Type(k);
  }
  for (const std::string& k : Retype(kClear, "15")) machine.Type(k);
  Program program(machine.machine());
  // The run stops when the queued keys are used up. An end here would mean that one of them had
  // left the program.
  ASSERT_FALSE(RunHeadless(program).end);

  // The setting is read by its own number rather than through FieldIndexOf, so a wrong mapping
  // from menu item to setting would show up.
  EXPECT_EQ(program.config[8], "15");
  EXPECT_EQ(machine.bells(), 0);
  EXPECT_EQ(program.menu_bar.open_menu(), Menu::kPaging);
  EXPECT_EQ(program.menu_bar.item(), 6);
  const Screen& screen = machine.screen();
  // Row 9 belongs to item 6. Its label must still be highlighted and its help line shown, so the
  // next key would carry on from the item just edited.
  EXPECT_EQ(TextAt(screen, 9, 27, 28), MenuLabel(Menu::kPaging, 6));
  EXPECT_EQ(screen.At(9, 27).attribute, MakeAttribute(15, 1));
  EXPECT_EQ(TextAt(screen, 23, 1, 54), HelpLine(Menu::kPaging, 6));
  EXPECT_EQ(TextAt(screen, 9, 55, 4), " 15 ");
  EXPECT_EQ(screen.At(9, 56).attribute, MakeAttribute(15, 0));
}

}  // namespace
}  // namespace tw::test
