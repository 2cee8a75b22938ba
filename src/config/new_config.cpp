#include "config/new_config.h"

#include <string>
#include <string_view>

#include "config/defaults.h"
#include "config/failed_write_line.h"
#include "config/setting_text.h"
#include "frame/background.h"
#include "frame/box_drawing.h"
#include "frame/effects.h"
#include "platform/cp437.h"

namespace tw {

namespace {

constexpr int kBoxLeft = 6, kBoxRight = 74, kBoxTop = 9;
constexpr int kBracketColour = 9, kTitleColour = 15;

// A box over columns 6-74 from row 9 down to `bottom` with its shadow, its
// title in brackets in the top border.
void DrawTitledBox(Console& console, std::string_view title, int bottom) {
  box::Draw(console, kBoxLeft, kBoxRight, kBoxTop, bottom);
  console.PrintAt(kBoxTop, kBoxLeft + 2, kBracketColour, 0, "[");
  console.PrintAt(kBoxTop, kBoxLeft + 3, kTitleColour, 0, title);
  console.PrintAt(kBoxTop, kBoxLeft + 3 + static_cast<int>(title.size()), kBracketColour, 0, " ]");
}

// The directory as the dialog names it, cut at the front to stay inside the
// box: the end of a long path says most about where the program was looked
// for. The root directory has no name of its own once its separator is gone.
std::string DirectoryForDialog(const std::string& directory, int room) {
  std::string shown = cp437::FromUtf8(directory.empty() ? "/" : directory);
  if (static_cast<int>(shown.size()) > room) {
    shown = "..." + shown.substr(shown.size() - static_cast<std::size_t>(room - 3));
  }
  return shown;
}

void DrawQuestion(Program& program) {
  Console& console = program.console;
  DrawTitledBox(console, " Error", 15);
  const std::string_view not_found = "No Config-File found in ";
  constexpr int kTextColumn = 9, kLastInnerColumn = kBoxRight - 1;
  const int room = kLastInnerColumn - kTextColumn + 1 - static_cast<int>(not_found.size());
  console.PrintAt(11, kTextColumn, 12, 0,
                  std::string(not_found) + DirectoryForDialog(program.config_directory, room));
  console.PrintAt(13, kTextColumn, 15, 0, "Create a new one ? (y/n)");
}

// The SysOp's answer, upper case: "Y" or "N". A key typed before the
// question stood on the screen is no answer.
std::string AwaitYesOrNo(Keyboard& keyboard) {
  keyboard.Flush();
  for (;;) {
    const std::string answer = ToUpper(keyboard.GetKey());
    if (answer == "Y" || answer == "N") return answer;
  }
}

constexpr int kBarRow = 11, kBarCells = 30;
constexpr int BarCellColumn(int cell) { return 21 + cell; }

void DrawEmptyBar(Console& console) {
  console.PrintAt(kBarRow, 8, 11, 0, "working: ");
  console.PrintAt(kBarRow, 17, box::kFrameColour, 0, "    [");
  console.PrintAt(kBarRow, BarCellColumn(1), 8, 0, box::Repeat('\xB0', kBarCells));
  console.PrintAt(kBarRow, BarCellColumn(kBarCells) + 1, box::kFrameColour, 0, "]");
  console.SetColours(7, 0);
}

void FillBarCell(Console& console, int cell) { console.PrintAt(kBarRow, BarCellColumn(cell), 7, 0, "\xB1"); }

}  // namespace

void NoConfigDialog(Program& program) {
  Console& console = program.console;
  Clock& clock = program.machine.clock;
  for (;;) {
    DrawQuestion(program);
    if (AwaitYesOrNo(program.machine.keyboard) == "N") {
      console.PrintAt(13, 35, 14, 0, "No Config-File ... ABORTING!");
      clock.Wait(1.0);
      ExitProgram(program);
    }
    console.PrintAt(13, 35, 7, 0, "New Configuration-File ... ");
    clock.Wait(0.5);
    const std::optional<FileError> failure = WriteDefaultConfig(program);
    if (!failure) return;
    // Why the new file is missing, on the message line above the question asked again.
    ShowFailedWrite(console, *failure, program.ConfigPath());
  }
}

std::optional<FileError> WriteDefaultConfig(Program& program) {
  Console& console = program.console;
  Clock& clock = program.machine.clock;
  RedrawBackground(console);
  clock.Wait(0.5);
  DrawTitledBox(console, " Creating a new TWINTALK.CFG", 13);

  // Three runs of the bar while the SysOp reads the box: slow, at once, quick.
  DrawEmptyBar(console);
  for (int cell = 1; cell <= kBarCells; ++cell) {
    clock.Wait(0.1);
    FillBarCell(console, cell);
  }
  clock.Wait(0.3);
  DrawEmptyBar(console);
  for (int cell = 1; cell <= kBarCells; ++cell) FillBarCell(console, cell);
  clock.Wait(0.3);
  DrawEmptyBar(console);
  clock.Wait(0.3);
  for (int cell = 1; cell <= kBarCells; ++cell) {
    clock.Wait(0.01);
    FillBarCell(console, cell);
  }

  // Whatever stands under the name (an unreadable file, say) gives way to a
  // file that can be read back at once.
  if (auto error = WriteDefaultConfigFile(program.ConfigPath(), /*replace=*/true, program.files)) {
    return error;
  }
  RedrawBackground(console);
  program.new_config_created = true;
  return std::nullopt;
}

}  // namespace tw
