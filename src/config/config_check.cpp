#include "config/config_check.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "config/config_reader.h"
#include "config/config_table.h"
#include "config/door_reading.h"
#include "config/field_table.h"
#include "config/setting_rules.h"
#include "platform/safe_text.h"

namespace tw {

namespace {

constexpr std::size_t kLinesRead = ConfigTable::kFileLines;

// The file's lines as an editor counts them: a line ends at LF, CR LF or a
// lone CR.
class EditorLines {
 public:
  explicit EditorLines(std::string_view bytes) {
    starts_.push_back(0);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const bool lone_cr = bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n');
      if (bytes[i] == '\n' || lone_cr) starts_.push_back(i + 1);
    }
  }
  // The line (from 1) holding the byte at `offset`; a line end is on the line it ends.
  int LineOf(std::size_t offset) const {
    return static_cast<int>(std::upper_bound(starts_.begin(), starts_.end(), offset) - starts_.begin());
  }
  // The first line that begins at `offset` or after it.
  int FirstLineFrom(std::size_t offset) const {
    return static_cast<int>(std::lower_bound(starts_.begin(), starts_.end(), offset) - starts_.begin()) + 1;
  }

 private:
  std::vector<std::size_t> starts_;
};

// One line as the door reads it, with the bytes it came from.
struct DoorLine {
  std::string text;
  std::size_t begin = 0;               // its first byte: always where an editor's line begins
  std::vector<std::size_t> breaks;     // the line ends an editor sees inside it: LF or CR kept
  std::size_t cr = std::string::npos;  // the CR that ended it
};

struct DoorReading {
  std::vector<DoorLine> lines;              // at most 100
  std::size_t read_to = 0;                  // after the last byte the door took
  std::size_t code_26 = std::string::npos;  // the code 26 that stopped the reading
};

// The first 100 lines as the door's reader splits them. The reader decides
// where a line ends; this only finds its characters among the bytes again (in
// order, with the dropped NULs between them), so that every setting and every
// line end is reported at the line an editor shows it on.
DoorReading ReadAsTheDoor(std::string_view bytes) {
  StringByteSource source{std::string(bytes)};
  LineReader reader(source);
  DoorReading reading;
  std::vector<DoorLine>& lines = reading.lines;
  std::size_t at = 0;
  const auto skip_nuls = [&](std::size_t from) {
    while (from < bytes.size() && bytes[from] == '\0') ++from;
    return from;
  };
  std::string text;
  while (lines.size() < kLinesRead && reader.ReadLine(text)) {
    DoorLine line;
    line.begin = at;
    for (const char c : text) {
      at = skip_nuls(at);
      if (c == '\n' || c == '\r') line.breaks.push_back(at);
      ++at;
    }
    at = skip_nuls(at);
    if (at < bytes.size() && bytes[at] == '\r') {
      line.cr = at++;
      const std::size_t after = skip_nuls(at);
      if (after < bytes.size() && bytes[after] == '\n') at = after + 1;
    }
    line.text = std::move(text);
    lines.push_back(std::move(line));
  }
  reading.read_to = at;
  // Short of line 100, or within it: did a code 26 end the reading?
  if (lines.size() < kLinesRead || lines.back().cr == std::string::npos) {
    const std::size_t stop = skip_nuls(at);
    if (stop < bytes.size() && bytes[stop] == kEndOfFileCode) reading.code_26 = stop;
  }
  return reading;
}

std::string Counted(std::size_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

class Checker {
 public:
  Checker(std::string_view bytes, const DriveMap& drives, FileSystem& files)
      : bytes_(bytes), drives_(drives), files_(files), editor_(bytes) {}

  std::vector<Finding> Run(const std::string& path) {
    // A file from a Unix editor is one line to the door: said once, with the
    // cure, rather than at each line and for the one setting it makes.
    if (EndsLinesInLfAlone(bytes_)) {
      Add(1, true, {}, LfLineEndsAdvice(path));
      return std::move(findings_);
    }
    const DoorReading reading = ReadAsTheDoor(bytes_);
    const std::vector<DoorLine>& lines = reading.lines;
    const std::size_t read_to = reading.read_to;
    for (const DoorLine& line : lines) CheckLineEnds(line);
    CheckNuls(read_to);
    // A code 26 as the file's last byte is the old end-of-file mark, harmless.
    if (reading.code_26 != std::string::npos && reading.code_26 + 1 < bytes_.size()) {
      Add(editor_.LineOf(reading.code_26), false, {}, "the door stops reading at code 26");
    }

    if (lines.size() < kLinesRead) {
      // Where the door's reading ends: the line of the last byte it took.
      Add(editor_.LineOf(read_to > 0 ? read_to - 1 : 0), true, {},
          "the file " + EndsAfterLines(lines.size()) + "; the door needs " + std::to_string(kLinesRead));
    } else {
      const DoorLine& marker = lines.back();
      if (!HasLayoutMarker(marker.text)) {
        Add(editor_.LineOf(marker.begin), true, {},
            "line 100 does not begin with the layout marker (code 1): a file of the older "
            "layout, which the menus refuse");
      }
      CheckLinesAfter(read_to);
    }

    for (std::size_t i = 0; i < lines.size() && i + 1 < kLinesRead; ++i) {
      CheckSetting(Field(static_cast<int>(i) + 1), lines[i].text, editor_.LineOf(lines[i].begin));
    }
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return std::move(findings_);
  }

 private:
  void Add(int line, bool error, std::string_view key, std::string message) {
    findings_.push_back(Finding{line, error, std::string(key), std::move(message)});
  }

  void CheckLineEnds(const DoorLine& line) {
    for (const std::size_t at : line.breaks) {
      if (bytes_[at] == '\n' && (at == 0 || bytes_[at - 1] != '\r')) {
        Add(editor_.LineOf(at), true, {},
            "line ends in LF alone: the door reads it and the next line as one");
      } else if (bytes_[at] == '\r') {
        // A CR right after a line feed the door keeps (an empty line to an
        // editor) stays in the line too; empty lines below a LF alone chain on.
        Add(editor_.LineOf(at), true, {},
            "empty line after a LF the door keeps: the door reads it and the next line as one");
      }
    }
    if (line.cr != std::string::npos && (line.cr + 1 == bytes_.size() || bytes_[line.cr + 1] != '\n')) {
      Add(editor_.LineOf(line.cr), false, {},
          "line ends in CR alone: the door reads it as a line; saving ends it with CR LF");
    }
  }

  // One warning for each line holding NULs, among the bytes the door reads.
  void CheckNuls(std::size_t read_to) {
    int last = 0;
    for (std::size_t i = 0; i < read_to; ++i) {
      if (bytes_[i] != '\0' || editor_.LineOf(i) == last) continue;
      last = editor_.LineOf(i);
      Add(last, false, {}, "NUL bytes are dropped");
    }
  }

  void CheckLinesAfter(std::size_t read_to) {
    std::size_t end = bytes_.size();
    if (end > read_to && bytes_[end - 1] == kEndOfFileCode) --end;  // the end-of-file mark
    if (end <= read_to) return;
    // Blank lines after line 100 lose nothing: a new file carries two.
    if (bytes_.find_first_not_of(" \r\n", read_to) >= end) return;
    const int first = editor_.FirstLineFrom(read_to);
    const int after_last = editor_.FirstLineFrom(end);
    if (after_last <= first) return;
    const auto dropped = static_cast<std::size_t>(after_last - first);
    Add(first, false, {},
        Counted(dropped, "line after line 100 is", "lines after line 100 are") + " dropped on the next save");
  }

  // What the menus do with a stored value when the SysOp opens its field and
  // leaves it with Esc: the rule runs on the stored text as typed.
  void CheckSetting(const FieldInfo& field, const std::string& value, int line) {
    if (field.menu == Menu::kNone) return;
    const RuleKind kind = field.rule.kind;
    // A text stands as it is; so does a stored user name (only typing the same
    // name over again frees its slot).
    if (kind != RuleKind::kText && kind != RuleKind::kUserName) {
      const DirectoryLookup lookup = [this](const std::string& path) {
        return DirectoryExists(path, drives_, files_);
      };
      const RuleResult result = ApplyRule(field, value, value, lookup);
      if (result.refuses(value)) {
        // The directory a replaced value is looked up as is not the SysOp's.
        Add(line, true, field.key,
            Quoted(value) + " cannot stand; the menus make it " + Quoted(result.value));
      } else {
        if (result.verdict == RuleResult::Verdict::kConverted) {
          Add(line, false, field.key, "the menus store it as " + Quoted(result.value));
        }
        if (std::string doubt = DoorMisreading(field, result.value); !doubt.empty()) {
          Add(line, false, field.key, std::move(doubt));
        }
        if (result.directory_missing) MissingDirectory(field, result.value, line);
      }
    }
    if (field.limit > 0 && value.size() > static_cast<std::size_t>(field.limit)) {
      Add(line, false, field.key,
          "longer than the menu's field of " + std::to_string(field.limit) +
              " characters; the menus show it cut");
    }
  }

  void MissingDirectory(const FieldInfo& field, const std::string& path, int line) {
    Add(line, false, field.key, "directory " + Quoted(path) + " does not exist" + WhyNotFound(path, drives_));
  }

  std::string_view bytes_;
  const DriveMap& drives_;
  FileSystem& files_;
  EditorLines editor_;
  std::vector<Finding> findings_;
};

}  // namespace

std::vector<Finding> CheckConfig(std::string_view bytes, const DriveMap& drives, FileSystem& files,
                                 const std::string& path) {
  return Checker(bytes, drives, files).Run(path);
}

}  // namespace tw
