#include "screens/new_config.h"

#include <ctime>
#include <string>
#include <string_view>

#include "config/config_reader.h"
#include "config/defaults.h"
#include "config/put_aside.h"
#include "platform/cp437.h"
#include "platform/paths.h"
#include "platform/posix_names.h"
#include "ui/background.h"
#include "ui/box_drawing.h"
#include "ui/colours.h"
#include "ui/message_row.h"
#include "ui/modal.h"

namespace tw {

namespace {

constexpr int kBoxLeft = 6, kBoxRight = 74, kBoxTop = 9;
// A box over columns 6-74 from row 9 down to `bottom` with its shadow, its
// title in brackets in the top border.
void DrawTitledBox(DosConsole& console, std::string_view title, int bottom) {
  box::DrawTitled(console, kBoxLeft, kBoxRight, kBoxTop, bottom, title);
}

// The texts keep two blank columns from the right border, as from the left one.
constexpr int kTextColumn = 9, kLastTextColumn = kBoxRight - 3;
constexpr int kTextRoom = kLastTextColumn - kTextColumn + 1;

// A path as the dialog names it, cut at the front to stay inside the box: the
// end of a long path says most about where the program looked.
std::string PathForDialog(const std::string& path, int room) {
  std::string shown = cp437::FromUtf8(path);
  if (static_cast<int>(shown.size()) > room) {
    shown = "..." + shown.substr(shown.size() - static_cast<std::size_t>(room - 3));
  }
  return shown;
}

void DrawQuestion(ScreenIo& io, const NewConfigPlace& place, const NewConfigCase& found) {
  DosConsole& console = io.console;
  DrawTitledBox(console, " Error", 15);
  if (found.probe.state != ConfigProbe::State::kUnreadable) {
    // The root directory has no name of its own once its separator is gone.
    const std::string_view not_found = "No Config-File found in ";
    const int room = kTextRoom - static_cast<int>(not_found.size());
    const std::string& directory = place.directory.empty() ? "/" : place.directory;
    console.PrintAt(11, kTextColumn, kLightRed, kBlack,
                    std::string(not_found) + PathForDialog(directory, room));
  } else {
    // The reason whole where it fits beside some of the path, which gives way first.
    constexpr int kLeastOfPath = 16;
    std::string why = " cannot be read: " + cp437::FromUtf8(found.probe.reason);
    if (static_cast<int>(why.size()) > kTextRoom - kLeastOfPath) why.resize(kTextRoom - kLeastOfPath);
    console.PrintAt(11, kTextColumn, kLightRed, kBlack,
                    PathForDialog(place.path, kTextRoom - static_cast<int>(why.size())) + why);
    const std::string_view kept = "y keeps it as ";
    const std::string name = FileNameOf(found.backup_path);
    PrintAt(console, 12, kTextColumn, role::kPlain,
            std::string(kept) + PathForDialog(name, kTextRoom - static_cast<int>(kept.size())));
  }
  const std::string_view question = "Create a new one ? (y/n)";
  PrintAt(console, 13, kTextColumn, role::kValue, question);
  FocusAfterQuestion(console.screen(), 13, kTextColumn, question);
}

constexpr int kBarRow = 11, kBarLabelColumn = 8, kBarCells = 30;
constexpr int BarCellColumn(int cell) { return 21 + cell; }

void DrawEmptyBar(DosConsole& console) {
  PrintAt(console, kBarRow, kBarLabelColumn, role::kLabel, "working: ");
  PrintAt(console, kBarRow, 17, role::kFrame, "    [");
  PrintAt(console, kBarRow, BarCellColumn(1), role::kFieldFiller, box::Repeat('\xB0', kBarCells));
  PrintAt(console, kBarRow, BarCellColumn(kBarCells) + 1, role::kFrame, "]");
  SetColours(console, role::kPlain);
}

void FillBarCell(DosConsole& console, int cell) {
  PrintAt(console, kBarRow, BarCellColumn(cell), role::kPlain, "\xB1");
}

}  // namespace

NewConfigCase LookAtConfigPlace(const NewConfigPlace& place, const std::tm& now) {
  NewConfigCase found{ProbeConfig(place.path, place.files), {}};
  if (found.probe.state == ConfigProbe::State::kUnreadable) {
    found.backup_path = PutAsidePath(place.path, now, place.files);
  }
  return found;
}

std::optional<FileError> WriteDefaultsInPlace(const NewConfigPlace& place,
                                              const std::optional<std::string>& backup_path) {
  // A file that cannot be read is put aside first; a new file never replaces
  // what came to stand at the name meanwhile, nor goes where a link leads.
  return backup_path ? PutAsideForDefaults(place.path, *backup_path, place.files)
                     : WriteDefaultConfigFile(place.path, false, place.files);
}

NewConfigAnswer NoConfigDialog(ScreenIo& io, const NewConfigPlace& place) {
  DosConsole& console = io.console;
  for (;;) {
    const NewConfigCase found = LookAtConfigPlace(place, io.clock.LocalTime());
    DrawQuestion(io, place, found);
    // A key typed before the question stood on the screen is no answer.
    io.keyboard.Flush();
    if (!AwaitYes(io.keyboard)) {
      console.PrintAt(13, 35, kYellow, kBlack, "No Config-File ... ABORTING!");
      io.clock.Wait(1.0);
      return NewConfigAnswer::kDeclined;
    }
    PrintAt(console, 13, 35, role::kPlain, "New Configuration-File ... ");
    io.clock.Wait(0.5);
    std::optional<std::string> backup;
    if (found.probe.state == ConfigProbe::State::kUnreadable) backup = found.backup_path;
    const std::optional<FileError> failure = WriteDefaultConfig(io, place, backup);
    if (!failure) return NewConfigAnswer::kWritten;
    // Why the new file is missing, on the message line above the question asked again.
    ShowFailedWrite(console, *failure, place.path, place.files);
  }
}

std::optional<FileError> WriteDefaultConfig(ScreenIo& io, const NewConfigPlace& place,
                                            const std::optional<std::string>& backup_path) {
  DosConsole& console = io.console;
  Clock& clock = io.clock;
  RedrawBackground(console);
  clock.Wait(0.5);
  DrawTitledBox(console, " Creating a new TWINTALK.CFG", 13);

  // Three runs of the bar while the SysOp reads the box: slow, at once, quick.
  DrawEmptyBar(console);
  console.screen().SetFocus(kBarRow, kBarLabelColumn);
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

  if (const std::optional<FileError> failure = WriteDefaultsInPlace(place, backup_path)) return failure;
  RedrawBackground(console);
  return std::nullopt;
}

}  // namespace tw
