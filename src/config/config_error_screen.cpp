/*
 * Paints a fixed error message and leaves by throwing ProgramEnd, so control never returns to the
 * caller.
 */
#include "config/config_error_screen.h"

#include "platform/machine.h"

namespace tw {

void ConfigErrorScreen(Console& console) {
  console.ClearScreen();
  console.SetColours(12, 0);
  console.Write("\a\a\a");
  console.WriteLine("Error reading TWINTALK-Configuration-File.  ABORTING!");
  console.WriteLine();
  console.SetColours(14, 0);
  console.Write("Note: ");
  console.SetColours(15, 0);
  console.WriteLine("If you are running an old Version of TWiNTALK (v0.81) you'll have to");
  console.WriteLine("      reconfigure the Software. Delete your old Config-File now!       ");
  console.WriteLine();
  console.WriteLine();
  console.WriteLine();
  console.SetColours(7, 0);
  // An exception rather than an exit call, so destructors between here and the handler that
  // catches it still run.
  throw ProgramEnd{1, ProgramEnd::Kind::kKeepScreen, ""};
}

}  // namespace tw
