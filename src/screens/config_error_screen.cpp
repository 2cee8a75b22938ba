/*
 * Draws an error and a note on a cleared screen, then leaves by throwing ProgramEnd instead of
 * returning, so no code after the call runs.
 */
#include "screens/config_error_screen.h"

#include "platform/machine.h"
#include "ui/colours.h"

namespace tw {

void ConfigErrorScreen(Console& console) {
  console.ClearScreen();
  console.SetColours(kLightRed, kBlack);
  console.Write("\a\a\a");
  console.WriteLine("Error reading TWINTALK-Configuration-File.  ABORTING!");
  console.WriteLine();
  console.SetColours(kYellow, kBlack);
  console.Write("Note: ");
  console.SetColours(kWhite, kBlack);
  console.WriteLine("If you are running an old Version of TWiNTALK (v0.81) you'll have to");
  console.WriteLine("      reconfigure the Software. Delete your old Config-File now!       ");
  console.WriteLine();
  console.WriteLine();
  console.WriteLine();
  // The colours must be reset before the throw, as nothing after it in this function runs.
  SetColours(console, role::kPlain);
  throw ProgramEnd{1, ProgramEnd::Kind::kKeepScreen, ""};
}

}  // namespace tw
