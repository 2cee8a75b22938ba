#include "screens/leaving.h"

#include <algorithm>

#include "config/config_file.h"
#include "config/save_with_answers.h"
#include "platform/screen.h"
#include "ui/effects.h"
#include "ui/menu_layout.h"
#include "ui/message_row.h"
#include "ui/modal.h"

namespace tw {

namespace {

// Says on the message line why the file could not be written; once a key is
// pressed the menus come back with "Save & Exit" highlighted for another try.
Outcome ReportFailedSave(ScreenIo& io, const LeavingFile& file, const FileError& error) {
  ShowFailedWriteAwaitingKey(io.console, error, file.path, file.files);
  io.keyboard.Flush();
  io.keyboard.GetKey();
  return Outcome::RedrawScreen(general_item::kSaveAndExit);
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

// The save's questions on the message line and in the conflict box.
class ScreenQuestions : public SaveQuestions {
 public:
  explicit ScreenQuestions(ScreenIo& io) : io_(io) {}
  bool OverwriteUnreadable(const std::string& why) override { return AllowOverwrite(io_, why); }
  std::optional<ConfigTable> ChooseInConflicts(const SaveConflicts& conflicts) override {
    std::optional<ConfigTable> chosen = tw::ChooseInConflicts(io_, conflicts.conflicts, conflicts.merged);
    if (chosen) {
      // Row 23 named the box's keys; now the save goes ahead, as when leaving began.
      ShowMessageLine(io_.console, PaddedTo("saving changes ...", kLeavingMessageWidth));
      io_.clock.Wait(0.4);
    }
    return chosen;
  }

 private:
  ScreenIo& io_;
};

// Saves with the changes made meanwhile merged in, until it is written, fails,
// or the SysOp goes back to the menus.
Outcome Save(ScreenIo& io, const LeavingFile& file) {
  ScreenQuestions questions(io);
  const SaveOutcome saved = SaveWithAnswers(file.files, file.path, file.loaded, file.config, questions);
  switch (saved.kind) {
    case SaveOutcome::Kind::kSaved: return Outcome::Exit();
    case SaveOutcome::Kind::kSavedMerged:
      ShowMessage(io.console, PaddedTo("merged with changes made meanwhile", 57));
      io.clock.WaitUnlessKey(1.5);
      return Outcome::Exit();
    case SaveOutcome::Kind::kFailed: return ReportFailedSave(io, file, saved.error);
    case SaveOutcome::Kind::kBackToMenus: break;
  }
  return Outcome::RedrawScreen(general_item::kSaveAndExit);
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
