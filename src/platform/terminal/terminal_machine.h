// The PC as the program sees it, on a real terminal: the page shown through
// curses, keys read from the terminal and decoded, waits that sleep on the
// keyboard and on signals, the console speaker, and the terminal put back as
// the SysOp had it when the program ends.
#pragma once

#include <optional>
#include <string>

#include "platform/back_end_machine.h"
#include "platform/terminal/curses_terminal.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/linux_speaker.h"
#include "platform/terminal/presenter.h"
#include "platform/terminal/signals.h"

namespace tw::terminal {

class TerminalMachine : public BackEndMachine {
 public:
  // Starts curses on the terminal, with the settings of `environment` (the
  // mouse, the colours, ESCDELAY); throws TerminalError with a message for
  // the SysOp when the terminal type cannot be used.
  explicit TerminalMachine(const EnvironmentLookup& environment);
  // Restores the terminal if Finish was not called.
  ~TerminalMachine() override;

  // Why the program cannot run here (standard input or output is not a
  // terminal), or nothing when it can.
  static std::optional<std::string> CheckTerminal();

  void Bell() override;

 private:
  DecodedEvents& decoded() override { return decoder_; }
  PagePresenter& presenter() override { return presenter_; }
  // Sleeps until input, a signal, the decoder's escape deadline or `until`,
  // whichever comes first, and takes what arrived. Throws the Interruption
  // when a signal or a hang-up ends the program, or the SysOp leaves at the
  // size notice.
  void Sleep(std::optional<double> until) override;
  // Takes the bytes already waiting, without sleeping.
  void ReadWaitingInput() override;
  void StartTone(int hertz, double seconds) override { speaker_.Start(hertz, seconds); }
  void PutScreenBack(const ProgramEnd& /*end*/) override { terminal_.End(); }
  void WriteFinalScreen() override;
  void WriteError(const std::string& text) override;
  void ReadInput();
  void ExpireEscape();
  void HandleSignals();

  SignalPipe signals_;  // before curses, which then leaves the signals to us
  CursesTerminal terminal_;
  KeyDecoder decoder_;
  Presenter presenter_;
  ConsoleSpeaker speaker_;
  bool hung_up_ = false;
};

}  // namespace tw::terminal
