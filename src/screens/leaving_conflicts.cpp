// The box that lists the settings both this SysOp and another save changed,
// each with both values, for choosing which stands.
#include <algorithm>
#include <string>

#include "config/field_table.h"
#include "screens/leaving.h"
#include "ui/box_drawing.h"
#include "ui/colours.h"
#include "ui/line_editor.h"
#include "ui/modal.h"

namespace tw {

namespace {

constexpr int kLeft = 3, kRight = 78, kTop = 4;
constexpr int kFirstRow = 8;  // the first setting's row
constexpr int kVisible = 10;  // settings shown at once; the list scrolls
constexpr int kBottom = kFirstRow + kVisible + 3;
constexpr int kLabelColumn = 6, kLabelWidth = 23;
constexpr int kOursColumn = 31, kTheirsColumn = 56, kValueWidth = 21;

std::string Cut(std::string text, int width) {
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

// A setting by its label, or by its key where no menu shows it.
std::string SettingName(int line) {
  const FieldInfo& field = Field(line);
  return std::string(field.label.empty() ? field.key : field.label);
}

class ConflictBox {
 public:
  ConflictBox(ScreenIo& io, const std::vector<LineConflict>& conflicts)
      : io_(io), conflicts_(conflicts), theirs_(conflicts.size(), false) {}

  // Which values are theirs once Enter saves; nothing after Esc.
  std::optional<std::vector<bool>> Run() {
    DrawFrame();
    DrawList();
    const bool saved = RunModal(io_.keyboard, [this](const std::string& k) -> std::optional<bool> {
      const int last = static_cast<int>(conflicts_.size()) - 1;
      if (k == key::kEsc) return false;
      if (k == key::kEnter) return true;
      if (k == key::kUp) current_ = current_ == 0 ? last : current_ - 1;
      if (k == key::kDown) current_ = current_ == last ? 0 : current_ + 1;
      if (k == "y" || k == "Y" || k == key::kLeft) theirs_[Index()] = false;
      if (k == "t" || k == "T" || k == key::kRight) theirs_[Index()] = true;
      if (k == "1") std::fill(theirs_.begin(), theirs_.end(), false);
      if (k == "2") std::fill(theirs_.begin(), theirs_.end(), true);
      DrawList();
      return std::nullopt;
    });
    if (!saved) return std::nullopt;
    return theirs_;
  }

 private:
  std::size_t Index() const { return static_cast<std::size_t>(current_); }

  void DrawFrame() {
    Console& console = io_.console;
    box::DrawTitled(console, kLeft, kRight, kTop, kBottom, " Changed meanwhile");
    PrintAt(console, kTop + 1, kLabelColumn, role::kLabel,
            "Another save changed these settings too. Which value stands?");
    PrintAt(console, kFirstRow - 1, kOursColumn, role::kLabel, "yours");
    PrintAt(console, kFirstRow - 1, kTheirsColumn, role::kLabel, "theirs");
    PrintAt(console, kBottom - 1, kLabelColumn, role::kLabel,
            "Y/T or \x1b/\x1a: this one  1/2: all yours/theirs  Enter: save  Esc: menus");
  }

  void DrawList() {
    // Scroll so that the highlighted setting is in view.
    if (current_ < top_) top_ = current_;
    if (current_ >= top_ + kVisible) top_ = current_ - kVisible + 1;
    Screen& screen = io_.screen();
    for (int row = 0; row < kVisible; ++row) {
      const int index = top_ + row;
      const int y = kFirstRow + row;
      if (index >= static_cast<int>(conflicts_.size())) {
        PrintAt(io_.console, y, kLabelColumn, role::kPlain, std::string(kRight - kLabelColumn, ' '));
        continue;
      }
      const LineConflict& conflict = conflicts_[static_cast<std::size_t>(index)];
      const bool theirs = theirs_[static_cast<std::size_t>(index)];
      PrintAt(io_.console, y, kLabelColumn - 1, role::kPlain, " ");
      PrintAt(io_.console, y, kLabelColumn, index == current_ ? role::kHighlight : role::kLabel,
              Cut(SettingName(conflict.line), kLabelWidth));
      PrintAt(io_.console, y, kLabelColumn + kLabelWidth, role::kPlain, std::string(2, ' '));
      // The value that stands in white, the other dimmed; drawn as glyphs.
      DrawGlyphs(screen, y, kOursColumn, Cut(conflict.ours, kValueWidth),
                 AttributeOf(theirs ? role::kDimmed : role::kValue));
      PrintAt(io_.console, y, kOursColumn + kValueWidth, role::kPlain, std::string(4, ' '));
      DrawGlyphs(screen, y, kTheirsColumn, Cut(conflict.theirs, kValueWidth),
                 AttributeOf(theirs ? role::kValue : role::kDimmed));
    }
    // The highlighted setting has the focus, from its name on.
    screen.SetFocus(kFirstRow + current_ - top_, kLabelColumn);
  }

  ScreenIo& io_;
  const std::vector<LineConflict>& conflicts_;
  std::vector<bool> theirs_;
  int current_ = 0;
  int top_ = 0;
};

}  // namespace

std::optional<ConfigTable> ChooseInConflicts(ScreenIo& io, const std::vector<LineConflict>& conflicts,
                                             const ConfigTable& merged) {
  const std::optional<std::vector<bool>> theirs = ConflictBox(io, conflicts).Run();
  if (!theirs) return std::nullopt;
  ConfigTable chosen = merged;
  for (std::size_t i = 0; i < conflicts.size(); ++i) {
    chosen.Set(conflicts[i].line, (*theirs)[i] ? conflicts[i].theirs : conflicts[i].ours);
  }
  return chosen;
}

}  // namespace tw
