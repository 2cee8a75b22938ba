/*
 * Edits one line of text in place, one key at a time. The text lives in a local string, and each
 * change redraws all of it before the cursor moves to its new end. The field's brackets and
 * fillers come from DrawEmptyField, which has to run before LineEditor.
 */
#include "editing/line_editor.h"

namespace tw {

namespace {

constexpr std::uint8_t kTextAttribute = MakeAttribute(12, 0);
constexpr std::uint8_t kFillerAttribute = MakeAttribute(8, 0);

void PlaceCursor(Screen& screen, int row, int column) {
  // A long initial text can end beyond the screen; the cursor then stays in the last column.
  screen.SetCursor(row, column > kColumns ? kColumns : column);
}

}  // namespace

void DrawGlyphs(Screen& screen, int row, int column, const std::string& text,
                std::uint8_t attribute) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    screen.Put(row, column + static_cast<int>(i), Cell{static_cast<std::uint8_t>(text[i]), attribute});
  }
}

void DrawEmptyField(Console& console, int row, int column, int cells, std::string_view guide) {
  std::string inside(static_cast<std::size_t>(cells), static_cast<char>(kFillerCharacter));
  for (std::size_t i = 0; i < guide.size() && i < inside.size(); ++i) {
    // An 11-cell field with a colon at guide index 2 and blanks before it shows two fillers, then
    // the colon.
    if (guide[i] != ' ') inside[i] = guide[i];
  }
  console.PrintAt(row, column - 1, 8, 0, "[" + inside + "]");
}

std::string LineEditor(Program& program, int max_length, int row, int column,
                       const std::string& initial) {
  Screen& screen = program.machine.screen;
  Keyboard& keyboard = program.machine.keyboard;
  program.console.SetColours(12, 0);

  // Typed control codes are stored as typed and shown as their glyphs, so
  // the field never jumps about on the screen.
  DrawGlyphs(screen, row, column, initial, kTextAttribute);
  PlaceCursor(screen, row, column + static_cast<int>(initial.size()));
  screen.SetCursorVisible(true);
  std::string text = initial;

  for (int hertz = 1500; hertz <= 3500; hertz += 200) program.machine.speaker.Tone(hertz, 0.1);
  keyboard.Flush();

  std::string result;
  for (;;) {
    const std::string k = keyboard.GetKey();
    if (k.size() != 1) continue;  // arrows, function keys and the like do nothing here
    if (k == key::kEsc) {
      result = initial;
      break;
    }
    if (k == key::kEnter) {
      result = text;
      break;
    }
    if (k == key::kBackspace) {
      if (text.empty()) continue;
      text.pop_back();
      // With column 10 and four characters left, cell 14 is freed. The redraw does not reach it,
      // so it gets its filler separately.
      const int freed = column + static_cast<int>(text.size());
      DrawGlyphs(screen, row, column, text, kTextAttribute);
      screen.Put(row, freed, Cell{kFillerCharacter, kFillerAttribute});
      program.console.SetColours(12, 0);
      PlaceCursor(screen, row, freed);
      continue;
    }
    // An initial text over the limit is kept whole: at 7 characters with a limit of 5, typing
    // works again after three Backspaces.
    if (static_cast<int>(text.size()) >= max_length) continue;
    text += k;
    DrawGlyphs(screen, row, column, text, kTextAttribute);
    PlaceCursor(screen, row, column + static_cast<int>(text.size()));
  }
  screen.SetCursorVisible(false);
  return result;
}

}  // namespace tw
