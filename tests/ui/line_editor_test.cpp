// The line editor's keys: what each does to the text, the screen and the result.
#include "ui/line_editor.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/program.h"
#include "support/headless_machine.h"

namespace tw::test {
namespace {

// One run of the editor. The length of `shown` decides how many cells are compared, so a case can
// read past the field's width to check the closing bracket as well. The stream operator makes a
// failing case print its name.
struct EditCase {
  const char* name;
  std::string initial;
  int max_length;
  std::vector<std::string> keys;
  std::string result;
  std::string shown;  // the field's cells afterwards, from its first column
  friend std::ostream& operator<<(std::ostream& out, const EditCase& c) { return out << c.name; }
};

class LineEditorTest : public ::testing::TestWithParam<EditCase> {};

constexpr char kFill = '\xB0';

// Draws the bracket field as a caller would, queues the keys, runs the editor to its end and then
// compares the result, the cells and the hidden cursor. Each case needs a key that ends the
// editing, Enter or Esc, as its last one.
TEST_P(LineEditorTest, GivesTheResultAndShowsTheText) {
  const EditCase& c = GetParam();
  HeadlessMachine machine;
  Program program(machine.machine());
  // The caller's bracket field.
  program.console.PrintAt(10, 9, 8, 0,
                          "[" + std::string(static_cast<std::size_t>(c.max_length), kFill) + "]");
  for (const std::string& k : c.keys) machine.Type(k);
  // The text starts at column 10, one to the right of the bracket drawn at column 9. With a
  // maximum length of 3 the closing bracket is therefore at column 13, the fourth cell compared.
  const std::string result = LineEditor(program.io, c.max_length, 10, 10, c.initial);
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(TextAt(machine.screen(), 10, 10, static_cast<int>(c.shown.size())), c.shown);
  EXPECT_FALSE(machine.screen().cursor_visible());
}

// The case with too long a text goes like this: "abcdef" is over the limit of 3, so "x" is
// refused. Three backspaces leave "abc", which is still full, so "y" is refused too. One more
// backspace makes room and "z" gives "abz". The three cells where "def" stood, the first of them
// the bracket's, end as fillers.
INSTANTIATE_TEST_SUITE_P(
    Keys, LineEditorTest,
    ::testing::Values(
        EditCase{"EnterAtOnce", "abc", 5, {key::kEnter}, "abc", std::string("abc") + kFill + kFill},
        EditCase{"Typing", "ab", 5, {"c", "d", key::kEnter}, "abcd", std::string("abcd") + kFill},
        EditCase{
            "EscKeepsTheInitialText", "ab", 5, {"c", key::kBackspace, key::kBackspace, key::kEsc}, "ab", ""},
        EditCase{"EmptiedThenEnter",
                 "ab",
                 5,
                 {key::kBackspace, key::kBackspace, key::kEnter},
                 "",
                 std::string(5, kFill)},
        EditCase{"BackspaceOnEmptyDoesNothing",
                 "",
                 3,
                 {key::kBackspace, "x", key::kEnter},
                 "x",
                 std::string("x") + kFill + kFill},
        EditCase{"FullFieldTakesNoMore", "abc", 3, {"d", key::kEnter}, "abc", "abc]"},
        EditCase{"BackspaceFreesACell",
                 "abc",
                 3,
                 {key::kBackspace, "z", key::kBackspace, key::kEnter},
                 "ab",
                 std::string("ab") + kFill + "]"},
        EditCase{"ExtendedKeysAreIgnored",
                 "a",
                 4,
                 {key::kLeft, key::kHome, key::kDelete, key::Function(1), key::kInsert, "b", key::kEnter},
                 "ab",
                 std::string("ab") + kFill + kFill},
        EditCase{"ControlCodesAreStoredAsTyped",
                 "",
                 4,
                 {key::kTab, "\x01", std::string(1, '\xe1'), key::kEnter},
                 "\t\x01\xe1",
                 "\t\x01\xe1"},
        // Ctrl-J or a pasted line feed, code 26 and NUL would break the file's line.
        EditCase{"CodesTheFileCannotCarryAreNotStored",
                 "a",
                 5,
                 {"\n", "b", "\x1a", std::string(1, '\0'), "c", key::kEnter},
                 "abc",
                 std::string("abc") + kFill + kFill},
        EditCase{"CodesTheFileCannotCarryTakeNoCell",
                 "",
                 3,
                 {"x", "\n", "y", "\x1a", std::string(1, '\0'), "z", key::kEnter},
                 "xyz",
                 "xyz]"},
        EditCase{
            "TooLongInitialTextOnlyShrinks",
            "abcdef",
            3,
            {"x", key::kBackspace, key::kBackspace, key::kBackspace, "y", key::kBackspace, "z", key::kEnter},
            "abz",
            std::string("abz") + kFill + kFill + kFill},
        EditCase{"MaximumLengthOne", "", 1, {"a", "b", key::kEnter}, "a", "a]"}),
    [](const auto& info) { return std::string(info.param.name); });

// The key set for time 0.0 is dropped by the flush at opening, while those queued with Type are
// still there for the editor. The result is therefore "abz" and not "abxz", and exactly one key
// counts as flushed.
TEST(LineEditorOpening, DrawsInLightRedSweepsAndDropsKeysTypedAhead) {
  HeadlessMachine machine;
  Program program(machine.machine());
  machine.TypeAt(0.0, "x");  // typed before the field opened
  machine.Type("z").Type(key::kEnter);
  const std::string result = LineEditor(program.io, 10, 5, 20, "ab");
  EXPECT_EQ(result, "abz");
  EXPECT_EQ(machine.flushed_keys(), 1);
  EXPECT_EQ(machine.screen().At(5, 20).attribute, MakeAttribute(12, 0));
  // The opening sweep is 11 tones, from 1500 Hz up to 1500 + 200 * 10 = 3500 Hz.
  ASSERT_EQ(machine.sounds().size(), 11u);
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(machine.sounds()[static_cast<std::size_t>(i)].hertz, 1500 + 200 * i);
    EXPECT_DOUBLE_EQ(machine.sounds()[static_cast<std::size_t>(i)].ticks, 0.1);
  }
}

// The cursor is hidden again once the editor returns, so its place while editing can only be found
// in the recorded frames.
TEST(LineEditorOpening, ShowsTheCursorAfterTheTextWhileEditing) {
  HeadlessMachine machine;
  Program program(machine.machine());
  machine.Type("q").Type(key::kEnter);
  LineEditor(program.io, 10, 7, 30, "abc");
  const auto& frames = machine.frames();
  // "abc" from column 30 fills columns 30 to 32, which puts the cursor at 33.
  const auto typing = std::find_if(frames.begin(), frames.end(), [](const Frame& f) {
    return f.cursor_visible && f.cursor_row == 7 && f.cursor_column == 33;
  });
  EXPECT_NE(typing, frames.end());
  // The typed "q" takes column 33 and moves the cursor on to 34.
  const auto typed = std::find_if(frames.begin(), frames.end(), [](const Frame& f) {
    return f.cursor_visible && f.cursor_row == 7 && f.cursor_column == 34;
  });
  EXPECT_NE(typed, frames.end());
}

}  // namespace
}  // namespace tw::test
