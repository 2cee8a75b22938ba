/*
 * Shows the farewell and leaves by exception, so a caller's code after the call does not run.
 */
#include "app/exit_program.h"

#include "ui/colours.h"
#include "ui/message_row.h"

namespace tw {

void ExitProgram(Program& program) {
  DosConsole& console = program.console;
  ShowMessageLine(console, PaddedTo("Exiting ...", 56));
  program.machine.clock.Wait(0.2);
  SetColours(console, role::kLabel);
  FadeToBlack(console, program.machine.palette, program.machine.clock);
  // The fade has left the palette dark; without the saved colours put back first, the sign-off
  // written below could not be seen.
  RestorePalette(program.machine.palette, program.saved_palette);
  console.ClearScreen();
  console.WriteLine();
  console.SetColours(kLightCyan, kBlack);
  console.Write(kSignOffTitle);
  console.SetColours(kLightBlue, kBlack);
  console.WriteLine("  Configuration Utility");
  SetColours(console, role::kPlain);
  console.WriteLine("Free software for SysOps everywhere - keep the chat going.");
  console.WriteLine();
  console.WriteLine();
  throw ProgramEnd{0, ProgramEnd::Kind::kKeepScreen, ""};
}

}  // namespace tw
