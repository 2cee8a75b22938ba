#include "ui/line_editor.h"

#include "config/config_table.h"
#include "ui/colours.h"
#include "ui/modal.h"

namespace tw {

namespace {

constexpr std::uint8_t kTextAttribute = AttributeOf(role::kFieldText);
constexpr std::uint8_t kFillerAttribute = AttributeOf(role::kFieldFiller);

// The visible cursor, and with it the focus, at the insertion point.
void PlaceCursor(Screen& screen, int row, int column) {
  screen.SetCursor(row, column > kColumns ? kColumns : column);
  screen.SetFocus(row, column > kColumns ? kColumns : column);
}

}  // namespace

EditStep LineEditModel::Take(const std::string& key) {
  // This also turns away an empty key, so key[0] exists further down.
  if (key.size() != 1) return EditStep::kIgnored;  // arrows, function keys and the like
  if (key == key::kEsc) {
    // Only the flag is set: text_ keeps the edit, and result() answers with initial_ because of
    // it.
    cancelled_ = true;
    return EditStep::kCancelled;
  }
  if (key == key::kEnter) return EditStep::kAccepted;
  if (key == key::kBackspace) {
    if (text_.empty()) return EditStep::kIgnored;
    text_.pop_back();
    return EditStep::kErased;
  }
  // Ctrl-J or a pasted line feed, code 26, a NUL: the file could not carry
  // them, the door would read the line cut or joined to the next.
  if (!FileCarries(key[0])) return EditStep::kIgnored;
  // An initial text over the maximum is not cut, it can only shrink. With a maximum of 3, "ABCD"
  // needs two Backspaces before a new character is taken.
  if (static_cast<int>(text_.size()) >= max_length_) return EditStep::kIgnored;
  text_ += key;
  return EditStep::kAppended;
}

void DrawGlyphs(Screen& screen, int row, int column, const std::string& text, std::uint8_t attribute) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    screen.Put(row, column + static_cast<int>(i), Cell{static_cast<std::uint8_t>(text[i]), attribute});
  }
}

void DrawEmptyField(DosConsole& console, int row, int column, int cells, std::string_view guide) {
  std::string inside(static_cast<std::size_t>(cells), static_cast<char>(kFillerCharacter));
  for (std::size_t i = 0; i < guide.size() && i < inside.size(); ++i) {
    if (guide[i] != ' ') inside[i] = guide[i];
  }
  PrintAt(console, row, column - 1, role::kFieldFiller, "[" + inside + "]");
}

std::string LineEditor(ScreenIo& io, int max_length, int row, int column, const std::string& initial) {
  Screen& screen = io.screen();
  SetColours(io.console, role::kFieldText);

  // Typed control codes are stored as typed and shown as their glyphs, so
  // the field never jumps about on the screen.
  DrawGlyphs(screen, row, column, initial, kTextAttribute);
  PlaceCursor(screen, row, column + static_cast<int>(initial.size()));
  screen.SetCursorVisible(true);
  LineEditModel edit(initial, max_length);

  for (int hertz = 1500; hertz <= 3500; hertz += 200) io.speaker.Tone(hertz, 0.1);
  // Keys still waiting from before this point are dropped, so they do not land in the field.
  io.keyboard.Flush();

  RunModal(io.keyboard, [&](const std::string& key) -> std::optional<EditStep> {
    const EditStep step = edit.Take(key);
    if (step == EditStep::kAccepted || step == EditStep::kCancelled) return step;
    // Measured after the key took effect: erasing the C of "ABC" in a field at column 10 gives 12,
    // the cell C stood in, which then takes the filler.
    const int end = column + static_cast<int>(edit.text().size());
    if (step == EditStep::kErased) {
      DrawGlyphs(screen, row, column, edit.text(), kTextAttribute);
      screen.Put(row, end, Cell{kFillerCharacter, kFillerAttribute});
      SetColours(io.console, role::kFieldText);
      PlaceCursor(screen, row, end);
    } else if (step == EditStep::kAppended) {
      DrawGlyphs(screen, row, column, edit.text(), kTextAttribute);
      PlaceCursor(screen, row, end);
    }
    return std::nullopt;
  });
  screen.SetCursorVisible(false);
  return edit.result();
}

}  // namespace tw
