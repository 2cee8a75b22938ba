/*
 * Runs the configuration as a dialogue of plain lines, each prompt followed by one line of answer.
 * Start-up loads the file, or creates it after a question, and leaves an open mark; then a loop
 * over menus calls a loop over items, whose edits change the table in memory. Leaving goes by
 * exception from whatever depth a question was asked at, and Run turns it into the exit status.
 * The table as loaded is kept beside the edited one, to tell whether anything changed and to let a
 * save be merged with somebody else's.
 */
#include "app/plain_mode.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "app/config_location.h"
#include "config/config_file.h"
#include "config/config_reader.h"
#include "config/dos_path.h"
#include "config/field_table.h"
#include "config/open_marks.h"
#include "config/runtime_error.h"
#include "config/save_with_answers.h"
#include "config/setting_description.h"
#include "config/setting_rules.h"
#include "config/setting_text.h"
#include "platform/cp437.h"
#include "platform/paths.h"
#include "platform/safe_text.h"
#include "platform/utf8.h"
#include "screens/config_error_screen.h"
#include "screens/info_screen.h"
#include "screens/new_config.h"
#include "screens/open_notice.h"
#include "screens/paths_menu.h"
#include "screens/sound_setup_menu.h"
#include "screens/user_lists.h"
#include "ui/menu_layout.h"
#include "ui/menu_texts.h"
#include "ui/menu_view.h"

namespace tw {

namespace {

// The input ended: the SysOp leaves without saving.
struct InputEnded {};
// The SysOp left (or the file could not be had); the exit status.
struct Leaving {
  int status;
};

// Takes off spaces but no tabs: "  3 " gives "3". An answer of nothing but spaces becomes empty,
// which the item and slot prompts take as Enter.
std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

bool IsBack(const std::string& answer) { return answer == "b" || answer == "B"; }

// A whole number from 1 to `last`, or 0.
int NumberFrom(std::string_view answer, int last) {
  int number = 0;
  const auto [end, error] = std::from_chars(answer.data(), answer.data() + answer.size(), number);
  // The whole answer has to be the number: "3x", "+3", an empty answer and a number too large for
  // an int all give 0. Since valid numbers start at 1, callers can use 0 as "no number".
  if (error != std::errc() || end != answer.data() + answer.size() || number < 1 || number > last) return 0;
  return number;
}

// A line feed at the end opens no further line: "a\nb\n" gives two lines, while the empty line in
// "a\n\nb" is kept and makes three.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// One run of the line mode. It is itself the SaveQuestions that Save passes on, so questions
// during a save come and are answered on the same lines as the others. The system and the location
// are held by reference and must outlive it.
class PlainMode : public SaveQuestions {
 public:
  PlainMode(PlainSystem& system, const ConfigLocation& location)
      : system_(system),
        location_(location),
        path_(location.Path()),
        drives_(DriveMapFromEnvironment(system.environment)) {}

  int Run(const std::string& first_line) {
    // Our mark beside the file goes with us, however the run ends.
    struct MarkRemover {
      PlainMode& mode;
      ~MarkRemover() {
        // The mark is empty until StartUp has got past its questions, so a run that ends earlier
        // removes nothing. As a destructor this also runs when an exception that Run does not
        // catch passes through.
        if (mode.open_mark_) RemoveOpenMark(mode.system_.files, *mode.open_mark_);
      }
    } remover{*this};
    try {
      if (!first_line.empty()) Say(first_line);
      StartUp();
      ChooseMenus();
    } catch (const Leaving& leaving) {
      return leaving.status;
    } catch (const InputEnded&) {
      // Never a save: what was not saved by the SysOp's own word is lost.
      if (!ConfigChanged(loaded_, config_)) {
        Say("End of input: leaving.");
        return 0;
      }
      Say("End of input: leaving without saving; the changes are lost.");
      return 1;
    }
    return 0;
  }

  // SaveQuestions
  bool OverwriteUnreadable(const std::string& why) override {
    return AskYesNo("TWINTALK.CFG changed meanwhile: " + why + ". Overwrite it ? (y/n)");
  }

  // Shows the whole list first, then asks about one conflict at a time. Going back at a later
  // conflict drops the choices made before it, as the answers are applied to the merged table only
  // once the last one is in. The end of the input throws InputEnded out of here, in the middle of
  // the save.
  std::optional<ConfigTable> ChooseInConflicts(const SaveConflicts& found) override {
    const std::vector<LineConflict>& conflicts = found.conflicts;
    Say("Changed meanwhile: another save changed these settings too. Which value stands?");
    for (std::size_t i = 0; i < conflicts.size(); ++i) Say(ConflictLine(i, conflicts[i]));
    std::vector<bool> theirs(conflicts.size(), false);
    for (std::size_t i = 0; i < conflicts.size(); ++i) {
      const std::string prompt = ConflictLine(i, conflicts[i]) + " (y yours, t theirs, b back to the menus)";
      for (;;) {
        const std::string answer = AskCommand(prompt);
        if (IsBack(answer)) return std::nullopt;
        if (answer == "y" || answer == "Y" || answer == "t" || answer == "T") {
          theirs[i] = answer == "t" || answer == "T";
          break;
        }
        NotUnderstood(answer, "y keeps yours, t takes theirs, b goes back to the menus, nothing saved");
      }
    }
    return WithChosenValues(found.merged, conflicts, theirs);
  }

 private:
  // ---- Lines out and in.

  // Every line out is plain: a control code in a value is written as \xHH.
  void Say(std::string_view line) { system_.lines.WriteLine(Printable(line)); }
  void SayAll(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) Say(line);
  }
  // A value (code page 437) in the terminal's character set.
  std::string Value(std::string_view codes) const {
    return system_.utf8 ? cp437::ToUtf8(codes) : std::string(codes);
  }

  // The prompt as a line of its own, then the answer; the end of the input
  // leaves.
  std::string Ask(std::string_view prompt) {
    // The answer comes back with its blanks, which may belong to a value; AskCommand takes them
    // off where they do not count.
    Say(prompt);
    std::optional<std::string> line = system_.lines.ReadLine();
    if (!line) throw InputEnded{};
    return *line;
  }
  // An answer that is a key or a number: blanks around it do not count.
  std::string AskCommand(std::string_view prompt) { return Trimmed(Ask(prompt)); }

  void NotUnderstood(const std::string& answer, std::string_view understood) {
    Say(Quoted(answer) + " is not understood here: " + std::string(understood) + ".");
  }

  // Enter alone is no answer here: the question is repeated until y or n comes, or the input ends.
  // There is no default, so an empty line in a script decides nothing.
  bool AskYesNo(std::string_view question) {
    for (;;) {
      const std::string answer = AskCommand(question);
      if (answer == "y" || answer == "Y") return true;
      if (answer == "n" || answer == "N") return false;
      NotUnderstood(answer, "y or n");
    }
  }

  // What the SysOp typed for a value, in the file's code page, or nothing
  // after saying why it cannot be one.
  std::optional<std::string> TypedCodes(const std::string& answer, int limit) {
    std::string codes = answer;
    if (system_.utf8) {
      // Converted before the length is checked, because the limit counts codes of the file and not
      // bytes typed. Ten "é" are 20 bytes of UTF-8 but 10 codes, and so fit a limit of 10.
      const cp437::Utf8Reading reading = cp437::ReadUtf8(answer);
      if (reading.malformed) {
        Say("That is not UTF-8 text; nothing was changed.");
        return std::nullopt;
      }
      if (reading.missing) {
        char code_point[16];
        // At least four digits, as in U+20AC for the euro sign. The longest code point has six,
        // which with "U+" and the final NUL takes 9 of the 16 bytes.
        std::snprintf(code_point, sizeof code_point, "U+%04X", static_cast<unsigned>(*reading.missing));
        Say(Quoted(utf8::Encode(*reading.missing)) + " (" + code_point +
            ") has no place in the file's character set; nothing was changed.");
        return std::nullopt;
      }
      codes = reading.codes;
    }
    // Checked after the conversion, so that it covers both ways the codes can have come about. A
    // limit of 0 below means that no length is checked.
    if (codes.find_first_of(kCodesNoValueHolds) != std::string::npos) {
      Say("A value cannot hold code 26 or NUL; nothing was changed.");
      return std::nullopt;
    }
    if (limit > 0 && codes.size() > static_cast<std::size_t>(limit)) {
      Say("At most " + std::to_string(limit) + " characters; nothing was changed.");
      return std::nullopt;
    }
    return codes;
  }

  // ---- Start-up: the file, a new one, the others who have it open.

  void Leave(int status) {
    Say("Exiting ...");
    // Thrown, not returned: Run catches it, and whatever follows a call of Leave is not reached.
    // Callers rely on this and put no return behind it.
    throw Leaving{status};
  }

  void StartUp() {
    FileSystem& files = system_.files;
    ConfigLoad load = LoadConfig(files, path_, config_);
    // A name that is no file's, or a link that leads nowhere, is refused
    // before the question, as the menus and --init refuse it.
    if (load.missing()) {
      // A missing file without a refusal goes on to the loop below, where the SysOp is asked
      // whether to create it.
      if (const std::optional<std::string> refusal = NewFileRefusal(location_, files)) {
        Say("twconfig: " + *refusal);
        throw Leaving{1};
      }
    }
    while (!load.opened) {
      AskForNewFile();
      new_config_created_ = true;
      // The new file is read back through the same load as an existing one, so config_ comes from
      // what is on the disk. If it still cannot be opened, the question comes again.
      load = LoadConfig(files, path_, config_);
    }
    Say("reading configuration-file ... " + path_);
    // The old layout has words of its own and is picked out before the general report for a load
    // that failed.
    if (load.status == ConfigLoad::Status::kOldLayout) {
      Say(kOldLayoutError);
      Say("Note: " + Trimmed(kOldLayoutNote[0]) + " " + Trimmed(kOldLayoutNote[1]));
      throw Leaving{1};
    }
    if (!load.ok()) {
      SayAll(SplitLines(ConfigLoadReport(path_, load, files)));
      throw Leaving{1};
    }
    // Taken before any edit is possible: this copy is what ConfigChanged compares with and what a
    // save starts from to find out who changed what.
    loaded_ = config_;
    const std::vector<OpenMark> others = OthersWithFileOpen(files, path_, system_.processes);
    if (!others.empty()) {
      const std::vector<std::string> notice = OpenNoticeLines(others);
      // The last line of the notice is the question itself, so the loop stops one short of it: of
      // four lines, three are said and the fourth is asked.
      for (std::size_t i = 0; i + 1 < notice.size(); ++i) Say(notice[i]);
      if (!AskYesNo(notice.back())) Leave(0);
    }
    // Left only after the others were looked up and the SysOp chose to go on. Done earlier, our
    // own mark would already stand there during the search, and a run that was declined would have
    // left one for nothing.
    open_mark_ = LeaveOpenMark(files, path_, system_.processes);
  }

  // The new-file dialog as a question; returns once the new file is written.
  void AskForNewFile() {
    const std::string& directory = location_.directory;
    const NewConfigPlace place{directory, path_, system_.files};
    for (;;) {
      // Looked at anew on each turn, since a failed write may have changed what stands there and
      // the time goes into the name of the copy.
      const NewConfigCase found = LookAtConfigPlace(place, system_.local_time());
      const bool unreadable = found.probe.state == ConfigProbe::State::kUnreadable;
      if (unreadable) {
        Say(path_ + " cannot be read: " + found.probe.reason);
        Say("y keeps it as " + FileNameOf(found.backup_path));
      } else {
        // The root directory has no name of its own once its separator is gone.
        Say("No Config-File found in " + (directory.empty() ? std::string("/") : directory));
      }
      if (!AskYesNo("Create a new one ? (y/n)")) {
        Say("No Config-File ... ABORTING!");
        Leave(0);
      }
      Say("New Configuration-File ...");
      std::optional<std::string> backup;
      // Without an unreadable file there is nothing to keep, and the empty optional says so to the
      // write.
      if (unreadable) backup = found.backup_path;
      const std::optional<FileError> failure = WriteDefaultsInPlace(place, backup);
      if (!failure) return;
      // A failed write is no end: the reason is said and the loop asks again, so the SysOp can put
      // things right and answer y once more, or leave with n.
      Say(FailedWriteText(*failure, path_, system_.files));
    }
  }

  // ---- The menus and their items.

  static std::string Label(Menu menu, int item) {
    // The General menu has a table of its own, as its items are tools and not settings. Items
    // count from 1 and the array from 0, so item 1 is entry 0.
    if (menu == Menu::kGeneral) return std::string(kGeneralItems[item - 1].label);
    return std::string(Field(FieldIndexOf(menu, item)).label);
  }
  static std::string Help(Menu menu, int item) {
    if (menu == Menu::kGeneral) return std::string(kGeneralItems[item - 1].help);
    return std::string(Field(FieldIndexOf(menu, item)).help);
  }

  // A setting's value as its menu shows it, but whole; a colour by its number.
  std::string ShownText(const FieldInfo& field) const {
    const std::string& entry = config_[field.index];
    if (field.shown == ValueForm::kSquare) return Value(entry);
    const std::string shown = ShownValue(field, entry, INT_MAX, ValueMoment::kEdited);
    return Value(field.shown == ValueForm::kNoYes ? Trimmed(shown) : shown);
  }

  // Whether an item can be chosen now: never the Toggles junction, the
  // receiver's items only while netmails are posted.
  bool Reachable(Menu menu, int item) const {
    const int junction = LayoutOf(menu).junction_item;
    // The last item depends on the settings, so an item's answer can change during the run, right
    // after Post NetMails is flipped.
    return item != junction && item <= LastItemOf(config_, menu);
  }

  std::string ItemLine(Menu menu, int item) const {
    std::string line = std::to_string(item) + " " + Label(menu, item);
    if (menu == Menu::kGeneral) return line;
    line += ": " + ShownText(Field(FieldIndexOf(menu, item)));
    if (!Reachable(menu, item)) line += " (only while Post NetMails is YES)";
    return line;
  }

  void ListMenu(Menu menu) {
    Say(std::to_string(static_cast<int>(menu)) + " " + std::string(MenuName(menu)));
    const MenuLayout& layout = LayoutOf(menu);
    // Goes to the layout's full count, not to the last item that can be chosen: the receiver's
    // items are listed even while they are out of reach, with the note ItemLine adds.
    for (int item = 1; item <= layout.items; ++item) {
      if (item == layout.junction_item) continue;
      Say(ItemLine(menu, item));
      if (const std::string help = Help(menu, item); !help.empty()) Say("  " + help);
    }
  }

  static std::string MenusPrompt() {
    std::string prompt = "Menu:";
    for (const Menu menu : kMenus) {
      prompt += " " + std::to_string(static_cast<int>(menu)) + " " + std::string(MenuName(menu)) + ",";
    }
    // Takes off the comma that the loop put behind the last menu.
    prompt.pop_back();
    return prompt + " (b leaves as Esc does, ? keys)";
  }

  [[noreturn]] void ChooseMenus() {
    for (;;) {
      const std::string answer = AskCommand(MenusPrompt());
      if (answer == "?") {
        Say("1-6: opens that menu and lists its items");
        Say("b: leaves as Esc does in the menus: Exit w/o Save, asking \"Save Changes ? (y/n)\" when "
            "something was changed");
        Say("At any question, the end of the input leaves without saving.");
      } else if (IsBack(answer)) {
        // Comes back only when the SysOp wanted to save and nothing was written; the edits are
        // still there and the menus are offered again.
        ExitWithoutSave();
      } else if (const int number = NumberFrom(answer, kMenuCount)) {
        RunMenu(kMenus[number - 1]);
      } else {
        NotUnderstood(answer, "1-6 opens a menu, b leaves, ? lists the keys");
      }
    }
  }

  void RunMenu(Menu menu) {
    ListMenu(menu);
    const int items = LayoutOf(menu).items;
    const int junction = LayoutOf(menu).junction_item;
    const std::string range = "1-" + std::to_string(items);
    // Built once from the full count of items, so the range shown does not shrink with the
    // settings; an item out of reach gets its own answer below.
    const std::string prompt =
        std::string(MenuName(menu)) + ": item? (" + range + ", Enter lists them, b back, ? keys)";
    for (;;) {
      const std::string answer = AskCommand(prompt);
      if (answer.empty()) {
        ListMenu(menu);
      } else if (IsBack(answer)) {
        return;
      } else if (answer == "?") {
        Say(range + ": chooses that item; a switch flips at once, any other asks for its value");
        Say("?N: explains item N");
        Say("Enter: lists the items again");
        Say("b: back to the choice of menus");
      } else if (answer[0] == '?') {
        // Blanks after the question mark are allowed, so "?3" and "? 3" both explain item 3. An
        // item can be explained even while it cannot be chosen.
        const int item = NumberFrom(Trimmed(std::string_view(answer).substr(1)), items);
        if (item != 0 && item != junction) ExplainItem(menu, item);
        else NotUnderstood(answer, "?N explains item N, " + range);
      } else if (const int chosen = NumberFrom(answer, items); chosen != 0 && chosen != junction) {
        // The junction was already ruled out above, so an item that is not reachable here lies
        // beyond the last one, and the message can name Post NetMails as the reason.
        if (Reachable(menu, chosen)) RunItem(menu, chosen);
        else Say(Label(menu, chosen) + " can be chosen only while Post NetMails is YES.");
      } else {
        NotUnderstood(answer, range + " chooses an item, Enter lists them, b goes back, ? lists the keys");
      }
    }
  }

  void Explain(const FieldInfo& field) {
    for (const std::string& line : DescriptionLines(DescribeSetting(field))) Say(Value(line));
  }

  // ?N: the setting of item N explained; a tool of the General menu by its help line.
  void ExplainItem(Menu menu, int item) {
    // 0 stands for "no setting". In the General menu the password alone has one to describe; the
    // other tools fall through to their help line.
    const int entry = menu == Menu::kGeneral ? (item == general_item::kPassword ? kSysOpPasswordIndex : 0)
                                             : FieldIndexOf(menu, item);
    if (entry != 0) return Explain(Field(entry));
    Say(Label(menu, item) + ": " + Help(menu, item));
  }

  void RunItem(Menu menu, int item) {
    if (menu == Menu::kGeneral) {
      switch (item) {
        case general_item::kInformation: SayAll(InfoLines()); return;
        case general_item::kQuietUsers: return EditUserList(UserList::kQuiet, item);
        case general_item::kBlackList: return EditUserList(UserList::kBlack, item);
        case general_item::kPassword: return EditPassword();
        case general_item::kSaveAndExit: return SaveAndExit();
        case general_item::kExitWithoutSave: return ExitWithoutSave();
      }
      return;
    }
    const FieldInfo& field = Field(FieldIndexOf(menu, item));
    switch (field.rule.kind) {
      case RuleKind::kNotEdited: return;
      case RuleKind::kSwitch: return Switch(menu, item, field);
      case RuleKind::kColour: return EditColour(menu, item, field);
      default: break;
    }
    // A function and not a finished text, because EditValue says the line before and after the
    // edit and the second time must show the new value.
    const auto item_line = [this, menu, item] { return ItemLine(menu, item); };
    EditValue(field, config_[field.index], item_line);
  }

  // A switch flips at once and says its new word.
  void Switch(Menu menu, int item, const FieldInfo& field) {
    config_.Set(field.index, FlipSwitch(field.rule, config_[field.index]));
    Say(ItemLine(menu, item));
    // This switch decides whether the receiver's items can be chosen, so the change is told at
    // once instead of showing up at the next listing.
    if (field.index == kPostNetMailsIndex) {
      const std::string items =
          std::string(Field(FieldIndexOf(Menu::kToggles, toggles_item::kReceiver)).label) + " and " +
          std::string(Field(FieldIndexOf(Menu::kToggles, toggles_item::kAddress)).label);
      Say(NetMailsPosted(config_) ? items + " can be chosen now."
                                  : items + " cannot be chosen while Post NetMails is NO.");
    }
    // In a run that created the file, the titles follow the sound: the menu anew.
    if (menu == Menu::kSoundSetup && item == sound_setup_item::kSoundBlaster && new_config_created_) {
      StoreTitlesForSound(config_);
      ListMenu(menu);
    }
  }

  // A chat colour is asked for by its number.
  void EditColour(Menu menu, int item, const FieldInfo& field) {
    Say(ItemLine(menu, item));
    for (;;) {
      const std::string answer = AskCommand("Colour number? (1-15, Enter keeps it, b back, ? explains)");
      if (IsBack(answer)) return;
      if (answer == "?") {
        Explain(field);
        continue;
      }
      if (!answer.empty()) {
        const RuleResult result = ApplyRule(field, config_[field.index], answer);
        // A colour the rule would replace is refused and asked for again, whereas EditValue stores
        // the replacement. Enter skips the rule altogether and leaves the entry as it stands.
        if (result.replaced()) {
          NotUnderstood(answer, "a colour from 1 to 15");
          continue;
        }
        config_.Set(field.index, result.value);
      }
      Say(ItemLine(menu, item));
      return;
    }
  }

  // A value typed in, with the rule the menus apply: Enter keeps what
  // stands, as Esc does in the menus, and the rule then still catches a bad
  // value from the file. `initial` is what the menus' field opens with.
  void EditValue(const FieldInfo& field, const std::string& initial,
                 const std::function<std::string()>& item_line) {
    Say(item_line());
    const std::string prompt =
        std::string(field.rule.kind == RuleKind::kUserName ? "Name" : "New value") + "? (at most " +
        std::to_string(field.limit) + " characters, " +
        (field.rule.kind == RuleKind::kUserName ? "Enter or the same name frees the slot"
                                                : "Enter keeps it") +
        ", b back, ? explains)";
    const std::string opened = initial;  // `initial` may be the entry itself
    for (;;) {
      // Not trimmed, as blanks may belong to the value: "b" alone goes back, while " b" is taken
      // as typed text.
      const std::string answer = Ask(prompt);
      if (IsBack(answer)) return;
      if (answer == "?") {
        Explain(field);
        continue;
      }
      // The opening value is in the file's code page already, so Enter bypasses the conversion and
      // the length check but still goes through the rule below.
      std::optional<std::string> typed = answer.empty() ? opened : TypedCodes(answer, field.limit);
      if (!typed) continue;
      const DirectoryLookup exists = [this](const std::string& path) {
        return DirectoryExists(path, drives_, system_.files);
      };
      const RuleResult result = ApplyRule(field, config_[field.index], *typed, exists);
      // Stored even when the rule replaced what was typed; the SysOp is then told why and what
      // stands there now. A missing directory brings just a warning, and the path stays stored.
      config_.Set(field.index, result.value);
      if (result.replaced()) Say(WhyReplaced(field, *typed) + ": stored " + Value(result.value));
      Say(item_line());
      if (result.directory_missing) Say(kMissingDirectoryWarning);
      return;
    }
  }

  // The SysOp's key password, as the box beside the General menu shows it.
  void EditPassword() {
    const FieldInfo& field = Field(kSysOpPasswordIndex);
    const auto line = [this, &field] { return std::string(field.label) + ": " + ShownText(field); };
    EditValue(field, config_[field.index], line);
  }

  void EditUserList(UserList list, int item) {
    const std::string name(kGeneralItems[item - 1].label);
    // Both lists share the code below; this is the one place that tells them apart, by turning a
    // slot number into the index of its setting.
    const auto entry_of = [list](int slot) {
      return list == UserList::kQuiet ? QuietUserIndex(slot) : BlackUserIndex(slot);
    };
    const auto slot_line = [this, &entry_of](int slot) {
      const FieldInfo& field = Field(entry_of(slot));
      return std::to_string(slot) + " " + std::string(field.label) + ": " + Value(config_[field.index]);
    };
    const auto list_slots = [&] {
      Say(name);
      for (int slot = 1; slot <= kUserListSlots; ++slot) Say(slot_line(slot));
    };
    list_slots();
    const std::string prompt = name + ": slot? (1-10, Enter lists them, b back, ? keys)";
    for (;;) {
      const std::string answer = AskCommand(prompt);
      if (answer.empty()) {
        list_slots();
      } else if (IsBack(answer)) {
        return;
      } else if (answer == "?") {
        Say("1-10: types a name into that slot; Enter there, or the name it holds, frees it");
        Say("Enter: lists the slots again");
        Say("b: back to the General menu");
      } else if (const int slot = NumberFrom(answer, kUserListSlots)) {
        const FieldInfo& field = Field(entry_of(slot));
        // The edit opens with SlotFieldText of the entry instead of the entry itself, and Enter
        // hands that text to the rule. The prompt's promise that Enter frees the slot rests on
        // this.
        EditValue(field, SlotFieldText(config_[field.index]), [&] { return slot_line(slot); });
      } else {
        NotUnderstood(answer, "1-10 chooses a slot, Enter lists them, b goes back, ? lists the keys");
      }
    }
  }

  // ---- Leaving, as the General menu's last two items do.

  std::string ConflictLine(std::size_t i, const LineConflict& conflict) const {
    // Conflicts are counted from 0 inside and from 1 on the screen. The values are converted for
    // the terminal first and then quoted.
    return std::to_string(i + 1) + " " + std::string(SettingName(Field(conflict.line))) + ": yours " +
           Quoted(Value(conflict.ours)) + ", theirs " + Quoted(Value(conflict.theirs));
  }

  // True once the file is written; a failure is said, and the menus go on.
  bool Save() {
    // Passing *this lets the save call back into OverwriteUnreadable and ChooseInConflicts when it
    // needs an answer.
    const SaveOutcome saved = SaveWithAnswers(system_.files, path_, loaded_, config_, *this);
    switch (saved.kind) {
      case SaveOutcome::Kind::kSaved: return true;
      case SaveOutcome::Kind::kSavedMerged: Say("merged with changes made meanwhile"); return true;
      case SaveOutcome::Kind::kFailed:
        Say(FailedWriteText(saved.error, path_, system_.files));
        Say("Nothing was saved; every change is kept.");
        return false;
      case SaveOutcome::Kind::kBackToMenus: Say("Nothing was saved."); return false;
    }
    return false;
  }

  void SaveAndExit() {
    Say("saving changes ...");
    // If nothing was written this returns, and the item prompt comes again with the edits still in
    // the table.
    if (Save()) Leave(0);
  }

  void ExitWithoutSave() {
    // Without changes there is no question. With changes, n leaves with status 0 as well, since
    // the SysOp gave up the edits by choice.
    if (!ConfigChanged(loaded_, config_)) Leave(0);
    if (!AskYesNo("Save Changes ? (y/n)")) Leave(0);
    Say("saving changes ...");
    if (Save()) Leave(0);
  }

  PlainSystem& system_;
  const ConfigLocation& location_;
  const std::string path_;
  // Read from the environment once, when the run starts, and used for each directory check after
  // that.
  const DriveMap drives_;
  ConfigTable config_;
  // The values as StartUp read them; edits go to config_ alone.
  ConfigTable loaded_;
  // Set once this run has created the file. The Sound Blaster switch then also rewrites the
  // titles, which it leaves alone for a file that was there before.
  bool new_config_created_ = false;
  std::optional<std::string> open_mark_;
};

}  // namespace

int RunPlainMode(PlainSystem& system, const ConfigLocation& location, const std::string& first_line) {
  return PlainMode(system, location).Run(first_line);
}

}  // namespace tw
