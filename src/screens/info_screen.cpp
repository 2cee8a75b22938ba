#include "screens/info_screen.h"

#include <cmath>
#include <string>
#include <string_view>

#include "ui/box_drawing.h"
#include "ui/colours.h"

namespace tw {

namespace {

constexpr int kTopRow = 13, kBottomRow = 20;
constexpr int kLeftBorder = 6, kRightBorder = 63;
constexpr int kWidth = kRightBorder - kLeftBorder + 1;
constexpr Colours kTitleColours{kLightCyan, kBlack}, kAccent{kLightBlue, kBlack};

// "TWiNTALK v1.0  Configuration Utility" on row 14, its "i" and the rest in
// light blue.
struct TitlePiece {
  Colours colours;
  const char* text;
};
constexpr int kTitleRow = 14, kTitleColumn = 16;
constexpr TitlePiece kTitle[] = {
    {kTitleColours, "TW"},
    {kAccent, "i"},
    {kTitleColours, "NTALK v1.0"},
    {kAccent, "  Configuration Utility"},
};

// The four credit and contact lines on rows 16-19.
struct InfoLine {
  int row, column, colour;
  const char* text;
};
constexpr InfoLine kInfoCredits[] = {
    {16, 14, kWhite, "Configuration utility for the TWiNTALK chat door"},
    {17, 9, kDarkGrey, "Free software for SysOps, from the TWT Dev Team."},
    {18, 9, kDarkGrey, "Edits TWINTALK.CFG; nothing is saved until you leave."},
    {19, 9, kGrey, "Questions and fixes: see README.md of the project."},
};

// The pause after each line lasts until the next step of the PC's 18.2 Hz
// time of day, so the box rolls down visibly (about a third of a second in
// all) rather than in a few milliseconds no terminal would show.
void PauseOneStep(Clock& clock) {
  const double now = clock.Now();
  const double next_step = (std::floor(now / kTimerTick + 1e-6) + 1.0) * kTimerTick;
  clock.Wait(next_step - now);
}

}  // namespace

std::vector<std::string> InfoLines() {
  std::string title;
  for (const TitlePiece& piece : kTitle) title += piece.text;
  std::vector<std::string> lines{title};
  int row = kTitleRow;
  for (const InfoLine& line : kInfoCredits) {
    for (++row; row < line.row; ++row) lines.emplace_back();
    lines.emplace_back(line.text);
  }
  return lines;
}

Outcome InfoScreen(ScreenIo& io) {
  DosConsole& console = io.console;
  Clock& clock = io.clock;

  PrintAt(console, kTopRow, kLeftBorder, role::kFrame, box::TopRow(kWidth));
  PauseOneStep(clock);
  for (int row = kTopRow + 1; row < kBottomRow; ++row) {
    PrintAt(console, row, kLeftBorder, role::kFrame, box::SideRow(kWidth));
    PauseOneStep(clock);
  }
  PrintAt(console, kBottomRow, kLeftBorder, role::kFrame, box::BottomRow(kWidth));
  PrintAt(console, kBottomRow + 1, kLeftBorder + 2, role::kFrame, box::ShadowRow(kWidth));

  int column = kTitleColumn;
  for (const TitlePiece& piece : kTitle) {
    PrintAt(console, kTitleRow, column, piece.colours, piece.text);
    column += static_cast<int>(std::string_view(piece.text).size());
  }
  for (const InfoLine& line : kInfoCredits)
    console.PrintAt(line.row, line.column, line.colour, kBlack, line.text);
  // The focus on the title, from where a screen reader reads the box.
  console.screen().SetFocus(kTitleRow, kTitleColumn);

  io.keyboard.GetKey();
  return Outcome::RedrawScreen();
}

}  // namespace tw
