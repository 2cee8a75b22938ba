/*
 * Shows the old layout error and its note in colour, after three bells, and ends the program by
 * throwing ProgramEnd, so the function never returns to its caller.
 */
#include "screens/config_error_screen.h"

#include "platform/machine.h"
#include "ui/colours.h"

namespace tw {

void ConfigErrorScreen(DosConsole& console) {
  console.ClearScreen();
  console.SetColours(kLightRed, kBlack);
  console.Write("\a\a\a");
  console.WriteLine(kOldLayoutError);
  console.WriteLine();
  console.SetColours(kYellow, kBlack);
  console.Write("Note: ");
  console.SetColours(kWhite, kBlack);
  console.WriteLine(kOldLayoutNote[0]);
  console.WriteLine(kOldLayoutNote[1]);
  console.WriteLine();
  console.WriteLine();
  console.WriteLine();
  // Set before the throw, as nothing after it runs.
  SetColours(console, role::kPlain);
  throw ProgramEnd{1, ProgramEnd::Kind::kKeepScreen, ""};
}

}  // namespace tw
