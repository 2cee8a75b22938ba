// The PC as the program sees it, in a Windows console: the page written into
// a screen buffer of its own, keys and the mouse read as console input
// records, waits that sleep on the console's input and its control events,
// the speaker, and the SysOp's console put back as it was however the program
// ends.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/back_end.h"
#include "platform/machine.h"
#include "platform/waiting_keyboard.h"
#include "platform/windows_console/console_control.h"
#include "platform/windows_console/console_input.h"
#include "platform/windows_console/console_page.h"
#include "platform/windows_console/console_presenter.h"
#include "platform/windows_console/sysop_console.h"

namespace tw::windows {

class ConsoleMachine : public WaitingKeyboard, public Speaker, public MenusBackEnd {
 public:
  // Takes over the console: its own 80x25 screen buffer, raw input with the
  // mouse, the page without colour, as the settings of `environment` ask.
  // Throws ConsoleError when it cannot.
  explicit ConsoleMachine(const EnvironmentLookup& environment);
  // Puts the console back if Finish was not called.
  ~ConsoleMachine() override;
  ConsoleMachine(const ConsoleMachine&) = delete;
  ConsoleMachine& operator=(const ConsoleMachine&) = delete;

  Machine& machine() override { return machine_; }
  void Finish(const ProgramEnd& end) override;

  // Why the program cannot run here (standard input or output is no
  // console), or nothing when it can.
  static std::optional<std::string> CheckConsole();

  // Speaker
  void Tone(int hertz, double ticks) override;
  void Bell() override;

 private:
  bool HasDecodedEvent() const override { return input_.HasEvent(); }
  Event PopDecodedEvent() override { return input_.PopEvent(); }
  void FlushDecoded() override { input_.Flush(); }
  PagePresenter& presenter() override { return presenter_; }
  // Sleeps until input, a control event or `until`, and takes what arrived.
  // Throws the Interruption when the console is closed or the SysOp leaves
  // at the size notice.
  void Sleep(std::optional<double> until) override;
  void ReadWaitingInput() override;
  void TakeControlEvents();
  // The SysOp's console back, and the control handler told so.
  void Restore();

  Screen screen_;
  Palette palette_;
  ConsoleControl control_;
  bool mouse_ = true;
  ConsoleColours colours_;  // monochrome when the SysOp asked for no colour
  SysOpConsole console_;
  ConsoleInput input_;
  ConsolePresenter presenter_;
  Machine machine_;
  bool finished_ = false;
};

}  // namespace tw::windows
