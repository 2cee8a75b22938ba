/*
 * Turns text into cells on the screen's page, one byte at a time. Write obeys the control codes
 * and draws other bytes in the current attribute; line feeds, wrapping and WriteLine all go
 * through NewLine, which alone scrolls. The position lives in the screen and the colour here, so
 * both carry over between calls.
 */
#include "platform/dos_console.h"

#include <algorithm>

namespace tw {

// Keeps the column, so a lone line feed goes straight down.
void DosConsole::NewLine() {
  int row = screen_.cursor_row();
  if (row < kRows) {
    screen_.SetCursor(row + 1, screen_.cursor_column());
    return;
  }
  // The bottom row scrolls the page up and opens a blank row in the current colours.
  Page& page = screen_.page();
  // Row 2 starts at byte 160 (80 cells of 2 bytes); copying forwards suits this overlap, as the
  // destination comes first.
  std::copy(page.begin() + kColumns * 2, page.end(), page.begin());
  for (int column = 1; column <= kColumns; ++column) {
    screen_.Put(kRows, column, Cell{' ', attribute_});
  }
}

void DosConsole::Write(std::string_view text) {
  for (char c : text) {
    const auto code = static_cast<std::uint8_t>(c);
    switch (code) {
      case 7: speaker_.Bell(); break;
      case 8:
        if (screen_.cursor_column() > 1) {
          screen_.SetCursor(screen_.cursor_row(), screen_.cursor_column() - 1);
        }
        break;
      case 10: NewLine(); break;
      case 13: screen_.SetCursor(screen_.cursor_row(), 1); break;
      default: {
        const int column = screen_.cursor_column();
        screen_.Put(screen_.cursor_row(), column, Cell{code, attribute_});
        if (column < kColumns) {
          screen_.SetCursor(screen_.cursor_row(), column + 1);
        } else {
          // Wraps at once, so a glyph drawn at row 25, column 80 scrolls the page.
          screen_.SetCursor(screen_.cursor_row(), 1);
          NewLine();
        }
      }
    }
  }
}

void DosConsole::WriteLine(std::string_view text) {
  Write(text);
  screen_.SetCursor(screen_.cursor_row(), 1);
  NewLine();
}

void DosConsole::PrintAt(int row, int column, int foreground, int background, std::string_view text) {
  GoTo(row, column);
  SetColours(foreground, background);
  Write(text);
}

void DosConsole::ClearScreen() {
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      screen_.Put(row, column, Cell{' ', attribute_});
    }
  }
  screen_.SetCursor(1, 1);
}

}  // namespace tw
