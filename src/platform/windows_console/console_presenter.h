// Writes the page into the program's screen buffer: the changed span of each
// row, the caret on what has focus, and the palette as the console's colour
// table; or the notice that asks for a larger window.
#pragma once

#include <optional>

#include "platform/page_presenter.h"
#include "platform/palette.h"
#include "platform/screen.h"
#include "platform/windows_console/console_page.h"
#include "platform/windows_console/sysop_console.h"

namespace tw::windows {

class ConsolePresenter : public PagePresenter {
 public:
  ConsolePresenter(const Screen& screen, const Palette& palette, SysOpConsole& console,
                   ConsoleColours colours);

  // Whether the window's size differs from the one last measured (the
  // classic console says nothing when only its window shrinks).
  bool WindowSizeChanged() const;

 private:
  bool Writable() const override { return console_.buffer() != nullptr; }
  std::optional<WindowSize> MeasureWindow() override;
  void ClearWindow() override;
  void WriteNotice(const PlacedSizeNotice& notice, bool repaint) override;
  void WritePage(bool repaint) override;
  void ForgetShown() override { shadow_.Invalidate(); }
  void WriteColourTable(const ColourTable& table);
  void ShowCursor(bool visible);

  const Screen& screen_;
  const Palette& palette_;
  SysOpConsole& console_;
  ConsolePageShadow shadow_;
  ColourTable shown_colours_{};
  unsigned long palette_generation_ = 0;
};

}  // namespace tw::windows
