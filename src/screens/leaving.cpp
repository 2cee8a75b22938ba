#include "screens/leaving.h"

#include "config/config_file.h"
#include "config/setting_text.h"
#include "ui/effects.h"
#include "ui/message_row.h"

namespace tw {

namespace {

constexpr int kSaveAndExitItem = 5;

// Says on the message line why the file could not be written; once a key is
// pressed the menus come back with "Save & Exit" highlighted for another try.
Outcome ReportFailedSave(ScreenIo& io, const LeavingFile& file, const FileError& error) {
  ShowFailedWrite(io.console, error, file.path, file.files);
  io.keyboard.Flush();
  io.keyboard.GetKey();
  return Outcome::RedrawScreen(kSaveAndExitItem);
}

Outcome Save(ScreenIo& io, const LeavingFile& file) {
  const WriteOutcome outcome = SaveConfig(file.files, file.path, file.config);
  if (!outcome.ok()) return ReportFailedSave(io, file, *outcome.error);
  return Outcome::Exit();
}

}  // namespace

Outcome SaveAndExit(ScreenIo& io, const LeavingFile& file) {
  ShowMessageLine(io.console, PaddedTo("saving changes ...", 57));
  io.clock.Wait(0.4);
  const Outcome outcome = Save(io, file);
  if (outcome.next == Outcome::Next::kExit) {
    ShowMessageLine(io.console, std::string(57, ' '));
    SetColours(io.console, role::kPlain);
  }
  return outcome;
}

Outcome ExitWithoutSave(ScreenIo& io, const LeavingFile& file) {
  if (!ConfigChanged(file.loaded, file.config)) return Outcome::Exit();

  SetColours(io.console, role::kMessageRow);
  PlayChirp(io.speaker);
  ShowMessageLine(io.console, PaddedTo("Save Changes ? (y/n)", 55));
  for (;;) {
    const std::string answer = ToUpper(io.keyboard.GetKey());
    if (answer == "N") return Outcome::Exit();
    if (answer == "Y") break;
  }
  ShowMessageLine(io.console, PaddedTo("saving changes ...", 58));
  SetColours(io.console, role::kPlain);
  io.clock.Wait(0.4);
  return Save(io, file);
}

}  // namespace tw
