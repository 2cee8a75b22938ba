// Reading TWINTALK.CFG into the ConfigTable, line by line as the DOS program
// did, taking no more of the file than the 100 lines it needs.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "config/config_table.h"
#include "config/runtime_error.h"
#include "platform/file_system.h"

namespace tw {

// Where the reader takes its bytes from, one at a time.
class ByteSource {
 public:
  static constexpr int kEnd = -1;
  virtual ~ByteSource() = default;
  // The next byte (0-255), or kEnd once the input is used up or has failed.
  virtual int Next() = 0;
  // A second source giving the bytes still to come, which leaves them to this
  // one; null when the input cannot be read twice.
  virtual std::unique_ptr<ByteSource> LookAhead() const { return nullptr; }
};

// Bytes held in memory, for tests and fuzzing.
class StringByteSource : public ByteSource {
 public:
  explicit StringByteSource(std::string bytes) : bytes_(std::move(bytes)) {}
  int Next() override {
    if (position_ == bytes_.size()) return kEnd;
    return static_cast<unsigned char>(bytes_[position_++]);
  }
  std::unique_ptr<ByteSource> LookAhead() const override;
  // How many bytes the reader has taken so far.
  std::size_t position() const { return position_; }

 private:
  std::string bytes_;
  std::size_t position_ = 0;
};

// Splits the input into lines: a carriage return ends a line and takes a line
// feed after it along; a line feed on its own stays in the line, and so does a
// carriage return right after it. NUL bytes are dropped as if absent, code 26
// ends the input, and a line may be of any length.
//
// A line that reaches `long_line` bytes is measured to its end through the
// source's look-ahead first and then read into room of its size, so a line of
// many megabytes takes its size in memory once, never a second copy in growing.
class LineReader {
 public:
  static constexpr std::size_t kLongLine = std::size_t{64} << 10;

  explicit LineReader(ByteSource& source, std::size_t long_line = kLongLine)
      : source_(source), long_line_(long_line) {}
  // Reads the next line into `line`; false when the input had already ended.
  bool ReadLine(std::string& line);
  // The same for a line expected to be `known`: while it is, nothing of it is
  // copied, and kSame says it was (`line` is then left empty).
  enum class Match { kEnded, kSame, kOther };
  Match ReadLineLike(const std::string& known, std::string& line);

 private:
  static constexpr int kNothing = -2;
  int Peek();
  void Take() { pending_ = kNothing; }
  // Takes bytes into `line` until the line ends (true) or, not having ended,
  // holds `pause_at` bytes (false).
  template <class Line>
  bool Extend(Line& line, std::size_t pause_at);
  // How many bytes the line being read has still to come.
  template <class Line>
  std::size_t RestOfLine(const Line& line);
  // Takes the rest of the line, measured ahead once it holds long_line_ bytes.
  template <class Line>
  void TakeLine(Line& line);

  ByteSource& source_;
  std::size_t long_line_;
  int pending_ = kNothing;
  bool ended_ = false;
};

struct ConfigReadResult {
  enum class Status {
    kOk,
    kInputPastEnd,  // the file has fewer lines than are read
    kSystemError,
  };
  Status status = Status::kOk;
  int complete_lines = 0;  // kInputPastEnd: the lines there were
  FileError error{};       // kSystemError: what failed

  bool ok() const { return status == Status::kOk; }
  // kInputPastEnd: the line at which the input ran out.
  int missing_line() const { return complete_lines + 1; }
};

// Lines 1-100 of any input into entries 1-100 of `table`, which is emptied
// first (so entries 101 and 102 end up empty); on a short input the entries
// after the last line stay empty. Where a line is the one `known` holds (the
// file read again to see what changed), the entry shares known's text rather
// than holding it twice. long_line as for LineReader.
ConfigReadResult ReadConfigLines(ByteSource& source, ConfigTable& table, const ConfigTable* known = nullptr,
                                 std::size_t long_line = LineReader::kLongLine);

// True when line 100 carries the layout marker of the file's present layout
// (a file of the older layout lacks it).
bool HasLayoutMarker(std::string_view line_100);

// What can be read from `file` up to its end, at most `most` bytes; what
// failed when the reading did.
std::optional<FileError> ReadAllBytes(FileSystem& files, FileHandle file, std::string& bytes,
                                      std::size_t most);
// Closes a file that was read; what failed, if closing did (a network file
// system may report a failed read only there). No retry on EINTR: the
// file is gone either way.
std::optional<FileError> CloseAfterReading(FileSystem& files, FileHandle file);

// What loading TWINTALK.CFG found.
struct ConfigLoad {
  enum class Status {
    kLoaded,      // its lines are in the table
    kUnreadable,  // it cannot be opened or read (error): also a FIFO, a device
    kTooShort,    // it ends before line 100 (complete_lines)
    kOldLayout,   // its line 100 lacks the layout marker
  };
  Status status = Status::kLoaded;
  FileError error{};       // kUnreadable: what failed
  int complete_lines = 0;  // kTooShort: the lines there were
  // kTooShort: its lines end in LF alone, as a Unix editor writes them, so
  // the door reads them all as its first line.
  bool lf_line_ends = false;
  // A regular file stood at the path and opened (what ProbeConfig calls
  // readable), whatever reading it then found.
  bool opened = false;

  bool ok() const { return status == Status::kLoaded; }
  // kUnreadable because nothing stands at the path, or a directory on it is missing.
  bool missing() const;
};

// How a file that ends too soon is described: "ends after 1 line", "ends
// after 60 lines".
std::string EndsAfterLines(std::size_t complete_lines);

// Whether a text's lines end in LF alone (it has line feeds and no carriage
// return at all): the door, which needs CR LF, reads it as one line.
bool EndsLinesInLfAlone(std::string_view text);
// What to tell the SysOp about such a file at `path`, and how to convert it.
std::string LfLineEndsAdvice(const std::string& path);

struct LoadOptions {
  // A file of huge lines takes long: called after each megabyte read, it may
  // throw to stop the reading (the file is closed all the same).
  std::function<void()> every_megabyte;
  // The lines loaded before (the file read again to see what changed): an
  // entry still the same shares known's text.
  const ConfigTable* known = nullptr;
  // For a look at the whole file: its first most_bytes bytes as they are,
  // the lines then taken from them.
  std::string* bytes = nullptr;
  std::size_t most_bytes = 0;
};

// Loads the file at `path` into `table` (which LoadConfig empties first) and
// checks its layout marker: the one way the program reads TWINTALK.CFG. The
// file is opened without waiting, and anything but a regular file is refused
// before a read could block (a FIFO) or never end (a device); it is read in
// small pieces, never past line 100 unless its bytes are asked for, and
// closed on every way out.
ConfigLoad LoadConfig(FileSystem& files, const std::string& path, ConfigTable& table,
                      const LoadOptions& options = {});

// The report for a file that cannot be loaded for want of lines or of being
// readable: the German message first, then the details; empty otherwise.
std::string ConfigLoadReport(const std::string& path, const ConfigLoad& load, FileSystem& files);

// What stands at the file's path: a file that opens for reading, nothing (no
// such file, or no such directory), or something that cannot be read: a file
// the user may not read, a directory, a device (DOS could open neither).
struct ConfigProbe {
  enum class State { kReadable, kMissing, kUnreadable };
  State state = State::kMissing;
  std::string reason;  // kUnreadable: why, in the system's words
};
ConfigProbe ProbeConfig(const std::string& path, FileSystem& files);

// True when the file at `path` opens for reading (ProbeConfig finds it kReadable).
bool ProbeConfigFile(const std::string& path, FileSystem& files);

}  // namespace tw
