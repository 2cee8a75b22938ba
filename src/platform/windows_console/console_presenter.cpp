/*
 * Shows the page on the program's own screen buffer through Windows console calls. WritePage first
 * brings the colour table up to date, then asks the shadow what differs from the last page shown
 * and writes just those spans and cursor changes. ClearWindow and WriteNotice draw straight to the
 * buffer without telling the shadow, so ForgetShown has to come before the next page if that page
 * is to be written whole. The buffer handle is fetched from the SysOpConsole for each call,
 * because Restore closes it and sets it to null.
 */
#include "platform/windows_console/console_presenter.h"

#include <windows.h>

#include <string>
#include <vector>

namespace tw::windows {

namespace {

HANDLE AsHandle(void* handle) { return static_cast<HANDLE>(handle); }

std::optional<CONSOLE_SCREEN_BUFFER_INFO> BufferInfo(void* buffer) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(AsHandle(buffer), &info)) return std::nullopt;
  return info;
}

// The edges of a SMALL_RECT are inclusive, hence the + 1: Top 0 and Bottom 24 make 25 rows.
WindowSize SizeOf(const SMALL_RECT& window) {
  return WindowSize{window.Bottom - window.Top + 1, window.Right - window.Left + 1};
}

// The page counts from 1 and the console from 0: row 3, columns 5 to 9 become Top and Bottom 2,
// Left 4, Right 8.
SMALL_RECT SpanRect(const RowSpan& span) {
  const auto row = static_cast<SHORT>(span.row - 1);
  return SMALL_RECT{static_cast<SHORT>(span.first_column - 1), row, static_cast<SHORT>(span.last_column - 1),
                    row};
}

}  // namespace

// The console must be set up already, as its colour table is read here. Starting from the SysOp's
// table means an unchanged palette causes no table write.
ConsolePresenter::ConsolePresenter(const Screen& screen, const Palette& palette, SysOpConsole& console,
                                   ConsoleColours colours)
    : PagePresenter(WindowSize{}),
      screen_(screen),
      palette_(palette),
      console_(console),
      shadow_(colours),
      shown_colours_(console.colours()) {}

// Only compares and stores nothing; a buffer that cannot be read counts as unchanged.
bool ConsolePresenter::WindowSizeChanged() const {
  const std::optional<CONSOLE_SCREEN_BUFFER_INFO> info = BufferInfo(console_.buffer());
  if (!info) return false;
  const WindowSize now = SizeOf(info->srWindow);
  return now.rows != window().rows || now.columns != window().columns;
}

std::optional<WindowSize> ConsolePresenter::MeasureWindow() {
  const std::optional<CONSOLE_SCREEN_BUFFER_INFO> info = BufferInfo(console_.buffer());
  if (!info) return std::nullopt;
  return SizeOf(info->srWindow);
}

void ConsolePresenter::ClearWindow() {
  // All of the buffer, in the SysOp's colours.
  const CONSOLE_SCREEN_BUFFER_INFO info =
      BufferInfo(console_.buffer()).value_or(CONSOLE_SCREEN_BUFFER_INFO{});
  // The fills run on from row to row, so one count covers the buffer: 80 x 25 is 2000 cells. After
  // a failed query the size is zero and nothing is filled.
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  DWORD written = 0;
  FillConsoleOutputCharacterW(AsHandle(console_.buffer()), L' ', cells, COORD{0, 0}, &written);
  FillConsoleOutputAttribute(AsHandle(console_.buffer()), console_.attributes(), cells, COORD{0, 0},
                             &written);
}

void ConsolePresenter::WriteNotice(const PlacedSizeNotice& notice, bool) {
  const CONSOLE_SCREEN_BUFFER_INFO info =
      BufferInfo(console_.buffer()).value_or(CONSOLE_SCREEN_BUFFER_INFO{});
  // Notice positions count from the window's corner, which may lie inside the buffer: with Top 5,
  // row 2 is buffer row 7.
  const auto in_window = [&info](int row, int column) {
    return COORD{static_cast<SHORT>(info.srWindow.Left + column),
                 static_cast<SHORT>(info.srWindow.Top + row)};
  };
  DWORD written = 0;
  for (const PlacedNoticeLine& line : notice.lines) {
    const std::wstring text(line.text.begin(), line.text.end());  // the notice's words are ASCII
    WriteConsoleOutputCharacterW(AsHandle(console_.buffer()), text.data(), static_cast<DWORD>(text.size()),
                                 in_window(line.row, line.column), &written);
  }
  ShowCursor(false);
  SetConsoleCursorPosition(AsHandle(console_.buffer()), in_window(notice.cursor_row, notice.cursor_column));
}

void ConsolePresenter::WritePage(bool) {
  // The generation spares building the table for each page; comparing tables then skips palette
  // changes that leave the colours equal.
  if (palette_.generation() != palette_generation_) {
    palette_generation_ = palette_.generation();
    const ColourTable colours = ColourTableOf(palette_, console_.colours());
    if (colours != shown_colours_) WriteColourTable(colours);
  }
  const ConsoleFrame frame = shadow_.Take(screen_);
  std::vector<CHAR_INFO> cells;
  for (const RowSpan& span : frame.spans) {
    cells.resize(span.cells.size());
    for (std::size_t i = 0; i < span.cells.size(); ++i) {
      cells[i].Char.UnicodeChar = static_cast<WCHAR>(span.cells[i].character);
      cells[i].Attributes = span.cells[i].attribute;
    }
    SMALL_RECT rect = SpanRect(span);
    WriteConsoleOutputW(AsHandle(console_.buffer()), cells.data(), COORD{static_cast<SHORT>(cells.size()), 1},
                        COORD{0, 0}, &rect);
  }
  if (frame.cursor_moved) {
    SetConsoleCursorPosition(AsHandle(console_.buffer()), COORD{static_cast<SHORT>(frame.cursor.column - 1),
                                                                static_cast<SHORT>(frame.cursor.row - 1)});
  }
  if (frame.visibility_changed) ShowCursor(frame.cursor.visible);
}

void ConsolePresenter::ShowCursor(bool visible) {
  // The SysOp's own cursor size, shown or hidden.
  const CONSOLE_CURSOR_INFO cursor{console_.cursor_size(), visible ? TRUE : FALSE};
  SetConsoleCursorInfo(AsHandle(console_.buffer()), &cursor);
}

void ConsolePresenter::WriteColourTable(const ColourTable& table) {
  CONSOLE_SCREEN_BUFFER_INFOEX info{};
  info.cbSize = sizeof info;
  // The set call takes the whole structure, so it is filled with the current state first and only
  // the colours are replaced.
  if (!GetConsoleScreenBufferInfoEx(AsHandle(console_.buffer()), &info)) return;
  for (int i = 0; i < 16; ++i) info.ColorTable[i] = table[i];
  // Set back as read, the window would shrink by a row and a column: the
  // call takes the window's corner as lying outside it.
  ++info.srWindow.Right;
  ++info.srWindow.Bottom;
  // Recorded only on success; the flag makes Restore put the SysOp's table back.
  if (SetConsoleScreenBufferInfoEx(AsHandle(console_.buffer()), &info)) {
    shown_colours_ = table;
    console_.ColourTableChanged();
  }
}

}  // namespace tw::windows
