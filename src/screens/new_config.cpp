#include "screens/new_config.h"

#include <string>
#include <string_view>

#include "config/defaults.h"
#include "config/setting_text.h"
#include "platform/cp437.h"
#include "ui/background.h"
#include "ui/box_drawing.h"
#include "ui/colours.h"
#include "ui/message_row.h"

namespace tw {

namespace {

constexpr int kBoxLeft = 6, kBoxRight = 74, kBoxTop = 9;
constexpr Colours kBracket{kLightBlue, kBlack}, kTitle{kWhite, kBlack};

// A box over columns 6-74 from row 9 down to `bottom` with its shadow, its
// title in brackets in the top border.
void DrawTitledBox(Console& console, std::string_view title, int bottom) {
  box::Draw(console, kBoxLeft, kBoxRight, kBoxTop, bottom);
  PrintAt(console, kBoxTop, kBoxLeft + 2, kBracket, "[");
  PrintAt(console, kBoxTop, kBoxLeft + 3, kTitle, title);
  PrintAt(console, kBoxTop, kBoxLeft + 3 + static_cast<int>(title.size()), kBracket, " ]");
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

void DrawQuestion(ScreenIo& io, const std::string& directory) {
  Console& console = io.console;
  DrawTitledBox(console, " Error", 15);
  const std::string_view not_found = "No Config-File found in ";
  constexpr int kTextColumn = 9, kLastInnerColumn = kBoxRight - 1;
  const int room = kLastInnerColumn - kTextColumn + 1 - static_cast<int>(not_found.size());
  console.PrintAt(11, kTextColumn, kLightRed, kBlack,
                  std::string(not_found) + DirectoryForDialog(directory, room));
  PrintAt(console, 13, kTextColumn, role::kValue, "Create a new one ? (y/n)");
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
  PrintAt(console, kBarRow, 8, role::kLabel, "working: ");
  PrintAt(console, kBarRow, 17, role::kFrame, "    [");
  PrintAt(console, kBarRow, BarCellColumn(1), role::kFieldFiller, box::Repeat('\xB0', kBarCells));
  PrintAt(console, kBarRow, BarCellColumn(kBarCells) + 1, role::kFrame, "]");
  SetColours(console, role::kPlain);
}

void FillBarCell(Console& console, int cell) {
  PrintAt(console, kBarRow, BarCellColumn(cell), role::kPlain, "\xB1");
}

}  // namespace

NewConfigAnswer NoConfigDialog(ScreenIo& io, const NewConfigPlace& place) {
  Console& console = io.console;
  for (;;) {
    DrawQuestion(io, place.directory);
    if (AwaitYesOrNo(io.keyboard) == "N") {
      console.PrintAt(13, 35, kYellow, kBlack, "No Config-File ... ABORTING!");
      io.clock.Wait(1.0);
      return NewConfigAnswer::kDeclined;
    }
    PrintAt(console, 13, 35, role::kPlain, "New Configuration-File ... ");
    io.clock.Wait(0.5);
    const std::optional<FileError> failure = WriteDefaultConfig(io, place);
    if (!failure) return NewConfigAnswer::kWritten;
    // Why the new file is missing, on the message line above the question asked again.
    ShowFailedWrite(console, *failure, place.path, place.files);
  }
}

std::optional<FileError> WriteDefaultConfig(ScreenIo& io, const NewConfigPlace& place) {
  Console& console = io.console;
  Clock& clock = io.clock;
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
  if (auto error = WriteDefaultConfigFile(place.path, /*replace=*/true, place.files)) return error;
  RedrawBackground(console);
  return std::nullopt;
}

}  // namespace tw
