// The PC as the program sees it, in a Windows console: the page written into
// a screen buffer of its own, keys and the mouse read as console input
// records, waits that sleep on the console's input and its control events,
// the speaker, and the SysOp's console put back as it was however the program
// ends.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/back_end_machine.h"
#include "platform/windows_console/console_control.h"
#include "platform/windows_console/console_input.h"
#include "platform/windows_console/console_page.h"
#include "platform/windows_console/console_presenter.h"
#include "platform/windows_console/sysop_console.h"

namespace tw::windows {

class ConsoleMachine : public BackEndMachine {
 public:
  // Takes over the console: its own 80x25 screen buffer, raw input with the
  // mouse, the page without colour, as the settings of `environment` ask.
  // Throws ConsoleError when it cannot.
  explicit ConsoleMachine(const EnvironmentLookup& environment);
  // Puts the console back if Finish was not called.
  ~ConsoleMachine() override;

  // Why the program cannot run here (standard input or output is no
  // console), or nothing when it can.
  static std::optional<std::string> CheckConsole();

  void Bell() override;

 private:
  DecodedEvents& decoded() override { return input_; }
  PagePresenter& presenter() override { return presenter_; }
  // Sleeps until input, a control event or `until`, and takes what arrived.
  // Throws the Interruption when the console is closed or the SysOp leaves
  // at the size notice.
  void Sleep(std::optional<double> until) override;
  void ReadWaitingInput() override;
  // Plays all of the tone before it returns.
  void StartTone(int hertz, double seconds) override;
  void PutScreenBack(const ProgramEnd& end) override;
  void WriteFinalScreen() override;
  void WriteError(const std::string& text) override;
  void TakeControlEvents();
  // The SysOp's console back, and the control handler told so.
  void Restore();

  ConsoleControl control_;
  bool mouse_ = true;
  ConsoleColours colours_;  // monochrome when the SysOp asked for no colour
  SysOpConsole console_;
  ConsoleInput input_;
  ConsolePresenter presenter_;
};

}  // namespace tw::windows
