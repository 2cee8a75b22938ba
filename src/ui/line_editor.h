// The one-line field editor every editing screen types into: characters are
// added at the end and taken back with Backspace; Enter accepts, Esc cancels.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos_console.h"
#include "platform/screen.h"
#include "ui/screen_io.h"

namespace tw {

constexpr std::uint8_t kFillerCharacter = 176;  // the light shade of empty field cells

// What one key did to the text being edited.
enum class EditStep {
  kIgnored,    // an extended key, Backspace on nothing, a code the file cannot carry,
               // or a character past the maximum
  kAppended,   // a character was added at the end
  kErased,     // Backspace took the last character
  kAccepted,   // Enter: the text stands as edited
  kCancelled,  // Esc: the initial text comes back
};

// The editing itself, apart from the screen: keys in, the text and the
// outcome out.
class LineEditModel {
 public:
  LineEditModel(std::string initial, int max_length)
      : initial_(std::move(initial)), text_(initial_), max_length_(max_length) {}

  EditStep Take(const std::string& key);
  const std::string& text() const { return text_; }
  // What the editor hands back: the text after Enter, the initial text after Esc.
  const std::string& result() const { return cancelled_ ? initial_ : text_; }

 private:
  std::string initial_;
  std::string text_;
  int max_length_;
  bool cancelled_ = false;
};

// Edits a field of at most max_length characters at (row, column), starting
// from initial. Returns the text as edited after Enter (possibly empty), or
// initial after Esc. The caller draws the empty field before and the value after.
std::string LineEditor(ScreenIo& io, int max_length, int row, int column, const std::string& initial);

// Draws the empty field for the editor in dark grey: `cells` fillers from
// column on, between a "[" one column left and a "]" after them. The guide's
// characters stand among the fillers from the first cell on, showing the form
// a value takes; a blank in it leaves a filler.
void DrawEmptyField(DosConsole& console, int row, int column, int cells, std::string_view guide = {});

// Draws text cell by cell as glyphs (control codes included), cut at column 80.
void DrawGlyphs(Screen& screen, int row, int column, const std::string& text, std::uint8_t attribute);

}  // namespace tw
