#include "screens/leaving.h"

#include <algorithm>
#include <cerrno>
#include <variant>

#include "config/config_file.h"
#include "platform/screen.h"
#include "ui/effects.h"
#include "ui/message_row.h"
#include "ui/modal.h"

namespace tw {

namespace {

constexpr int kSaveAndExitItem = 5;

// Says on the message line why the file could not be written; once a key is
// pressed the menus come back with "Save & Exit" highlighted for another try.
Outcome ReportFailedSave(ScreenIo& io, const LeavingFile& file, const FileError& error) {
  ShowFailedWriteAwaitingKey(io.console, error, file.path, file.files);
  io.keyboard.Flush();
  io.keyboard.GetKey();
  return Outcome::RedrawScreen(kSaveAndExitItem);
}

// The file cannot be read any more (gone, unreadable, cut short, another
// layout): overwrite it with ours only when the SysOp says so.
bool AllowOverwrite(ScreenIo& io, const std::string& why) {
  const std::string ask = ". Overwrite it ? (y/n)";
  std::string question = "TWINTALK.CFG changed meanwhile: " + why;
  question.resize(std::min(question.size(), kColumns - ask.size()));
  question += ask;
  ShowMessage(io.console, PaddedTo(question, kColumns));
  FocusAfterQuestion(io.screen(), kMessageRow, 1, question);
  io.console.Bell();
  io.keyboard.Flush();
  return AwaitYes(io.keyboard);
}

// Saves with the changes made meanwhile merged in, until it is written, fails,
// or the SysOp goes back to the menus.
Outcome Save(ScreenIo& io, const LeavingFile& file) {
  ConfigTable base = file.loaded;
  ConfigTable ours = file.config;
  WhenUnreadable when_unreadable = WhenUnreadable::kWithhold;
  for (;;) {
    const SaveResult result = SaveConfig(file.files, file.path, base, ours, when_unreadable);
    if (const auto* failed = std::get_if<SaveFailed>(&result))
      return ReportFailedSave(io, file, failed->error);
    if (std::holds_alternative<Saved>(result)) return Outcome::Exit();
    if (std::holds_alternative<SavedMerged>(result)) {
      ShowMessage(io.console, PaddedTo("merged with changes made meanwhile", 57));
      io.clock.WaitUnlessKey(1.5);
      return Outcome::Exit();
    }
    if (const auto* unreadable = std::get_if<FileUnreadable>(&result)) {
      // A file this process may not write cannot be overwritten either.
      if (!unreadable->overwritable)
        return ReportFailedSave(io, file, FileError{FileOperation::kOpenForWriting, EACCES});
      if (!AllowOverwrite(io, unreadable->why)) return Outcome::RedrawScreen(kSaveAndExitItem);
      when_unreadable = WhenUnreadable::kOverwrite;
      continue;
    }
    const SaveConflicts& conflicts = std::get<SaveConflicts>(result);
    const std::optional<ConfigTable> chosen = ChooseInConflicts(io, conflicts.conflicts, conflicts.merged);
    if (!chosen) return Outcome::RedrawScreen(kSaveAndExitItem);
    ours = *chosen;
    base = conflicts.found;
  }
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
  const std::string question = "Save Changes ? (y/n)";
  ShowMessageLine(io.console, PaddedTo(question, 55));
  FocusAfterQuestion(io.screen(), kMessageRow, 1, question);
  if (!AwaitYes(io.keyboard)) return Outcome::Exit();
  ShowMessageLine(io.console, PaddedTo("saving changes ...", 58));
  SetColours(io.console, role::kPlain);
  io.clock.Wait(0.4);
  return Save(io, file);
}

}  // namespace tw
