#include "app/command_line.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <variant>

#include "app/config_location.h"
#include "config/config_check.h"
#include "config/config_file.h"
#include "config/config_reader.h"
#include "config/defaults.h"
#include "config/dos_path.h"
#include "config/setting_keys.h"
#include "config/setting_lines.h"
#include "config/setting_rules.h"
#include "config/setting_text.h"
#include "platform/cp437.h"
#include "platform/posix_names.h"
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
constexpr const char* kUsage =
    "Usage:\n"
    "twconfig [PATH]                                 the menus, on PATH\n"
    "twconfig --list [--changed] [PATH]              every setting (or those not at their default),\n"
    "                                                one KEY=VALUE line each, in file order\n"
    "twconfig --get KEY [--get KEY ...] [PATH]       the values, one line each\n"
    "twconfig --set KEY=VALUE [--set ...] [PATH]     change settings, with the menus' rules\n"
    "twconfig --set-from FILE [PATH]                 the KEY=VALUE lines of FILE (- for standard input),\n"
    "                                                as --list prints them, with the rules of --set\n"
    "twconfig --reset KEY [--reset KEY ...] [PATH]   put the door's defaults back, as --set would\n"
    "twconfig --check [PATH]                         report what the menus would change or warn about\n"
    "twconfig --init [--force] [PATH]                write a new file with the defaults (mode 0600)\n"
    "twconfig --help | --version\n";

// A mode may be given once; options of another mode do not mix with it.
bool SetMode(Invocation& invocation, Mode mode, std::string& error, const std::string& option) {
  if (invocation.mode != Mode::kMenus && invocation.mode != mode) {
    error = option + " cannot be combined with the other option given";
    return false;
  }
  invocation.mode = mode;
  return true;
}

// "--get=KEY" or "--get KEY": the value, taking the next argument if need be.
bool OptionValue(const std::vector<std::string>& arguments, std::size_t& at, const std::string& option,
                 std::string& value, std::string& error) {
  const std::string& argument = arguments[at];
  if (argument.size() > option.size() && argument[option.size()] == '=') {
    value = argument.substr(option.size() + 1);
    return true;
  }
  if (at + 1 >= arguments.size()) {
    error = option + " needs a value";
    return false;
  }
  value = arguments[++at];
  return true;
}

bool IsOption(const std::string& argument, const std::string& option) {
  return argument == option || argument.rfind(option + "=", 0) == 0;
}

// What a rule allows, for a refused value.
std::string Allowed(const FieldInfo& field) {
  const Rule& rule = field.rule;
  switch (rule.kind) {
    case RuleKind::kNumber: {
      if (std::isinf(rule.upper_bound)) return "a number other than 0";
      char bound[32];
      std::snprintf(bound, sizeof bound, "%.0f", rule.upper_bound);
      return std::string("a number from 1 to ") + bound;
    }
    case RuleKind::kPageTimes: return "hours as HH:MM-HH:MM, e.g. 15:00-22:00";
    case RuleKind::kSwitch: return std::string(rule.first) + " or " + std::string(rule.second);
    case RuleKind::kColour: return "a colour from 1 to 15";
    case RuleKind::kExitinfo: return "a directory with its drive, e.g. C:\\RA\\NODE1\\";
    case RuleKind::kLogDirectory: return "the directory of the log, not a .LOG file";
    case RuleKind::kAddress: return "an address zone:net/node[.point], e.g. 2:240/100";
    default: return "a value the menus accept";
  }
}

class Command {
 public:
  Command(const Invocation& invocation, CommandContext& context)
      : invocation_(invocation), context_(context) {}

  int Run() {
    switch (invocation_.mode) {
      case Mode::kHelp: return Help();
      case Mode::kVersion: context_.out << "twconfig " << TW_VERSION << "\n"; return 0;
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

  int Help() {
    context_.out << kUsage;
    const std::optional<ConfigLocation> location =
        LocateConfig(std::nullopt, context_.executable_path, context_.current_directory, context_.files);
    if (location) context_.out << "\nTWINTALK.CFG without PATH: " << Printable(location->Path()) << "\n";
    context_.out << "\nKEY is a setting's name (see --list) or its line in the file, 1-99.\n"
                    "\nOne door's settings copied to another:\n"
                    "  twconfig --list /srv/bbs/node1 | twconfig --set-from - /srv/bbs/node2\n";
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

  // The file's lines, or a message saying why they cannot be had.
  bool Load(const LoadOptions& options = {}) {
    const ConfigLoad load = LoadConfig(context_.files, path_, table_, options);
    switch (load.status) {
      case ConfigLoad::Status::kLoaded: loaded_ = table_; return true;
      case ConfigLoad::Status::kUnreadable:
        Fail(2, path_ + ": cannot be read: " + FileErrorReason(load.error));
        return false;
      case ConfigLoad::Status::kTooShort:
        if (options.bytes) return true;  // --check tells what is wrong itself
        Fail(2, path_ + ": the file " + EndsAfterLines(static_cast<std::size_t>(load.complete_lines)) +
                    "; 100 are needed");
        return false;
      case ConfigLoad::Status::kOldLayout:
        if (options.bytes) return true;
        Fail(2, path_ + ": line 100 does not begin with the layout marker: a file of an older layout");
        return false;
    }
    return false;
  }

  int List() {
    for (int line = 1; line < kFormatMarkerIndex; ++line) {
      if (invocation_.changed && table_[line] == Field(line).default_value) continue;
      context_.out << SettingLine(Field(line), ForTerminal(table_[line]));
    }
    return 0;
  }

  static std::string UnknownSetting(const std::string& key) {
    return "unknown setting " + Quoted(key) + "; " + UnknownKeyAdvice(key);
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
    for (const FieldInfo* field : fields) context_.out << ForTerminal(table_[field->index]) << "\n";
    return 0;
  }

  // The value in the file's code page; a message when it cannot be one.
  std::optional<std::string> FileText(const FieldInfo& field, const std::string& given) {
    std::string codes = given;
    if (context_.utf8) {
      const cp437::Utf8Reading reading = cp437::ReadUtf8(given);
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
      codes = reading.codes;
    }
    return codes;
  }

  // One --set on the working table: refused (noted), or applied.
  void SetOne(const FieldInfo& field, const std::string& given, const DriveMap& drives) {
    const std::optional<std::string> typed = FileText(field, given);
    if (!typed) return;
    const std::string refused = std::string(field.key) + ": " + Quoted(given) + " is not allowed: ";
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

  // Every line of the file as one --set; each message names its line. A line
  // that is no KEY=VALUE, or names no setting, is wrong usage (status 2).
  int SetFrom() {
    const std::string& file = invocation_.settings_file;
    const std::string name = file == "-" ? "standard input" : file;
    std::string text;
    if (const std::optional<FileError> error = ReadSettingsFile(file, text)) {
      return Fail(2, name + ": cannot be read: " + FileErrorReason(*error));
    }
    if (text.size() > kMostSettingsFileBytes) {
      return Fail(2, name + ": more than " + std::to_string(kMostSettingsFileBytes >> 20) +
                         " MiB; not a file of settings");
    }
    const DriveMap drives = DriveMapFromEnvironment(context_.environment);
    bool wrong_usage = false;
    for (const SettingsFileLine& line : ParseSettingsFile(text)) {
      const std::size_t refusals = refusals_.size();
      const std::size_t warnings = warnings_.size();
      const FieldInfo* field = line.assignment ? FieldOfSettingKey(line.key) : nullptr;
      if (field) {
        SetOne(*field, line.value, drives);
      } else {
        refusals_.push_back(line.assignment ? UnknownSetting(line.key)
                                            : "not KEY=VALUE: " + Quoted(line.text));
        wrong_usage = true;
      }
      const std::string at = name + ":" + std::to_string(line.number) + ": ";
      for (std::size_t i = refusals; i < refusals_.size(); ++i) refusals_[i].insert(0, at);
      for (std::size_t i = warnings; i < warnings_.size(); ++i) warnings_[i].insert(0, at);
    }
    return Save(wrong_usage ? 2 : 1);
  }

  // FILE's bytes, one more than may be taken so that too many show; "-" is
  // standard input.
  std::optional<FileError> ReadSettingsFile(const std::string& file, std::string& text) {
    constexpr std::size_t most = kMostSettingsFileBytes + 1;
    if (file == "-") return ReadAllBytes(context_.files, STDIN_FILENO, text, most);
    // Opened as any reader would: a named pipe waits for its writer.
    int fd;
    do {
      fd = context_.files.Open(file, O_RDONLY | O_CLOEXEC, 0);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return FileError{FileOperation::kOpenForReading, errno};
    const std::optional<FileError> error = ReadAllBytes(context_.files, fd, text, most);
    context_.files.Close(fd);
    return error;
  }

  // Writes the working table unless a value was refused (then nothing is
  // written and the status is `refused`), merged with what changed meanwhile.
  int Save(int refused = 1) {
    if (!refusals_.empty()) {
      for (const std::string& refusal : refusals_) Fail(refused, refusal);
      return refused;
    }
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
          Fail(1, std::string(Field(conflict.line).key) + ": changed meanwhile to " +
                      Quoted(ForTerminal(conflict.theirs)) + "; nothing was written");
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

  int Check() {
    std::string bytes;
    LoadOptions options;
    options.bytes = &bytes;
    options.most_bytes = kMostBytesChecked;
    if (!Load(options)) return 2;
    const DriveMap drives = DriveMapFromEnvironment(context_.environment);
    bool errors = false;
    for (const Finding& finding : CheckConfig(bytes, drives, context_.files)) {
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
};

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  Invocation invocation;
  std::string error;
  bool only_paths = false;
  for (std::size_t at = 0; at < arguments.size() && error.empty(); ++at) {
    const std::string& argument = arguments[at];
    if (only_paths || argument.empty() || argument[0] != '-' || argument == "-") {
      if (invocation.path) error = "only one PATH may be given";
      else invocation.path = argument;
    } else if (argument == "--") {
      only_paths = true;
    } else if (argument == "--help" || argument == "-h") {
      SetMode(invocation, Mode::kHelp, error, argument);
    } else if (argument == "--version") {
      SetMode(invocation, Mode::kVersion, error, argument);
    } else if (argument == "--list") {
      SetMode(invocation, Mode::kList, error, argument);
    } else if (argument == "--check") {
      SetMode(invocation, Mode::kCheck, error, argument);
    } else if (argument == "--init") {
      SetMode(invocation, Mode::kInit, error, argument);
    } else if (argument == "--force") {
      invocation.force = true;
    } else if (argument == "--changed") {
      invocation.changed = true;
    } else if (IsOption(argument, "--get")) {
      std::string key;
      if (SetMode(invocation, Mode::kGet, error, "--get") &&
          OptionValue(arguments, at, "--get", key, error)) {
        invocation.keys.push_back(key);
      }
    } else if (IsOption(argument, "--reset")) {
      std::string key;
      if (SetMode(invocation, Mode::kReset, error, "--reset") &&
          OptionValue(arguments, at, "--reset", key, error)) {
        invocation.keys.push_back(key);
      }
    } else if (IsOption(argument, "--set-from")) {
      std::string file;
      if (SetMode(invocation, Mode::kSetFrom, error, "--set-from") &&
          OptionValue(arguments, at, "--set-from", file, error)) {
        if (file.empty()) error = "--set-from needs a FILE";
        else if (!invocation.settings_file.empty()) error = "--set-from may be given once";
        else invocation.settings_file = file;
      }
    } else if (IsOption(argument, "--set")) {
      std::string setting;
      if (SetMode(invocation, Mode::kSet, error, "--set") &&
          OptionValue(arguments, at, "--set", setting, error)) {
        const std::size_t equals = setting.find('=');
        if (equals == std::string::npos) error = "--set needs KEY=VALUE, not " + Quoted(setting);
        else invocation.settings.emplace_back(setting.substr(0, equals), setting.substr(equals + 1));
      }
    } else {
      error = "unknown option " + Quoted(argument);
    }
  }
  if (error.empty() && invocation.force && invocation.mode != Mode::kInit) error = "--force goes with --init";
  if (error.empty() && invocation.changed && invocation.mode != Mode::kList)
    error = "--changed goes with --list";
  if (error.empty() && (invocation.mode == Mode::kHelp || invocation.mode == Mode::kVersion) &&
      invocation.path) {
    error = "--help and --version take no PATH";
  }
  if (!error.empty()) return {std::nullopt, error};
  return {invocation, {}};
}

int RunCommand(const Invocation& invocation, CommandContext& context) {
  return Command(invocation, context).Run();
}

}  // namespace tw
