#include "app/command_modes.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <variant>

#include "app/command_options.h"
#include "app/config_location.h"
#include "app/exit_program.h"
#include "config/config_check.h"
#include "config/config_file.h"
#include "config/config_reader.h"
#include "config/defaults.h"
#include "config/door_reading.h"
#include "config/dos_path.h"
#include "config/setting_description.h"
#include "config/setting_keys.h"
#include "config/setting_lines.h"
#include "config/setting_rules.h"
#include "config/setting_text.h"
#include "platform/cp437.h"
#include "platform/safe_text.h"
#include "platform/utf8.h"

#ifndef TW_VERSION
#error "TW_VERSION comes from project() in CMakeLists.txt"
#endif

namespace tw {

namespace {

using Mode = Invocation::Mode;

constexpr std::size_t kMostBytesChecked = 16 << 20;
// A settings file holds at most 99 values; far more is no settings file.
constexpr std::size_t kMostSettingsFileBytes = std::size_t{256} << 20;
#ifdef _WIN32
constexpr const char* kProgram = "twconfig.exe";
constexpr const char* kExampleNode1 = "C:\\BBS\\NODE1";
constexpr const char* kExampleNode2 = "C:\\BBS\\NODE2";
#else
constexpr const char* kProgram = "twconfig";
constexpr const char* kExampleNode1 = "/srv/bbs/node1";
constexpr const char* kExampleNode2 = "/srv/bbs/node2";
#endif
// Refused lines of --set-from told one by one; a file with more is no
// settings file either, and the rest are only counted.
constexpr std::size_t kMostRefusedLinesTold = 100;

// What a rule takes, and what it refuses as the menus would replace it, in
// the words of the setting's description.
std::string Allowed(const FieldInfo& field) {
  const SettingDescription description = DescribeSetting(field);
  if (description.replaced.empty()) return description.form;
  return description.form + " (in the menus " + description.replaced + ")";
}

class Command {
 public:
  Command(const Invocation& invocation, CommandContext& context)
      : invocation_(invocation), context_(context) {}

  int Run() {
    switch (invocation_.mode) {
      case Mode::kHelp: return Help();
      case Mode::kVersion:
        context_.out << kProgram << " " << TW_VERSION << " (" << kSignOffTitle << " configuration utility)\n";
        return 0;
      default: break;
    }
    const std::optional<ConfigLocation> location =
        LocateConfig(invocation_.path, context_.executable_path, context_.current_directory, context_.files);
    if (!location) return Fail(2, "the directory of the program cannot be found; give PATH");
    path_ = location->Path();
    switch (invocation_.mode) {
      case Mode::kInit:
        if (const std::optional<std::string> refusal =
                NewFileRefusal(*location, context_.files, invocation_.force)) {
          return Fail(2, *refusal);
        }
        return Init(*location);
      case Mode::kCheck: return Check();
      case Mode::kList: return Load() ? List() : 2;
      case Mode::kGet: return Load() ? Get() : 2;
      case Mode::kSet: return Load() ? Set(invocation_.settings) : 2;
      case Mode::kSetFrom: return Load() ? SetFrom() : 2;
      case Mode::kReset: return Load() ? Reset() : 2;
      case Mode::kExplain: return Explain();
      default: return 2;
    }
  }

 private:
  // Messages name paths and values as given: their control characters go out escaped.
  int Fail(int status, const std::string& message) {
    context_.err << "twconfig: " << Printable(message) << "\n";
    return status;
  }
  // Values go out in the terminal's character set.
  std::string ForTerminal(const std::string& codes) const {
    return context_.utf8 ? cp437::ToUtf8(codes) : codes;
  }
  // A value as --list and --get print it: as data, byte for byte, to a pipe or
  // a file; on a terminal its control codes escaped as in messages (in UTF-8
  // every code is a glyph already), so that a value cannot act on the terminal.
  std::string ValueOut(const std::string& codes) const {
    return !context_.utf8 && context_.out_is_terminal ? Printable(codes) : ForTerminal(codes);
  }

  int Help() {
    context_.out << UsageText(kProgram);
    const std::optional<ConfigLocation> location =
        LocateConfig(std::nullopt, context_.executable_path, context_.current_directory, context_.files);
    if (location) context_.out << "\nTWINTALK.CFG without PATH: " << Printable(location->Path()) << "\n";
    context_.out << "\nKEY is a setting's name (see --list) or its line in the file, 1-99.\n"
                    "\n--set and --set-from refuse a value the menus would replace (--explain KEY says\n"
                    "which), and store with a warning one the door may read otherwise than meant:\n"
                    "a negative number, a sign, a fraction or text after a number, hours that are\n"
                    "no times of day, an address whose parts are no numbers, a missing directory.\n"
                    "\nOne door's settings copied to another:\n"
                 << "  " << kProgram << " --list " << kExampleNode1 << " | " << kProgram << " --set-from - "
                 << kExampleNode2 << "\n";
    return 0;
  }

  int Init(const ConfigLocation& location) {
    const std::optional<FileError> error = WriteDefaultConfigFile(path_, invocation_.force, context_.files);
    if (!error) return 0;
    // Something came to stand at the path since it was looked at.
    if (error->operation == FileOperation::kOpenForWriting && error->error_number == EEXIST) {
      if (const std::optional<std::string> refusal = NewFileRefusal(location, context_.files)) {
        return Fail(2, *refusal);
      }
    }
    return Fail(2, path_ + ": cannot be written: " + FileErrorReason(*error));
  }

  // Why the file's lines cannot be had, after "PATH: ".
  std::string WhyNotLoaded(const ConfigLoad& load) const {
    switch (load.status) {
      case ConfigLoad::Status::kLoaded: break;
      case ConfigLoad::Status::kUnreadable: return "cannot be read: " + FileErrorReason(load.error);
      case ConfigLoad::Status::kTooShort:
        if (load.lf_line_ends) return LfLineEndsAdvice(path_);
        return "the file " + EndsAfterLines(static_cast<std::size_t>(load.complete_lines)) +
               "; 100 are needed";
      case ConfigLoad::Status::kOldLayout:
        return "line 100 does not begin with the layout marker: a file of an older layout";
    }
    return {};
  }

  // The file's lines, or a message saying why they cannot be had.
  bool Load(const LoadOptions& options = {}) {
    const ConfigLoad load = LoadConfig(context_.files, path_, table_, options);
    if (load.ok()) {
      loaded_ = table_;
      return true;
    }
    // --check tells what is wrong with a file it can read itself.
    if (options.bytes && load.status != ConfigLoad::Status::kUnreadable) return true;
    Fail(2, path_ + ": " + WhyNotLoaded(load));
    return false;
  }

  int List() {
    for (int line = 1; line < kFormatMarkerIndex; ++line) {
      if (invocation_.changed && table_[line] == Field(line).default_value) continue;
      context_.out << SettingLine(Field(line), ValueOut(table_[line]));
    }
    return 0;
  }

  static std::string UnknownSetting(std::string_view key) {
    return "unknown setting " + QuotedCut(key) + "; " + UnknownKeyAdvice(key);
  }

  // The field a KEY names, or a message with the nearest key.
  const FieldInfo* Setting(const std::string& key) {
    const FieldInfo* field = FieldOfSettingKey(key);
    if (!field) Fail(2, UnknownSetting(key));
    return field;
  }

  int Get() {
    std::vector<const FieldInfo*> fields;
    for (const std::string& key : invocation_.keys) {
      const FieldInfo* field = Setting(key);
      if (!field) return 2;
      fields.push_back(field);
    }
    for (const FieldInfo* field : fields) context_.out << ValueOut(table_[field->index]) << "\n";
    return 0;
  }

  // The value in the file's code page; a message when it cannot be one.
  std::optional<std::string> FileText(const FieldInfo& field, std::string_view given) {
    std::string codes;
    if (!context_.utf8) {
      codes = given;
    } else {
      cp437::Utf8Reading reading = cp437::ReadUtf8(given);
      if (reading.malformed) {
        refusals_.push_back(std::string(field.key) + ": the value is not UTF-8 text");
        return std::nullopt;
      }
      if (reading.missing) {
        char code_point[16];
        std::snprintf(code_point, sizeof code_point, "U+%04X", static_cast<unsigned>(*reading.missing));
        refusals_.push_back(std::string(field.key) + ": " + Quoted(utf8::Encode(*reading.missing)) + " (" +
                            code_point + ") has no place in the file's character set");
        return std::nullopt;
      }
      codes = std::move(reading.codes);
    }
    return codes;
  }

  // One --set on the working table: refused (noted), or applied.
  void SetOne(const FieldInfo& field, std::string_view given, const DriveMap& drives) {
    const std::optional<std::string> typed = FileText(field, given);
    if (!typed) return;
    const std::string refused = std::string(field.key) + ": " + QuotedCut(given) + " is not allowed: ";
    const DirectoryLookup exists = [&](const std::string& path) {
      return DirectoryExists(path, drives, context_.files);
    };
    const ValueAdmission admission = AdmitValue(field, table_[field.index], *typed, exists);
    using Refusal = ValueAdmission::Refusal;
    switch (admission.refusal) {
      case Refusal::kNone: break;
      case Refusal::kCodeNotCarried:
        refusals_.push_back(std::string(field.key) + ": a value cannot hold a line end or code 26");
        return;
      case Refusal::kEmpty: refusals_.push_back(refused + "it cannot be empty"); return;
      case Refusal::kTooLong:
        refusals_.push_back(refused + "at most " + std::to_string(field.limit) + " characters");
        return;
      case Refusal::kAgainstRule: refusals_.push_back(refused + Allowed(field)); return;
    }
    const RuleResult& result = admission.result;
    table_.Set(field.index, result.value);
    if (const std::string doubt = DoorMisreading(field, result.value); !doubt.empty()) {
      warnings_.push_back(std::string(field.key) + ": " + ForTerminal(doubt));
    }
    if (result.directory_missing) {
      warnings_.push_back(std::string(field.key) + ": directory " + Quoted(ForTerminal(result.value)) +
                          " does not exist" + WhyNotFound(result.value, drives));
    }
  }

  int Set(const std::vector<std::pair<std::string, std::string>>& settings) {
    const DriveMap drives = DriveMapFromEnvironment(context_.environment);
    for (const auto& [key, value] : settings) {
      const FieldInfo* field = Setting(key);
      if (!field) return 2;
      SetOne(*field, value, drives);
    }
    return Save();
  }

  int Reset() {
    std::vector<std::pair<std::string, std::string>> defaults;
    for (const std::string& key : invocation_.keys) {
      const FieldInfo* field = Setting(key);
      if (!field) return 2;
      defaults.emplace_back(key, ForTerminal(DefaultValue(field->index)));
    }
    return Set(defaults);
  }

  // Every line of the file as one --set; each message names its line, and is
  // told as the line is read, so that a file of many lines costs no more than
  // its text. A line that is no KEY=VALUE, names no setting or names one
  // again is wrong usage (status 2).
  int SetFrom() {
    const std::string& file = invocation_.settings_file;
    settings_name_ = file == "-" ? "standard input" : file;
    const std::string& name = settings_name_;
    const SettingsText read = ReadSettingsFile(file);
    if (read.error) return Fail(2, name + ": cannot be read: " + FileErrorReason(*read.error));
    if (read.too_large) {
      return Fail(2, name + ": more than " + std::to_string(kMostSettingsFileBytes >> 20) +
                         " MiB; not a file of settings");
    }
    const DriveMap drives = DriveMapFromEnvironment(context_.environment);
    bool wrong_usage = false;
    std::size_t refused_lines = 0;
    const auto refuse = [&](const SettingsFileLine& line, const std::string& message) {
      if (++refused_lines <= kMostRefusedLinesTold) Fail(2, At(line.number) + message);
    };
    SettingsFileReader reader(read.text);
    for (SettingsFileLine line; reader.Next(line);) {
      const FieldInfo* field = line.assignment ? FieldOfSettingKey(line.key) : nullptr;
      if (!field) {
        wrong_usage = true;
        // The nearest key is looked for only for a message that is told.
        const bool told = refused_lines < kMostRefusedLinesTold;
        refuse(line, !told             ? std::string()
                     : line.assignment ? UnknownSetting(line.key)
                                       : "not KEY=VALUE: " + QuotedCut(line.text));
        continue;
      }
      if (const int first = given_on_[field->index]) {
        wrong_usage = true;
        refuse(line,
               std::string(field->key) + ": given again; line " + std::to_string(first) + " gave it first");
        continue;
      }
      given_on_[field->index] = line.number;
      const std::size_t warnings = warnings_.size();
      SetOne(*field, line.value, drives);
      for (const std::string& refusal : refusals_) refuse(line, refusal);
      refusals_.clear();
      for (std::size_t i = warnings; i < warnings_.size(); ++i) warnings_[i].insert(0, At(line.number));
    }
    if (refused_lines > kMostRefusedLinesTold) {
      Fail(2, name + ": " + std::to_string(refused_lines - kMostRefusedLinesTold) +
                  " more refused lines not told");
    }
    if (refused_lines > 0) return wrong_usage ? 2 : 1;
    return Save();
  }

  // "FILE:LINE: " of the --set-from line that gave a setting; nothing for --set.
  std::string At(int line) const {
    return line > 0 ? settings_name_ + ":" + std::to_string(line) + ": " : std::string();
  }

  // FILE's text; "-" is standard input.
  SettingsText ReadSettingsFile(const std::string& file) {
    if (file == "-") {
      return ReadSettingsText(context_.files, context_.files.StandardInput(), kMostSettingsFileBytes);
    }
    // Opened as any reader would: a named pipe waits for its writer.
    FileHandle opened;
    do opened = context_.files.OpenToRead(file, Waiting::kForAWriter);
    while (!opened && errno == EINTR);
    if (!opened) {
      SettingsText unopened;
      unopened.error = FileError{FileOperation::kOpenForReading, errno};
      return unopened;
    }
    SettingsText read = ReadSettingsText(context_.files, opened, kMostSettingsFileBytes);
    const std::optional<FileError> closed = CloseAfterReading(context_.files, opened);
    if (!read.error) read.error = closed;
    return read;
  }

  // Writes the working table unless a value was refused (then nothing is
  // written and the status is `refused`), merged with what changed meanwhile.
  int Save(int refused = 1) {
    if (!refusals_.empty()) {
      for (const std::string& refusal : refusals_) Fail(refused, refusal);
      return refused;
    }
    if (table_ == loaded_) return Written();
    // A signal that would end twconfig waits until the file is whole and the
    // save reported; it then ends the program as it would have at once.
    int status = 0;
    const auto write = [&] {
      status = Written();
      context_.out.flush();
      context_.err.flush();
    };
    if (context_.holding_endings) context_.holding_endings(write);
    else write();
    return status;
  }

  // Saves the working table (when it changed) and tells how that went.
  int Written() {
    if (table_ != loaded_) {
      // Merged with what another save changed since we read the file.
      const SaveResult result = SaveConfig(context_.files, path_, loaded_, table_);
      if (const auto* failed = std::get_if<SaveFailed>(&result)) {
        return Fail(2, path_ + ": cannot be written: " + FileErrorReason(failed->error));
      }
      if (const auto* unreadable = std::get_if<FileUnreadable>(&result)) {
        return Fail(2, path_ + " changed meanwhile: " + unreadable->why + "; nothing was written");
      }
      if (const auto* conflicts = std::get_if<SaveConflicts>(&result)) {
        for (const LineConflict& conflict : conflicts->conflicts) {
          Fail(1, At(given_on_[conflict.line]) + std::string(Field(conflict.line).key) +
                      ": changed meanwhile to " + QuotedCut(ForTerminal(conflict.theirs)) +
                      "; nothing was written");
        }
        return 1;
      }
      if (std::holds_alternative<SavedMerged>(result))
        context_.err << "twconfig: merged with changes made meanwhile\n";
    }
    // Said once the values stand in the file.
    for (const std::string& warning : warnings_)
      context_.err << "twconfig: warning: " << Printable(warning) << "\n";
    return 0;
  }

  // Each key's description, with its value in the file; a password as stars
  // unless --show-password asks for it.
  int Explain() {
    std::vector<const FieldInfo*> fields;
    for (const std::string& key : invocation_.keys) {
      // The layout marker is explained too, though no script may set it.
      const FieldInfo* field = FieldOfKey(key) ? FieldOfKey(key) : Setting(key);
      if (!field) return 2;
      fields.push_back(field);
    }
    const ConfigLoad load = LoadConfig(context_.files, path_, table_);
    for (const FieldInfo* field : fields) {
      if (field != fields.front()) context_.out << "\n";
      for (const std::string& line : DescriptionLines(DescribeSetting(*field)))
        context_.out << ForTerminal(line) << "\n";
      context_.out << DescriptionLine("Value", ExplainedValue(*field, load)) << "\n";
    }
    return 0;
  }

  std::string ExplainedValue(const FieldInfo& field, const ConfigLoad& load) const {
    using Status = ConfigLoad::Status;
    const bool read =
        load.ok() || load.status == Status::kOldLayout ||
        (load.status == Status::kTooShort && !load.lf_line_ends && field.index <= load.complete_lines);
    if (!read) return "none: " + Printable(path_ + ": " + WhyNotLoaded(load));
    const std::string& value = table_[field.index];
    if (field.kind == SettingKind::kPassword && !invocation_.show_password && !value.empty()) {
      return std::string(value.size(), '*') + " in " + Printable(path_) + " (--show-password shows it)";
    }
    return Printable(ForTerminal(ShownValue(value))) + " in " + Printable(path_);
  }

  int Check() {
    std::string bytes;
    LoadOptions options;
    options.bytes = &bytes;
    options.most_bytes = kMostBytesChecked;
    if (!Load(options)) return 2;
    const DriveMap drives = DriveMapFromEnvironment(context_.environment);
    bool errors = false;
    for (const Finding& finding : CheckConfig(bytes, drives, context_.files, path_)) {
      // A report for the terminal, unlike the values of --list and --get.
      context_.out << Printable(path_) << ":" << finding.line << ": " << (finding.error ? "error" : "warning")
                   << ": " << (finding.key.empty() ? "" : finding.key + ": ")
                   << Printable(ForTerminal(finding.message)) << "\n";
      errors = errors || finding.error;
    }
    return errors ? 1 : 0;
  }

  const Invocation& invocation_;
  CommandContext& context_;
  std::string path_;
  ConfigTable table_;
  ConfigTable loaded_;
  std::vector<std::string> refusals_;
  std::vector<std::string> warnings_;
  std::string settings_name_;                                // --set-from's FILE as messages name it
  std::array<int, ConfigTable::kFileLines + 1> given_on_{};  // the line of FILE that gave each setting
};

}  // namespace

int RunCommand(const Invocation& invocation, CommandContext& context) {
  return Command(invocation, context).Run();
}

}  // namespace tw
