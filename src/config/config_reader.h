// Reading TWINTALK.CFG into the ConfigTable, line by line as the DOS program
// did, taking no more of the file than the 100 lines it needs.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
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
// The same from the file at `path`. Reads the file in small pieces and stops
// after line 100, so the rest of a file of any size is never read. A file of
// huge lines takes long: every_megabyte is called after each megabyte read
// and may throw to stop the reading.
ConfigReadResult ReadConfigFile(const std::string& path, ConfigTable& table,
                                FileSystem& files = SystemFileSystem(),
                                const std::function<void()>& every_megabyte = nullptr,
                                const ConfigTable* known = nullptr);

// The file's first `most` bytes as they are, for a look at the whole file;
// what failed when it cannot be read.
std::optional<FileError> ReadFileBytes(const std::string& path, std::string& bytes,
                                       std::size_t most, FileSystem& files = SystemFileSystem());

// The report for a failed read: the German message first, then the details.
std::string ConfigReadReport(const std::string& path, const ConfigReadResult& result,
                             FileSystem& files = SystemFileSystem());

// What stands at the file's path: a file that opens for reading, nothing (no
// such file, or no such directory), or something that cannot be read: a file
// the user may not read, a directory, a device (DOS could open neither).
struct ConfigProbe {
  enum class State { kReadable, kMissing, kUnreadable };
  State state = State::kMissing;
  std::string reason;  // kUnreadable: why, in the system's words
};
ConfigProbe ProbeConfig(const std::string& path, FileSystem& files = SystemFileSystem());

// True when the file at `path` opens for reading (ProbeConfig finds it kReadable).
bool ProbeConfigFile(const std::string& path, FileSystem& files = SystemFileSystem());

}  // namespace tw
