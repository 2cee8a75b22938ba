/*
 * Turns the ScriptEnded exception, thrown by a wait on an exhausted script, into an ordinary
 * result without an end.
 */
#include "support/headless_run.h"

namespace tw::test {

RunResult RunHeadless(Program& program) {
  try {
    return RunResult{RunProgram(program)};
  } catch (const ScriptEnded&) {
    return RunResult{std::nullopt};
  }
}

RunResult RunHeadless(HeadlessMachine& machine) {
  Program program(machine.machine());
  return RunHeadless(program);
}

}  // namespace tw::test
