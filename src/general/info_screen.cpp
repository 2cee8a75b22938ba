#include "general/info_screen.h"

#include <cmath>
#include <string>

#include "frame/background.h"
#include "frame/box_drawing.h"

namespace tw {

namespace {

constexpr int kTopRow = 13, kBottomRow = 20;
constexpr int kLeftBorder = 6, kRightBorder = 63;
constexpr int kWidth = kRightBorder - kLeftBorder + 1;
constexpr int kTitleColour = 11, kAccentColour = 9;

// The four credit and contact lines on rows 16-19.
struct InfoLine {
  int row, column, colour;
  const char* text;
};
constexpr InfoLine kInfoCredits[] = {
    {16, 14, 15, "Configuration utility for the TWiNTALK chat door"},
    {17, 9, 8, "Free software for SysOps, from the TWT Dev Team."},
    {18, 9, 8, "Edits TWINTALK.CFG; nothing is saved until you leave."},
    {19, 9, 7, "Questions and fixes: see README.md of the project."},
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

void InfoScreen(Program& program) {
  Console& console = program.console;
  Clock& clock = program.machine.clock;

  console.PrintAt(kTopRow, kLeftBorder, box::kFrameColour, 0, box::TopRow(kWidth));
  PauseOneStep(clock);
  for (int row = kTopRow + 1; row < kBottomRow; ++row) {
    console.PrintAt(row, kLeftBorder, box::kFrameColour, 0, box::SideRow(kWidth));
    PauseOneStep(clock);
  }
  console.PrintAt(kBottomRow, kLeftBorder, box::kFrameColour, 0, box::BottomRow(kWidth));
  console.PrintAt(kBottomRow + 1, kLeftBorder + 2, box::kFrameColour, 0, box::ShadowRow(kWidth));

  console.PrintAt(14, 16, kTitleColour, 0, "TW");
  console.PrintAt(14, 18, kAccentColour, 0, "i");
  console.PrintAt(14, 19, kTitleColour, 0, "NTALK v1.0");
  console.PrintAt(14, 29, kAccentColour, 0, "  Configuration Utility");
  for (const InfoLine& line : kInfoCredits) console.PrintAt(line.row, line.column, line.colour, 0, line.text);

  program.machine.keyboard.GetKey();
  RedrawBackground(console);
}

}  // namespace tw
