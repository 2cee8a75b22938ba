// Where the terminal's cursor stands while the program waits for the SysOp:
// on what has focus, on every screen, for screen readers and braille
// displays. Hidden, except in a field, where it shows the insertion point.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/main_loop.h"
#include "app/startup.h"
#include "support/config_dir.h"
#include "support/faulty_file_system.h"
#include "support/headless_machine.h"
#include "support/key_scripts.h"

namespace tw::test {
namespace {

enum class Start {
  kDefaults,
  kNoFile,
  kUnreadable,     // a directory stands where the file should be
  kOpenElsewhere,  // another twconfig (process 4242) has it open
};

// What another program does to the file between loading and the keys.
using Meanwhile = std::function<void(const ConfigDir&, FaultyFileSystem&)>;

struct FocusCase {
  const char* name;
  Start start;
  std::vector<std::string> keys;
  int row, column;  // where the cursor stands once the keys are taken
  // What stands from the cursor on, or (for a question or a field) right before it.
  std::string at;
  std::string before;
  bool visible = false;
  Meanwhile meanwhile = nullptr;
  friend std::ostream& operator<<(std::ostream& out, const FocusCase& c) { return out << c.name; }
};

const std::string& U = key::kUp;
const std::string& D = key::kDown;
const std::string& L = key::kLeft;
const std::string& R = key::kRight;
const std::string& Enter = key::kEnter;
const std::string& Esc = key::kEsc;

// Paging's first two items (the SysOp's and the first co-SysOp's names) retyped.
std::vector<std::string> RenameSysOps() {
  return Then(Then({R, R, R, Enter}, Then(Times(40, key::kBackspace), {"S", "a", "m", Enter, D, Enter})),
              Then(Times(40, key::kBackspace), {"C", "o", Enter, L, L, L}));
}

// Another save gave both names other values meanwhile: two conflicts.
void OtherNames(const ConfigDir& dir, FaultyFileSystem&) {
  std::vector<std::string> lines = DefaultLines();
  lines[1] = "Other Sam";
  lines[2] = "Other Co";
  dir.WriteConfig(JoinLines(lines));
}

std::vector<FocusCase> Cases() {
  const std::vector<std::string> save_and_exit = {D, D, D, D, Enter};
  return {
      {"GeneralMenuOnItem1", Start::kDefaults, {}, 4, 5, "Program-Information", ""},
      {"QuietUserEditorHighlighted", Start::kDefaults, {D}, 5, 5, "Quiet-User-Editor", ""},
      {"UpWrapsToExit", Start::kDefaults, {U}, 9, 5, "Exit w/o Save", ""},
      {"PathsMenuOpened", Start::kDefaults, {R}, 4, 9, "Door.Sys", ""},
      {"TogglesBelowTheJunction", Start::kDefaults, Then({R, R}, Times(12, D)), 17, 24, "Name of Receiver",
       ""},
      {"SoundSetupFromTheLeft", Start::kDefaults, {L, L, U}, 16, 35, "Title of Page-Song 9", ""},
      {"AFieldAtItsInsertionPoint", Start::kDefaults, {R, R, R, Enter}, 4, 65, "", "Night Owl", true},
      {"AFieldAfterATypedCharacter", Start::kDefaults, {R, R, R, Enter, "!"}, 4, 66, "", "Night Owl!", true},
      {"AFieldAfterBackspace",
       Start::kDefaults,
       {R, R, R, Enter, key::kBackspace},
       4,
       64,
       "",
       "Night Ow",
       true},
      {"BackOnTheItemOnceTheFieldCloses", Start::kDefaults, {R, R, R, Enter, Esc}, 4, 29, "SysOp's Name", ""},
      {"OnTheItemAfterASwitch", Start::kDefaults, {R, R, Enter}, 4, 24, "Name-Type", ""},
      {"UserListOnItsFirstSlot", Start::kDefaults, {D, Enter}, 10, 29, "Quite User #1 ", ""},
      {"UserListOnTheSlotMovedTo", Start::kDefaults, {D, Enter, U}, 19, 29, "Quite User #10", ""},
      {"UserListSlotField", Start::kDefaults, {D, D, Enter, D, Enter}, 11, 46, "", "[", true},
      {"UserListAfterTheField", Start::kDefaults, {D, D, Enter, D, Enter, Esc}, 11, 29, "Black User #2 ", ""},
      {"MenuAgainAfterTheUserList", Start::kDefaults, {D, Enter, Esc}, 4, 5, "Program-Information", ""},
      {"InformationScreen", Start::kDefaults, {Enter}, 14, 16, "TWiNTALK v1.0", ""},
      {"PasswordBox", Start::kDefaults, {D, D, D, Enter}, 5, 41, "SysOp-Pwd:", ""},
      {"PasswordField", Start::kDefaults, {D, D, D, Enter, Enter}, 5, 56, "", "KVEX", true},
      {"BackOnTheItemAfterThePasswordBox",
       Start::kDefaults,
       {D, D, D, Enter, Esc},
       7,
       5,
       "SysOp-Key-Password",
       ""},
      {"LeavingAsksToSave", Start::kDefaults, {R, R, Enter, Esc}, 23, 21, "", "Save Changes ? (y/n)"},
      {"NewFileDialog", Start::kNoFile, {}, 13, 33, "", "Create a new one ? (y/n)"},
      {"UnreadableFileDialog", Start::kUnreadable, {}, 13, 33, "", "Create a new one ? (y/n)"},
      {"OpenElsewhereNotice", Start::kOpenElsewhere, {}, 13, 57, "", "Go on ? (y/n)"},
      {"ConflictBoxOnItsFirstRow", Start::kDefaults, Then(RenameSysOps(), save_and_exit), 8, 6,
       "SysOp's Name", "", false, OtherNames},
      {"ConflictBoxOnTheRowMovedTo", Start::kDefaults, Then(RenameSysOps(), Then(save_and_exit, {D})), 9, 6,
       "1. CoSysOp's Name", "", false, OtherNames},
      {"OverwriteQuestion", Start::kDefaults, Then({R, R, Enter, L, L}, save_and_exit), 23, 75, "",
       "Overwrite it ? (y/n)", false,
       [](const ConfigDir& dir, FaultyFileSystem&) { dir.WriteConfig("cut short\r\n"); }},
      {"FailedSave", Start::kDefaults, save_and_exit, 23, 48, "", " - press a key", false,
       [](const ConfigDir&, FaultyFileSystem& files) {
         files.Inject({"flush", 1, EIO, false});
       }},
  };
}

class FocusTest : public testing::TestWithParam<FocusCase> {};

TEST_P(FocusTest, TheCursorStandsOnWhatHasFocus) {
  const FocusCase& c = GetParam();
  ConfigDir dir;
  if (c.start == Start::kDefaults || c.start == Start::kOpenElsewhere)
    dir.WriteConfig(JoinLines(DefaultLines()));
  if (c.start == Start::kUnreadable) std::filesystem::create_directory(dir.config_path());
  if (c.start == Start::kOpenElsewhere) std::ofstream(dir.path() + "/.TWINTALK.CFG.twconfig-open-4242") << "";
  FaultyFileSystem files;
  HeadlessMachine machine(dir.executable(), files);
  machine.machine().processes = {77, [](int id) { return id == 4242; }, nullptr};
  for (const std::string& k : c.keys) machine.Type(k);
  Program program(machine.machine());
  try {
    StartUp(program);
    if (c.meanwhile) c.meanwhile(dir, files);
    MainLoop(program);
  } catch (const ScriptEnded&) {}

  // The last frame is the one the SysOp looks at while the program waits.
  ASSERT_FALSE(machine.frames().empty());
  const Frame& frame = machine.frames().back();
  const Screen screen = ScreenOf(frame);
  EXPECT_EQ(frame.cursor_row, c.row);
  EXPECT_EQ(frame.cursor_column, c.column);
  EXPECT_EQ(frame.cursor_visible, c.visible);
  const int length = static_cast<int>(c.at.size() + c.before.size());
  EXPECT_EQ(TextAt(screen, c.row, c.column - static_cast<int>(c.before.size()), length), c.before + c.at)
      << "row " << c.row << ": " << TextAt(screen, c.row, 1, 80);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, FocusTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<FocusCase>& info) {
                           return std::string(info.param.name);
                         });

// The warning of a missing directory stands once the field is closed: the
// focus is back on the item meanwhile.
TEST(FocusWhileWarning, IsOnTheItemWhoseDirectoryIsMissing) {
  ConfigDir dir;
  dir.WriteConfig(JoinLines(DefaultLines()));
  HeadlessMachine machine(dir.executable());
  const std::vector<std::string> keys =
      Then(Then({R, D, D, D, D, D, Enter}, Times(60, key::kBackspace)), {"Q", ":", "\\", "X", Enter});
  for (const std::string& k : keys) machine.Type(k);
  Program program(machine.machine());
  try {
    StartUp(program);
    MainLoop(program);
  } catch (const ScriptEnded&) {}
  int shown = 0;
  for (const Frame& frame : machine.frames()) {
    if (TextAt(ScreenOf(frame), 23, 1, 25) != "Directory does NOT exist!") continue;
    ++shown;
    EXPECT_EQ(frame.cursor_row, 9);
    EXPECT_EQ(frame.cursor_column, 9);
    EXPECT_FALSE(frame.cursor_visible);
  }
  EXPECT_EQ(shown, 1);
}

// While the new file is written, the focus stays on the box's bar.
TEST(FocusWhileWriting, StaysOnTheBarOfTheNewFileBox) {
  ConfigDir dir;
  HeadlessMachine machine(dir.executable());
  machine.Type("y");
  Program program(machine.machine());
  try {
    StartUp(program);
  } catch (const ScriptEnded&) {}
  int shown = 0;
  for (const Frame& frame : machine.frames()) {
    if (TextAt(ScreenOf(frame), 11, 8, 8) != "working:") continue;
    ++shown;
    EXPECT_EQ(frame.cursor_row, 11);
    EXPECT_EQ(frame.cursor_column, 8);
  }
  EXPECT_GT(shown, 30);
}

}  // namespace
}  // namespace tw::test
