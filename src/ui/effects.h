// The palette fade and the feedback chirp.
#pragma once

#include <array>

#include "platform/devices.h"
#include "platform/dos_console.h"
#include "platform/palette.h"

namespace tw {

// The colour registers as they were at start-up, put back at the end.
using SavedPalette = std::array<Rgb, kPaletteRegisters>;

SavedPalette SavePalette(const Palette& palette);
void RestorePalette(Palette& palette, const SavedPalette& saved);

// Fades the screen to black, clears it and puts the registers back as they were.
void FadeToBlack(DosConsole& console, Palette& palette, Clock& clock);

// The short rising beep played when a value flips.
void PlayChirp(Speaker& speaker);

}  // namespace tw
