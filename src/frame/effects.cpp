/*
 * Fades the screen through the palette registers, runs the exit sequence and plays the chirp.
 * SavePalette has to run early, because ExitProgram writes those saved registers back after the
 * fade. FadeToBlack keeps its own backup, so it can also be used without ending the program.
 */
#include "frame/effects.h"

#include <string>

namespace tw {

namespace {

void WriteRegisters(Palette& palette, const std::array<Rgb, kPaletteRegisters>& registers) {
  for (int i = 0; i < kPaletteRegisters; ++i) palette.Write(i, registers[static_cast<std::size_t>(i)]);
}

// Stops at 0, since an unsigned level would wrap round to 255.
std::uint8_t Dim(std::uint8_t level) { return level == 0 ? 0 : static_cast<std::uint8_t>(level - 1); }

// The 64 dimming passes are shown in frames of this many passes, so the fade
// is visible on a terminal yet costs only a few repaints.
constexpr int kPassesPerFrame = 8;
constexpr double kFrameSeconds = 0.035;

}  // namespace

void SavePalette(Program& program) {
  for (int i = 0; i < kPaletteRegisters; ++i) {
    program.saved_palette.registers[static_cast<std::size_t>(i)] = program.machine.palette.Read(i);
  }
  program.saved_palette.copy = program.saved_palette.registers;
}

void FadeToBlack(Program& program) {
  Palette& palette = program.machine.palette;
  std::array<Rgb, kPaletteRegisters> current{};
  for (int i = 0; i < kPaletteRegisters; ++i) current[static_cast<std::size_t>(i)] = palette.Read(i);
  const std::array<Rgb, kPaletteRegisters> backup = current;

  // Each pass lowers every level by one, so levels up to 63 reach black within the 64 passes.
  for (int pass = 63; pass >= 0; --pass) {
    for (int i = 63; i >= 0; --i) {
      Rgb& rgb = current[static_cast<std::size_t>(i)];
      rgb = Rgb{Dim(rgb.red), Dim(rgb.green), Dim(rgb.blue)};
      palette.Write(i, rgb);
    }
    // True at passes 56, 48 and so on down to 0: eight waits, 0.28 seconds in all.
    if (pass % kPassesPerFrame == 0) program.machine.clock.Wait(kFrameSeconds);
  }
  // Cleared while still black; restoring the registers first would make the old picture flash up
  // again.
  program.console.ClearScreen();
  WriteRegisters(palette, backup);
}

void ExitProgram(Program& program) {
  Console& console = program.console;
  std::string exiting = "Exiting ...";
  exiting.resize(56, ' ');
  console.PrintLineAt(23, 1, 15, 1, exiting);
  program.machine.clock.Wait(0.2);
  console.SetColours(11, 0);
  FadeToBlack(program);
  WriteRegisters(program.machine.palette, program.saved_palette.registers);
  console.ClearScreen();
  console.WriteLine();
  console.SetColours(11, 0);
  console.Write("TWiNTALK v1.00");
  console.SetColours(9, 0);
  console.WriteLine("  Configuration Utility");
  console.SetColours(7, 0);
  console.WriteLine("Free software for SysOps everywhere - keep the chat going.");
  console.WriteLine();
  console.WriteLine();
  // Leaves by exception, so callers are unwound and nothing after the call runs.
  throw ProgramEnd{0, ProgramEnd::Kind::kKeepScreen, ""};
}

void PlayChirp(Speaker& speaker) {
  // The steps of 30 end at 1490, giving 34 tones.
  for (int hertz = 500; hertz <= 1500; hertz += 30) speaker.Tone(hertz, 0.05);
}

}  // namespace tw
