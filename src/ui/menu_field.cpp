#include "ui/menu_field.h"

#include <vector>

#include "ui/colours.h"
#include "ui/line_editor.h"

namespace tw {

namespace {

void Blank(ScreenIo& io, int row, int from, int to) {
  if (to < from) return;
  const auto count = static_cast<std::size_t>(to - from + 1);
  PrintAt(io.console, row, from, role::kPlain, std::string(count, ' '));
}

}  // namespace

std::string EditMenuFieldText(ScreenIo& io, const MenuField& field, const std::string& initial) {
  Screen& screen = io.screen();
  // The editor draws a text longer than the field in full, over the border and
  // beyond: keep what stands there to put it back.
  std::vector<Cell> past_border;
  for (int column = field.last_column + 1; column <= kColumns; ++column) {
    past_border.push_back(screen.At(field.row, column));
  }

  DrawEmptyField(io.console, field.row, field.column, field.cells, field.guide);
  const std::string result =
      LineEditor(io, field.max_length.value_or(field.cells), field.row, field.column, initial);

  int column = field.last_column + 1;
  for (const Cell& cell : past_border) screen.Put(field.row, column++, cell);
  return result;
}

RuleResult EditSetting(ScreenIo& io, const MenuField& field, const FieldInfo& info, ConfigTable& config,
                       const DirectoryLookup& directory_exists) {
  const std::string typed = EditMenuFieldText(io, field, config[info.index]);
  RuleResult result = ApplyRule(info, config[info.index], typed, directory_exists);
  config.Set(info.index, result.value);
  return result;
}

void ClearMenuField(ScreenIo& io, const MenuField& field) {
  Blank(io, field.row, field.column - 1, field.last_column);
}

void ShowMenuValue(ScreenIo& io, const MenuField& field, const std::string& value) {
  Blank(io, field.row, field.column, field.last_column);
  SetColours(io.console, role::kValue);
  DrawMenuValue(io.console, field, value, role::kValue.foreground);
}

void DrawMenuValue(DosConsole& console, const MenuField& field, const std::string& value, int foreground) {
  // As glyphs, like the editor shows them: a typed control code neither rings nor moves the cursor.
  const auto room = static_cast<std::size_t>(field.last_column - field.column + 1);
  DrawGlyphs(console.screen(), field.row, field.column, value.substr(0, room),
             MakeAttribute(foreground, kBlack));
}

}  // namespace tw
