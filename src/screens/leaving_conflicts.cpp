// The box that lists the settings both this SysOp and another save changed,
// each with both values, for choosing which stands.
#include <algorithm>
#include <string>

#include "config/field_table.h"
#include "config/save_with_answers.h"
#include "screens/leaving.h"
#include "ui/box_drawing.h"
#include "ui/colours.h"
#include "ui/line_editor.h"
#include "ui/message_row.h"
#include "ui/modal.h"

namespace tw {

namespace {

constexpr int kLeft = 3, kRight = 78, kTop = 4;
constexpr int kFirstRow = 8;  // the first setting's row
constexpr int kVisible = 10;  // settings shown at once; the list scrolls
constexpr int kBottom = kFirstRow + kVisible + 3;
constexpr int kLabelColumn = 6, kLabelWidth = 23;
constexpr int kOursColumn = 31, kTheirsColumn = 56, kValueWidth = 21;
// Below the list, the highlighted setting's two values whole, wrapped.
constexpr int kWholeRow = kFirstRow + kVisible, kWholeRows = kBottom - kWholeRow;
constexpr int kWholeColumn = 14, kWholeWidth = kRight - 2 - kWholeColumn + 1;

constexpr char kKeys[] = "Y/\x1b: yours  T/\x1a: theirs  1/2: all  Enter: save  Esc: menus";

// Pads as well as cuts, so that a short text fully covers a longer one drawn there before the list
// scrolled.
std::string Cut(std::string text, int width) {
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

class ConflictBox {
 public:
  ConflictBox(ScreenIo& io, const std::vector<LineConflict>& conflicts)
      : io_(io), conflicts_(conflicts), theirs_(conflicts.size(), false) {}

  // Which values are theirs once Enter saves; nothing after Esc.
  std::optional<std::vector<bool>> Run() {
    DrawFrame();
    DrawList();
    ShowMessage(io_.console, PaddedTo(kKeys, kLeavingMessageWidth));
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
    DosConsole& console = io_.console;
    box::DrawTitled(console, kLeft, kRight, kTop, kBottom, " Changed meanwhile");
    PrintAt(console, kTop + 1, kLabelColumn, role::kLabel,
            "Another save changed these settings too. Which value stands?");
    PrintAt(console, kFirstRow - 1, kOursColumn, role::kLabel, "yours");
    PrintAt(console, kFirstRow - 1, kTheirsColumn, role::kLabel, "theirs");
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
              Cut(std::string(SettingName(Field(conflict.line))), kLabelWidth));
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
    DrawWhole();
  }

  // The rows a value takes wrapped, one at least.
  static int RowsFor(const std::string& value) {
    return std::max(1, static_cast<int>((value.size() + kWholeWidth - 1) / kWholeWidth));
  }

  // Both values of the highlighted setting, each wrapped on as many rows as
  // it takes; only where the two need more rows than there are is the longer
  // cut, its last row ending in "...".
  void DrawWhole() {
    const LineConflict& conflict = conflicts_[Index()];
    const bool theirs = theirs_[Index()];
    int ours_rows = RowsFor(conflict.ours), theirs_rows = RowsFor(conflict.theirs);
    while (ours_rows + theirs_rows > kWholeRows) --(ours_rows > theirs_rows ? ours_rows : theirs_rows);
    int row = kWholeRow;
    const auto draw = [&](const char* whose, const std::string& value, int rows, Colours colours) {
      PrintAt(io_.console, row, kLabelColumn, role::kLabel, Cut(whose, kWholeColumn - kLabelColumn));
      for (int part = 0; part < rows; ++part, ++row) {
        if (part > 0)
          PrintAt(io_.console, row, kLabelColumn, role::kPlain, Cut("", kWholeColumn - kLabelColumn));
        const std::size_t from = static_cast<std::size_t>(part * kWholeWidth);
        std::string shown = from < value.size() ? value.substr(from, kWholeWidth) : "";
        const bool cut = part == rows - 1 && from + kWholeWidth < value.size();
        if (cut) shown.resize(kWholeWidth - 3);
        DrawGlyphs(io_.screen(), row, kWholeColumn, Cut(shown, kWholeWidth), AttributeOf(colours));
        if (cut) PrintAt(io_.console, row, kWholeColumn + kWholeWidth - 3, role::kLabel, "...");
      }
    };
    draw("yours:", conflict.ours, ours_rows, theirs ? role::kDimmed : role::kValue);
    draw("theirs:", conflict.theirs, theirs_rows, theirs ? role::kValue : role::kDimmed);
    for (; row < kBottom; ++row) {
      PrintAt(io_.console, row, kLabelColumn, role::kPlain, std::string(kRight - kLabelColumn, ' '));
    }
  }

  ScreenIo& io_;
  const std::vector<LineConflict>& conflicts_;
  // Same order and length as conflicts_, which ChooseInConflicts relies on to pair each flag with
  // its setting.
  std::vector<bool> theirs_;
  int current_ = 0;
  // Index of the setting on the first list row; DrawList alone changes it, following current_.
  int top_ = 0;
};

}  // namespace

std::optional<ConfigTable> ChooseInConflicts(ScreenIo& io, const std::vector<LineConflict>& conflicts,
                                             const ConfigTable& merged) {
  const std::optional<std::vector<bool>> theirs = ConflictBox(io, conflicts).Run();
  if (!theirs) return std::nullopt;
  return WithChosenValues(merged, conflicts, *theirs);
}

}  // namespace tw
