// Reading TWINTALK.CFG into the ConfigTable, line by line as the DOS program
// did, taking no more of the file than the 100 lines it needs.
#pragma once

#include <cstddef>
#include <functional>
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
};

// Bytes held in memory, for tests and fuzzing.
class StringByteSource : public ByteSource {
 public:
  explicit StringByteSource(std::string bytes) : bytes_(std::move(bytes)) {}
  int Next() override {
    if (position_ == bytes_.size()) return kEnd;
    return static_cast<unsigned char>(bytes_[position_++]);
  }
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
class LineReader {
 public:
  explicit LineReader(ByteSource& source) : source_(source) {}
  // Reads the next line into `line`; false when the input had already ended.
  bool ReadLine(std::string& line);

 private:
  static constexpr int kNothing = -2;
  int Peek();
  void Take() { pending_ = kNothing; }

  ByteSource& source_;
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
// after the last line stay empty.
ConfigReadResult ReadConfigLines(ByteSource& source, ConfigTable& table);
// The same from the file at `path`. Reads the file in small pieces and stops
// after line 100, so the rest of a file of any size is never read. A file of
// huge lines takes long: every_megabyte is called after each megabyte read
// and may throw to stop the reading.
ConfigReadResult ReadConfigFile(const std::string& path, ConfigTable& table,
                                FileSystem& files = SystemFileSystem(),
                                const std::function<void()>& every_megabyte = nullptr);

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
