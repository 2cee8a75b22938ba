#include "app/program.h"

#include "app/interruption_report.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "config/open_marks.h"

namespace tw {

ProgramEnd RunProgram(Program& program) {
  // Our mark beside the file goes with us, however the run ends.
  struct MarkRemover {
    Program& program;
    ~MarkRemover() {
      if (program.open_mark) RemoveOpenMark(program.files, *program.open_mark);
    }
  } remover{program};
  try {
    StartUp(program);
    MainLoop(program);
  } catch (const ProgramEnd& end) {
    return end;
  } catch (const Interruption& interruption) {
    return InterruptedEnd(interruption);
  }
}

ProgramEnd RunProgram(Machine& machine) {
  Program program(machine);
  return RunProgram(program);
}

}  // namespace tw
