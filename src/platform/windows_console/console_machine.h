// The PC as the program sees it, in a Windows console: the page written into
// a screen buffer of its own, keys and the mouse read as console input
// records, waits that sleep on the console's input and its control events,
// the speaker, and the SysOp's console put back as it was however the program
// ends.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/machine.h"
#include "platform/waiting_keyboard.h"
#include "platform/windows_console/console_control.h"
#include "platform/windows_console/console_input.h"
#include "platform/windows_console/console_page.h"

namespace tw::windows {

// The console cannot be set up for the program; the message is for the SysOp.
class ConsoleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ConsoleMachine : public WaitingKeyboard, public Speaker {
 public:
  // Takes over the console: its own 80x25 screen buffer, raw input with the
  // mouse (unless TWCONFIG_MOUSE is 0). Throws ConsoleError when it cannot.
  ConsoleMachine();
  // Puts the console back if Finish was not called.
  ~ConsoleMachine() override;
  ConsoleMachine(const ConsoleMachine&) = delete;
  ConsoleMachine& operator=(const ConsoleMachine&) = delete;

  Machine& machine() { return machine_; }

  // Puts the console back, then leaves the program's last screen in the
  // SysOp's own buffer (kKeepScreen) or writes the report to standard error
  // (kReport). Only the first call does anything.
  void Finish(const ProgramEnd& end);

  // Why the program cannot run here (standard input or output is no
  // console), or nothing when it can.
  static std::optional<std::string> CheckConsole();

  // Clock
  double Now() override;
  std::tm LocalTime() override;
  // Speaker
  void Tone(int hertz, double ticks) override;
  void Bell() override;

 private:
  // What the program found of the SysOp's console, to put back.
  struct SysOpConsole;

  bool HasDecodedEvent() const override { return input_.HasEvent(); }
  Event PopDecodedEvent() override { return input_.PopEvent(); }
  void FlushDecoded() override { input_.Flush(); }
  bool TooSmall() const override { return too_small_; }
  void Present();
  void ShowNotice();
  void WriteColourTable(const ColourTable& table);
  // The window's size changed (or may have): the page again, or the notice.
  void Resized();
  bool WindowSizeChanged() const;
  void TakeNoticeKeys();
  // Sleeps until input, a control event or `until`, and takes what arrived.
  // Throws ProgramEnd when the console is closed or the SysOp leaves at the
  // size notice.
  void Sleep(std::optional<double> until) override;
  void ReadWaitingInput() override;
  void TakeControlEvents();
  void Restore();
  void WriteFinalScreen();

  Screen screen_;
  Palette palette_;
  ConsoleControl control_;
  std::unique_ptr<SysOpConsole> sysop_;
  void* buffer_ = nullptr;  // the program's own screen buffer (a HANDLE)
  bool mouse_ = true;
  ConsoleInput input_;
  ConsolePageShadow shadow_;
  ColourTable shown_colours_{};
  unsigned long palette_generation_ = 0;
  bool colours_changed_ = false;  // the console's colour table is not the SysOp's
  Machine machine_;
  int window_rows_ = kRows;
  int window_columns_ = kColumns;
  bool too_small_ = false;
  bool notice_shown_ = false;
  bool asking_ = false;
  bool left_at_notice_ = false;
  bool restored_ = false;
  bool finished_ = false;
};

}  // namespace tw::windows
