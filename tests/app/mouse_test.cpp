// The mouse in the menus and the user lists: a click and a turn of the wheel
// leave the screen, the settings and the file exactly as the keys that do the
// same would; everywhere else a click does nothing, so the screen is as
// without it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "screens/leaving.h"
#include "support/config_dir.h"
#include "support/general_menu_fixture.h"
#include "support/headless_machine.h"
#include "support/headless_run.h"
#include "support/key_scripts.h"

namespace tw::test {
namespace {

using mouse::Click;
using mouse::WheelDown;
using mouse::WheelUp;
using Script = std::vector<Event>;

const Event U = key::kUp;
const Event D = key::kDown;
const Event L = key::kLeft;
const Event R = key::kRight;
const Event Enter = key::kEnter;

// Every start but kNoFile writes the default file before the program runs. kNoNetMails alters one
// line of it, and kOpenElsewhere leaves the file alone and puts a mark beside it.
enum class Start {
  kDefaults,
  kNoNetMails,     // Toggles without the receiver's items
  kNoFile,         // the question for a new file
  kOpenElsewhere,  // the notice of another twconfig on the file
};

// What a script left behind.
struct Outcome {
  Page page;
  int cursor_row, cursor_column;  // the cursor the terminal shows: on what has focus
  bool cursor_visible;
  // Taken from the program's memory, so a changed setting shows here even when the script never
  // saves it.
  ConfigTable config;
  // Empty when the script runs out while the program still waits for input, as most scripts here
  // do.
  std::optional<int> status;  // the program ended
  std::string file;
};

// The keys typed one by one, then `together` all at once (typed ahead).
Outcome RunScript(const ConfigDir& dir, Start start, const Script& keys, const Script& together) {
  // Both runs of a case share one directory, and the first may have saved or created the file.
  // Removing it gives the second run the same start; removing a file that is not there is no
  // error.
  std::filesystem::remove(dir.config_path());
  if (start != Start::kNoFile) {
    std::vector<std::string> lines = DefaultLines();
    if (start == Start::kNoNetMails) lines[87] = "NO";
    dir.WriteConfig(JoinLines(lines));
  }
  // Written once, so that both runs say the same "since".
  const std::string mark = dir.path() + "/.TWINTALK.CFG.twconfig-open-4242";
  if (start == Start::kOpenElsewhere && !std::filesystem::exists(mark)) std::ofstream(mark) << "";

  HeadlessMachine machine(dir.executable());
  // Only 4242 counts as a running process, the number that ends the mark's name. The notice
  // therefore does not depend on what runs on the test machine.
  machine.machine().processes = {77, [](int id) { return id == 4242; }, nullptr};
  for (const Event& k : keys) machine.Type(k);
  // A burst reaches the program as input already waiting, which single keys do not. That is what
  // lets a case show input being dropped: of a click, a click and D sent together, the result must
  // match Enter, Enter and D sent together.
  if (!together.empty()) machine.Burst(together);
  Program program(machine.machine());
  const RunResult result = RunHeadless(program);
  const Screen& screen = machine.screen();
  // The values follow the order of Outcome's fields. A missing file is reported as an empty
  // string, so a run that creates no file can still be compared.
  return {screen.page(),
          screen.focus_row(),
          screen.focus_column(),
          screen.cursor_visible(),
          program.config,
          result.end ? std::optional(result.end->status) : std::nullopt,
          dir.ConfigExists() ? dir.ReadConfig() : ""};
}

// The first cell where two pages differ, or "" when they are the same.
std::string FirstDifference(const Page& seen, const Page& expected) {
  // The pages are put into two screens because At and TextAt work on a screen. Rows and columns
  // count from 1.
  Screen a, b;
  a.page() = seen;
  b.page() = expected;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      // A cell is its character and its attribute, so a highlight on the wrong row is a difference
      // even where the text is the same.
      const Cell x = a.At(row, column), y = b.At(row, column);
      if (x == y) continue;
      return "row " + std::to_string(row) + ", column " + std::to_string(column) + ": code " +
             std::to_string(x.character) + " attribute " + std::to_string(x.attribute) + " instead of code " +
             std::to_string(y.character) + " attribute " + std::to_string(y.attribute) + "; the row reads\n" +
             TextAt(a, row, 1, kColumns) + "\ninstead of\n" + TextAt(b, row, 1, kColumns);
    }
  }
  // The empty string lets the caller compare with "" and have a failure print the place and both
  // rows, not two whole pages.
  return "";
}

// Both scripts begin from the same start and are judged only by what they leave behind, not by the
// steps between.
struct MouseCase {
  const char* name;
  Start start;
  Script with_mouse;
  Script with_keys;  // what does the same; without the clicks that do nothing
  // Then typed ahead, all at once.
  Script ahead_with_mouse = {};
  // The two typed-ahead scripts default to empty, so a case that needs none gives just four
  // values.
  Script ahead_with_keys = {};
};

// One directory serves both runs, because its path may appear on the page and two directories
// would then differ there. The checks are EXPECTs, so one failing case shows all that differs,
// under its own name.
void ExpectSameOutcome(const MouseCase& c) {
  SCOPED_TRACE(c.name);
  ConfigDir dir;
  const Outcome mouse = RunScript(dir, c.start, c.with_mouse, c.ahead_with_mouse);
  const Outcome keys = RunScript(dir, c.start, c.with_keys, c.ahead_with_keys);
  EXPECT_EQ(FirstDifference(mouse.page, keys.page), "");
  EXPECT_EQ(mouse.cursor_row, keys.cursor_row);
  EXPECT_EQ(mouse.cursor_column, keys.cursor_column);
  EXPECT_EQ(mouse.cursor_visible, keys.cursor_visible);
  // Compared apart from the file: a switch flipped but not saved changes the settings in memory
  // and leaves the file as it was.
  EXPECT_EQ(mouse.config, keys.config);
  EXPECT_EQ(mouse.status, keys.status);
  EXPECT_EQ(mouse.file, keys.file);
}

TEST(MouseTest, ClicksAndTheWheelDoWhatTheirKeysDo) {
  // Click takes the row, then the column. The first item of a menu is on row 4 and a click also
  // runs the item, so a click on row 8 equals four downs and Enter. In Toggles the highlight skips
  // the junction on row 16: eleven downs lead from row 4 to row 15 and the twelfth to row 17. The
  // first slot of a user list is on row 10, so row 13 is three downs away.
  const MouseCase cases[] = {
      {"a title opens its menu at item 1", Start::kDefaults, {Click(1, 17)}, {R}},
      {"the last letter of a title", Start::kDefaults, {Click(1, 63)}, {L, L}},
      {"a title after the highlight moved", Start::kDefaults, {R, D, D, Click(1, 41)}, {R, D, D, R, R}},
      {"an item is highlighted and run: its field opens",
       Start::kDefaults,
       {R, R, R, Click(5, 30), "x"},
       {R, R, R, D, Enter, "x"}},
      {"the value is part of the item's row", Start::kDefaults, {R, Click(8, 70)}, {R, D, D, D, D, Enter}},
      {"the highlighted item runs too", Start::kDefaults, {R, Click(4, 7)}, {R, Enter}},
      {"a switch flips", Start::kDefaults, {R, R, Click(5, 54)}, {R, R, D, Enter}},
      {"what was typed ahead of a click on an item is dropped, as ahead of Enter",
       Start::kDefaults,
       {R, R},
       {R, R},
       {Click(4, 30), Click(4, 30), D},
       {Enter, Enter, D}},
      {"Toggles item 14 reaches into the wider part of the box",
       Start::kDefaults,
       {R, R, Click(17, 76), "x"},
       Then({R, R}, Then(Times(12, D), {Enter, "x"}))},
      {"General item 3 opens the black list", Start::kDefaults, {Click(6, 3)}, {D, D, Enter}},
      {"the information box, where clicks do nothing until a key",
       Start::kDefaults,
       {Click(4, 25), Click(10, 10), WheelDown()},
       {Enter}},
      {"the password box, where clicks do nothing until a key",
       Start::kDefaults,
       {Click(7, 10), Click(5, 55), WheelUp(), Click(6, 5), "x", D},
       {D, D, D, Enter, "x", D}},
      {"leaving after a change: the question takes no click",
       Start::kDefaults,
       {R, R, Click(4, 30), Click(1, 5), Click(9, 5), Click(23, 5), WheelDown(), Click(4, 5), "y"},
       Then({R, R, Enter, L, L}, Then(Times(5, D), {Enter, "y"}))},
      {"saving after a change",
       Start::kDefaults,
       {R, R, Click(4, 30), Click(1, 5), Click(8, 20)},
       Then({R, R, Enter, L, L}, Then(Times(4, D), {Enter}))},
      {"the wheel moves the highlight", Start::kDefaults, {WheelDown(), WheelDown(9, 90)}, {D, D}},
      {"the wheel wraps round", Start::kDefaults, {R, WheelUp()}, {R, U}},
      {"the wheel passes the junction row", Start::kDefaults, Then({R, R}, Times(12, WheelDown())),
       Then({R, R}, Times(12, D))},
      {"the wheel without the receiver's items", Start::kNoNetMails, {R, R, WheelUp()}, {R, R, U}},
      {"a slot of a user list is highlighted and edited",
       Start::kDefaults,
       {D, Enter, Click(13, 50), "L", "a", Enter},
       {D, Enter, D, D, D, Enter, "L", "a", Enter}},
      {"the highlighted slot is edited too",
       Start::kDefaults,
       {D, D, Enter, Click(10, 27), "x", Enter},
       {D, D, Enter, Enter, "x", Enter}},
      {"the wheel in a user list wraps round",
       Start::kDefaults,
       {D, Enter, WheelUp(), WheelUp(), WheelDown()},
       {D, Enter, U, U, D}},
  };
  for (const MouseCase& c : cases) ExpectSameOutcome(c);
}

// In each case the key script is the mouse script with its clicks and wheel turns taken out. Keys
// left after them, such as the "x" in a field, show that the field is still open and still takes
// text.
TEST(MouseTest, ClicksAnywhereElseDoNothing) {
  // The cells tried lie directly beside the titles: columns 16 and 22 enclose the title on 17 to
  // 21. The first title, on 5 to 11, is tried at 4 and 12 after R, since with its own menu open a
  // click on the title itself would do nothing either and a miss would not show.
  const MouseCase cases[] = {
      {"beside the titles, on the shade, the borders, the help line, beyond the page",
       Start::kDefaults,
       {Click(1, 4), Click(1, 12), Click(1, 16), Click(2, 40), Click(3, 10), Click(4, 2), Click(4, 26),
        Click(10, 10), Click(11, 10), Click(23, 10), Click(25, 80), Click(200, 200), Click(1, 5)},
       {}},
      // A title's own cells open its menu, not the blanks either side of it.
      {"one cell before or after each title",
       Start::kDefaults,
       {Click(1, 16), Click(1, 22), Click(1, 27), Click(1, 35), Click(1, 40), Click(1, 47), Click(1, 52),
        Click(1, 64), Click(1, 70), Click(1, 78), R, Click(1, 4), Click(1, 12)},
       {R}},
      {"below the open menu's last item", Start::kDefaults, {R, Click(11, 30), Click(12, 30)}, {R}},
      {"the open menu's own title", Start::kDefaults, {R, D, D, Click(1, 17)}, {R, D, D}},
      {"Toggles: the junction row, the colour preview, the borders",
       Start::kDefaults,
       {R, R, Click(16, 30), Click(10, 60), Click(4, 55), Click(17, 77), Click(17, 21)},
       {R, R}},
      {"Toggles: the receiver's items while no NetMails are posted",
       Start::kNoNetMails,
       {R, R, Click(17, 30), Click(18, 30)},
       {R, R}},
      {"in a field",
       Start::kDefaults,
       {R, R, R, Enter, Click(4, 60), Click(1, 17), WheelDown(), "x"},
       {R, R, R, Enter, "x"}},
      {"in a user list: its borders, above and below it, the titles",
       Start::kDefaults,
       {D, Enter, Click(10, 26), Click(10, 75), Click(9, 40), Click(20, 40), Click(1, 17), Click(4, 10)},
       {D, Enter}},
      {"in a user list's field",
       Start::kDefaults,
       {D, Enter, Enter, Click(12, 50), WheelDown(), "x"},
       {D, Enter, Enter, "x"}},
      {"the question for a new file", Start::kNoFile, {Click(13, 9), Click(13, 33), WheelDown()}, {}},
      {"the notice of another twconfig on the file",
       Start::kOpenElsewhere,
       {Click(13, 50), Click(12, 9), WheelUp()},
       {}},
  };
  for (const MouseCase& c : cases) ExpectSameOutcome(c);
}

// The box of settings changed on both sides takes no mouse: the wheel does
// not move its highlight, a click chooses nothing.
TEST(MouseTest, TheBoxOfConflictsTakesNoMouse) {
  const std::vector<LineConflict> conflicts = {{2, "Ours", "Theirs"}, {3, "Mine", "Yours"}};
  const auto choose = [&](const Script& keys) {
    // Each call builds its own machine and program, so nothing chosen in the first run carries
    // over to the second.
    HeadlessMachine machine;
    Program program(machine.machine());
    LoadDefaults(program);
    // The keys must be queued before the box opens, because ChooseInConflicts returns only once it
    // has read its answer.
    for (const Event& k : keys) machine.Type(k);
    std::optional<ConfigTable> chosen = ChooseInConflicts(program.io, conflicts, program.config);
    // The pair holds copies, which is needed because the machine ends with the lambda.
    return std::pair(chosen, machine.screen().page());
  };
  // Had the wheel moved the highlight to entry 3, R would have chosen there, and entry 2 would not
  // come out as "Theirs".
  const auto [with_mouse, mouse_page] = choose({WheelDown(), Click(9, 60), Click(8, 40), R, Enter});
  const auto [with_keys, keys_page] = choose({R, Enter});
  // Both results are dereferenced below, so the test has to stop here if either run chose nothing.
  ASSERT_TRUE(with_mouse && with_keys);
  // Ties the comparison to a known value; two runs that both ignored R would otherwise agree with
  // each other.
  EXPECT_EQ((*with_mouse)[2], "Theirs");
  EXPECT_EQ(*with_mouse, *with_keys);
  EXPECT_EQ(FirstDifference(mouse_page, keys_page), "");
}

}  // namespace
}  // namespace tw::test
