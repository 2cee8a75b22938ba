// The whole program run on the headless machine, for the tests of the app
// and of journeys through it; a test of a lower layer needs only the machine.
#pragma once

#include <optional>

#include "app/program.h"
#include "support/headless_machine.h"

namespace tw::test {

// Runs the program on a headless machine until it ends or the script runs out.
struct RunResult {
  std::optional<ProgramEnd> end;  // empty when the script ran out first
};
RunResult RunHeadless(HeadlessMachine& machine);
// The same on a program whose state the test inspects afterwards.
RunResult RunHeadless(Program& program);

}  // namespace tw::test
