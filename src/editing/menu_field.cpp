#include "editing/menu_field.h"

#include <vector>

#include "editing/line_editor.h"

namespace tw {

namespace {

void Blank(Program& program, int row, int from, int to) {
  if (to < from) return;
  const auto count = static_cast<std::size_t>(to - from + 1);
  program.console.PrintAt(row, from, 7, 0, std::string(count, ' '));
}

}  // namespace

std::string EditMenuFieldText(Program& program, const MenuField& field, const std::string& initial) {
  Screen& screen = program.machine.screen;
  // The editor draws a text longer than the field in full, over the border and
  // beyond: keep what stands there to put it back.
  std::vector<Cell> past_border;
  for (int column = field.last_column + 1; column <= kColumns; ++column) {
    past_border.push_back(screen.At(field.row, column));
  }

  DrawEmptyField(program.console, field.row, field.column, field.cells, field.guide);
  const std::string result = LineEditor(program, field.max_length.value_or(field.cells), field.row,
                                        field.column, initial);

  int column = field.last_column + 1;
  for (const Cell& cell : past_border) screen.Put(field.row, column++, cell);
  return result;
}

void ClearMenuField(Program& program, const MenuField& field) {
  Blank(program, field.row, field.column - 1, field.last_column);
}

void EditInMenuField(Program& program, const MenuField& field, std::string& setting) {
  const std::string result = EditMenuFieldText(program, field, setting);
  if (!result.empty()) setting = result;
  ClearMenuField(program, field);
}

void ShowMenuValue(Program& program, const MenuField& field, const std::string& value) {
  Blank(program, field.row, field.column, field.last_column);
  program.console.SetColours(15, 0);
  DrawMenuValue(program, field, value, 15);
}

void DrawMenuValue(Program& program, const MenuField& field, const std::string& value,
                   int foreground) {
  // As glyphs, like the editor shows them: a typed control code neither rings nor moves the cursor.
  const auto room = static_cast<std::size_t>(field.last_column - field.column + 1);
  DrawGlyphs(program.machine.screen, field.row, field.column, value.substr(0, room),
             MakeAttribute(foreground, 0));
}

}  // namespace tw
