#include "config/new_config.h"

#include <cstring>
#include <string>
#include <string_view>

#include "config/defaults.h"
#include "config/setting_text.h"
#include "frame/background.h"
#include "frame/effects.h"
#include "platform/cp437.h"

namespace tw {

namespace {

constexpr int kBoxLeft = 6, kBoxWidth = 69, kBoxTop = 9;
constexpr int kBorderColour = 1, kBracketColour = 9, kTitleColour = 15;

std::string Repeat(char c, int count) { return std::string(static_cast<std::size_t>(count), c); }

// A box over columns 6-74 from row 9 down to `bottom`, its title in brackets
// in the top border, with a shadow two columns wide on the right and one row
// deep below.
void DrawTitledBox(Console& console, std::string_view title, int bottom) {
  console.PrintAt(kBoxTop, kBoxLeft, kBorderColour, 0, "\xD5\xCD");
  console.PrintAt(kBoxTop, kBoxLeft + 2, kBracketColour, 0, "[");
  console.PrintAt(kBoxTop, kBoxLeft + 3, kTitleColour, 0, title);
  const int after_title = kBoxLeft + 3 + static_cast<int>(title.size());
  console.PrintAt(kBoxTop, after_title, kBracketColour, 0, " ]");
  console.PrintAt(kBoxTop, after_title + 2, kBorderColour, 0,
                  Repeat('\xCD', kBoxLeft + kBoxWidth - 1 - (after_title + 2)) + "\xB8");
  for (int row = kBoxTop + 1; row < bottom; ++row) {
    console.PrintAt(row, kBoxLeft, kBorderColour, 0, "\xB3" + Repeat(' ', kBoxWidth - 2) + "\xB3  ");
  }
  console.PrintAt(bottom, kBoxLeft, kBorderColour, 0, "\xD4" + Repeat('\xCD', kBoxWidth - 2) + "\xBE  ");
  console.PrintAt(bottom + 1, kBoxLeft + 2, kBorderColour, 0, Repeat(' ', kBoxWidth));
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
  constexpr int kTextColumn = 9, kLastInnerColumn = kBoxLeft + kBoxWidth - 2;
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

// Why the new file is missing, on the message line above the question
// asked again.
void ReportFailedWrite(Program& program, const FileError& error) {
  const std::string path = program.ConfigPath();
  std::string message = cp437::FromUtf8(std::string(RuntimeErrorMessage(error, path)) + ": " +
                                        std::strerror(error.error_number));
  message.resize(kColumns, ' ');
  program.console.PrintAt(23, 1, 15, 1, message);
  program.console.Bell();
}

constexpr int kBarRow = 11, kBarCells = 30;
constexpr int BarCellColumn(int cell) { return 21 + cell; }

void DrawEmptyBar(Console& console) {
  console.PrintAt(kBarRow, 8, 11, 0, "working: ");
  console.PrintAt(kBarRow, 17, kBorderColour, 0, "    [");
  console.PrintAt(kBarRow, BarCellColumn(1), 8, 0, Repeat('\xB0', kBarCells));
  console.PrintAt(kBarRow, BarCellColumn(kBarCells) + 1, kBorderColour, 0, "]");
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
    ReportFailedWrite(program, *failure);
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
