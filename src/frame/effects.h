// The palette fade, the exit sequence and the feedback chirp.
#pragma once

#include "frame/program.h"

namespace tw {

void SavePalette(Program& program);
// Fades the screen to black, clears it and puts the registers back as they were.
void FadeToBlack(Program& program);
// The normal way out: "Exiting ...", the fade, the sign-off lines.
[[noreturn]] void ExitProgram(Program& program);
// The short rising beep played when a value flips.
void PlayChirp(Speaker& speaker);

}  // namespace tw
