#include "ui/effects.h"

namespace tw {

namespace {

std::uint8_t Dim(std::uint8_t level) { return level == 0 ? 0 : static_cast<std::uint8_t>(level - 1); }

// The 64 dimming passes are shown in frames of this many passes, so the fade
// is visible on a terminal yet costs only a few repaints.
constexpr int kPassesPerFrame = 8;
constexpr double kFrameSeconds = 0.035;

}  // namespace

SavedPalette SavePalette(const Palette& palette) {
  SavedPalette saved{};
  for (int i = 0; i < kPaletteRegisters; ++i) saved[static_cast<std::size_t>(i)] = palette.Read(i);
  return saved;
}

void RestorePalette(Palette& palette, const SavedPalette& saved) {
  for (int i = 0; i < kPaletteRegisters; ++i) palette.Write(i, saved[static_cast<std::size_t>(i)]);
}

void FadeToBlack(DosConsole& console, Palette& palette, Clock& clock) {
  SavedPalette current = SavePalette(palette);
  const SavedPalette backup = current;

  for (int pass = 63; pass >= 0; --pass) {
    for (int i = 63; i >= 0; --i) {
      Rgb& rgb = current[static_cast<std::size_t>(i)];
      rgb = Rgb{Dim(rgb.red), Dim(rgb.green), Dim(rgb.blue)};
      palette.Write(i, rgb);
    }
    if (pass % kPassesPerFrame == 0) clock.Wait(kFrameSeconds);
  }
  console.ClearScreen();
  RestorePalette(palette, backup);
}

void PlayChirp(Speaker& speaker) {
  for (int hertz = 500; hertz <= 1500; hertz += 30) speaker.Tone(hertz, 0.05);
}

}  // namespace tw
