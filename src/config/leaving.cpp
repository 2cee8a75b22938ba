/*
 * Ends the program by way of a save or a question about one. Both exits write the table through
 * SaveConfig, which joins it into one text and replaces the file's content. A failed save shows
 * its error, reopens the menu and returns to the caller with program.config untouched; the other
 * paths end in ExitProgram.
 */
#include "config/leaving.h"

#include "config/failed_write_line.h"
#include "config/setting_text.h"
#include "frame/background.h"
#include "frame/effects.h"
#include "frame/menu_bar.h"

namespace tw {

namespace {

std::string Padded(std::string text, std::size_t width) {
  // The blanks wipe what a longer text left on the row: 18 characters padded to 57 gain 39. Text
  // beyond the width is not cut.
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// Says on the message line why the file could not be written, then goes
// back to the General menu with "Save & Exit" highlighted for another try.
void ReportFailedSave(Program& program, const FileError& error) {
  Console& console = program.console;
  ShowFailedWrite(console, error, program.ConfigPath());
  // Drops keys typed earlier, so that one of them cannot dismiss the message unread.
  program.machine.keyboard.Flush();
  program.machine.keyboard.GetKey();

  RedrawBackground(console);
  OpenMenu(program, kGeneralMenu);
  program.menu.menu_index = kGeneralMenu;
  program.menu.last_menu = kGeneralMenu;
  program.menu.item_index = 5;  // the main loop moves the highlight there
}

}  // namespace

bool ConfigChanged(const Program& program) {
  bool changed = false;
  for (int i = 1; i <= 101; ++i) {
    // An edit from "com1" to "COM1" is no change, so ExitWithoutSave drops it without asking.
    if (ToUpper(program.snapshot[i]) != ToUpper(program.config[i])) changed = true;
  }
  return changed;
}

std::string ConfigFileContent(const ConfigTable& config) {
  std::string content;
  for (int i = 1; i <= ConfigTable::kFileLines; ++i) {
    // An empty entry still takes a line, which keeps entry i on line i.
    content += config[i];
    content += "\r\n";
  }
  return content;
}

WriteOutcome SaveConfig(Program& program) {
  return ReplaceFileContent(program.files, program.ConfigPath(), ConfigFileContent(program.config));
}

void SaveAndExit(Program& program) {
  Console& console = program.console;
  console.PrintLineAt(23, 1, 15, 1, Padded("saving changes ...", 57));
  program.machine.clock.Wait(0.4);
  const WriteOutcome outcome = SaveConfig(program);
  if (!outcome.ok()) return ReportFailedSave(program, *outcome.error);
  console.PrintLineAt(23, 1, 15, 1, std::string(57, ' '));
  console.SetColours(7, 0);
  ExitProgram(program);
}

void ExitWithoutSave(Program& program) {
  // Relies on ExitProgram not returning; otherwise the question would follow.
  if (!ConfigChanged(program)) ExitProgram(program);

  Console& console = program.console;
  console.SetColours(15, 1);
  PlayChirp(program.machine.speaker);
  console.PrintLineAt(23, 1, 15, 1, Padded("Save Changes ? (y/n)", 55));
  for (;;) {
    const std::string answer = ToUpper(program.machine.keyboard.GetKey());
    if (answer == "N") ExitProgram(program);
    if (answer == "Y") break;
  }
  console.PrintLineAt(23, 1, 15, 1, Padded("saving changes ...", 58));
  console.SetColours(7, 0);
  program.machine.clock.Wait(0.4);
  const WriteOutcome outcome = SaveConfig(program);
  if (!outcome.ok()) return ReportFailedSave(program, *outcome.error);
  ExitProgram(program);
}

}  // namespace tw
