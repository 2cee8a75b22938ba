// What both back ends on a real machine are alike in: the page and its
// palette, the machine the program is given over them, the keyboard and the
// clock that wait on the back end's input, a tone that holds the program
// while it sounds, and the end that gives the SysOp's screen back once.
#pragma once

#include <string>

#include "platform/back_end.h"
#include "platform/devices.h"
#include "platform/machine.h"
#include "platform/palette.h"
#include "platform/screen.h"
#include "platform/waiting_keyboard.h"

namespace tw {

class BackEndMachine : public WaitingKeyboard, public Speaker, public MenusBackEnd {
 public:
  BackEndMachine(const BackEndMachine&) = delete;
  BackEndMachine& operator=(const BackEndMachine&) = delete;

  Machine& machine() final { return machine_; }
  void Finish(const ProgramEnd& end) final;

  // Speaker: the page brought up to date first, so that the SysOp sees what
  // the tone is for, and the program held until the tone is over.
  void Tone(int hertz, double ticks) final;

 protected:
  // `window`: what the SysOp calls the window the page shows in.
  BackEndMachine(const char* window, const EnvironmentLookup& environment);

  // Whether Finish has given the screen back.
  bool finished() const { return finished_; }

  // Starts a tone of `seconds`; it may return before the tone is over.
  virtual void StartTone(int hertz, double seconds) = 0;
  // Gives the SysOp's screen back, the program's page taken off it; `end`
  // tells what is written next.
  virtual void PutScreenBack(const ProgramEnd& end) = 0;
  // After PutScreenBack: the program's last screen left for the SysOp.
  virtual void WriteFinalScreen() = 0;
  // After PutScreenBack: text for the SysOp on standard error.
  virtual void WriteError(const std::string& text) = 0;

  Screen screen_;
  Palette palette_;

 private:
  Machine machine_;
  bool finished_ = false;
};

}  // namespace tw
