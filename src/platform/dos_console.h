// Text output on the page as a DOS console does it: a cursor, a current
// colour, control characters, wrap at column 80 and scroll at row 25.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/devices.h"
#include "platform/screen.h"

namespace tw {

class DosConsole {
 public:
  DosConsole(Screen& screen, Speaker& speaker) : screen_(screen), speaker_(speaker) {}

  Screen& screen() { return screen_; }

  void GoTo(int row, int column) { screen_.SetCursor(row, column); }
  void SetColours(int foreground, int background) {
    attribute_ = MakeAttribute(foreground, background, false);
  }
  std::uint8_t attribute() const { return attribute_; }

  // Writes at the cursor in the current colours. Bell (7), backspace (8),
  // line feed (10) and carriage return (13) act as on a console; every other
  // code is drawn as its glyph.
  void Write(std::string_view text);
  // Write, then move to column 1 of the next row.
  void WriteLine(std::string_view text = {});

  // Shorthand for "print at row r, column c in colours f on b".
  void PrintAt(int row, int column, int foreground, int background, std::string_view text);

  // Fills the page with blanks in the current colours; the cursor goes to 1,1.
  void ClearScreen();
  void Bell() { speaker_.Bell(); }
  void HideCursor() { screen_.SetCursorVisible(false); }

 private:
  void NewLine();

  Screen& screen_;
  Speaker& speaker_;
  std::uint8_t attribute_ = 0x07;
};

}  // namespace tw
