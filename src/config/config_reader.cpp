#include "config/config_reader.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

namespace tw {

namespace {

constexpr int kEndOfFileCode = 26;

// Bytes held elsewhere, from a given position on.
class TextViewSource : public ByteSource {
 public:
  explicit TextViewSource(std::string_view bytes) : bytes_(bytes) {}
  int Next() override {
    if (position_ == bytes_.size()) return kEnd;
    return static_cast<unsigned char>(bytes_[position_++]);
  }
  std::unique_ptr<ByteSource> LookAhead() const override {
    return std::make_unique<TextViewSource>(bytes_.substr(position_));
  }

 private:
  std::string_view bytes_;
  std::size_t position_ = 0;
};

// The file a piece at a time; a failed read ends the input and is kept for the report.
class FileByteSource : public ByteSource {
 public:
  // Reads on from where the descriptor stands (a file just opened: its
  // start), or, given `from`, from that offset without moving the descriptor.
  FileByteSource(FileSystem& files, int fd, const std::function<void()>& every_megabyte,
                 std::optional<off_t> from = std::nullopt)
      : files_(files), fd_(fd), every_megabyte_(every_megabyte), positioned_(from.has_value()),
        offset_(from.value_or(0)) {}

  int Next() override {
    if (position_ == filled_ && !Refill()) return kEnd;
    return buffer_[position_++];
  }
  std::unique_ptr<ByteSource> LookAhead() const override {
    const off_t next = offset_ - static_cast<off_t>(filled_ - position_);
    return std::make_unique<FileByteSource>(files_, fd_, every_megabyte_, next);
  }
  const std::optional<FileError>& error() const { return error_; }

 private:
  bool Refill() {
    if (at_end_) return false;
    for (;;) {
      const ssize_t got = positioned_ ? files_.Pread(fd_, buffer_.data(), buffer_.size(), offset_)
                                      : files_.Read(fd_, buffer_.data(), buffer_.size());
      if (got > 0) {
        offset_ += got;
        filled_ = static_cast<std::size_t>(got);
        position_ = 0;
        since_asked_ += filled_;
        if (every_megabyte_ && since_asked_ >= kMegabyte) {
          since_asked_ = 0;
          every_megabyte_();
        }
        return true;
      }
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) error_ = FileError{FileOperation::kRead, errno};
      at_end_ = true;
      return false;
    }
  }

  static constexpr std::size_t kMegabyte = 1 << 20;

  FileSystem& files_;
  int fd_;
  const std::function<void()>& every_megabyte_;
  bool positioned_;
  off_t offset_;  // of the byte after those read so far
  std::size_t since_asked_ = 0;
  std::array<unsigned char, 4096> buffer_{};
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  bool at_end_ = false;
  std::optional<FileError> error_;
};

ConfigReadResult SystemError(FileOperation operation, int error_number) {
  ConfigReadResult result;
  result.status = ConfigReadResult::Status::kSystemError;
  result.error = FileError{operation, error_number};
  return result;
}

// Stands in for a line while the rest of it is measured: counts what would be added.
class LineLength {
 public:
  template <class Line>
  explicit LineLength(const Line& line) : empty_(line.empty()), last_(empty_ ? '\0' : line.back()) {}
  std::size_t size() const { return added_; }
  bool empty() const { return empty_; }
  char back() const { return last_; }
  void push_back(char c) {
    ++added_;
    empty_ = false;
    last_ = c;
  }

 private:
  std::size_t added_ = 0;
  bool empty_;
  char last_;
};

// A line expected to equal `known`, which holds nothing of its own while it
// does: the first byte that differs copies the part that matched. size() is
// what it holds, so it is measured ahead only once it holds much.
class MatchingLine {
 public:
  MatchingLine(const std::string& known, std::string& own) : known_(known), own_(own) { own_.clear(); }
  std::size_t size() const { return own_.size(); }
  bool empty() const { return matching_ ? matched_ == 0 : own_.empty(); }
  char back() const { return matching_ ? known_[matched_ - 1] : own_.back(); }
  void push_back(char c) {
    if (matching_ && matched_ < known_.size() && known_[matched_] == c) {
      ++matched_;
      return;
    }
    Differ();
    own_.push_back(c);
  }
  void reserve(std::size_t size) { own_.reserve(size); }
  // Once the line has ended: whether it was the known one; if not, `own` holds it.
  bool Same() {
    if (matching_ && matched_ == known_.size()) return true;
    Differ();
    return false;
  }

 private:
  void Differ() {
    if (!matching_) return;
    own_.assign(known_, 0, matched_);
    matching_ = false;
  }

  const std::string& known_;
  std::string& own_;
  bool matching_ = true;
  std::size_t matched_ = 0;
};

// No room to spare is kept (a long line has none unless the file changed under the reading).
void DropSpareRoom(std::string& line) {
  if (line.capacity() > 4096) line.shrink_to_fit();
}

}  // namespace

std::unique_ptr<ByteSource> StringByteSource::LookAhead() const {
  return std::make_unique<TextViewSource>(std::string_view(bytes_).substr(position_));
}

int LineReader::Peek() {
  while (pending_ == kNothing) {
    if (ended_) return ByteSource::kEnd;
    const int byte = source_.Next();
    if (byte == ByteSource::kEnd || byte == kEndOfFileCode) {
      ended_ = true;
    } else if (byte != 0) {
      pending_ = byte;
    }
  }
  return pending_;
}

template <class Line>
bool LineReader::Extend(Line& line, std::size_t pause_at) {
  for (int c = Peek(); c != ByteSource::kEnd; c = Peek()) {
    if (line.size() >= pause_at) return false;
    Take();
    // A carriage return right after a line feed of the entry belongs to the entry.
    if (c == '\r' && (line.empty() || line.back() != '\n')) {
      if (Peek() == '\n') Take();
      return true;
    }
    line.push_back(static_cast<char>(c));
  }
  return true;
}

template <class Line>
std::size_t LineReader::RestOfLine(const Line& line) {
  const std::unique_ptr<ByteSource> ahead = source_.LookAhead();
  if (!ahead) return 0;
  LineReader scout(*ahead);
  scout.pending_ = pending_;
  scout.ended_ = ended_;
  LineLength rest(line);
  scout.Extend(rest, std::numeric_limits<std::size_t>::max());
  return rest.size();
}

template <class Line>
void LineReader::TakeLine(Line& line) {
  if (Extend(line, long_line_)) return;
  line.reserve(line.size() + RestOfLine(line));
  Extend(line, std::numeric_limits<std::size_t>::max());
}

bool LineReader::ReadLine(std::string& line) {
  line.clear();
  if (Peek() == ByteSource::kEnd) return false;
  TakeLine(line);
  DropSpareRoom(line);
  return true;
}

LineReader::Match LineReader::ReadLineLike(const std::string& known, std::string& line) {
  MatchingLine matching(known, line);
  if (Peek() == ByteSource::kEnd) return Match::kEnded;
  TakeLine(matching);
  if (matching.Same()) return Match::kSame;
  DropSpareRoom(line);
  return Match::kOther;
}

ConfigReadResult ReadConfigLines(ByteSource& source, ConfigTable& table, const ConfigTable* known,
                                 std::size_t long_line) {
  table = ConfigTable{};
  ConfigReadResult result;
  LineReader reader(source, long_line);
  for (int index = 1; index <= ConfigTable::kFileLines; ++index) {
    std::string line;
    LineReader::Match read = LineReader::Match::kEnded;
    if (known) read = reader.ReadLineLike((*known)[index], line);
    else if (reader.ReadLine(line)) read = LineReader::Match::kOther;
    if (read == LineReader::Match::kEnded) {
      result.status = ConfigReadResult::Status::kInputPastEnd;
      result.complete_lines = index - 1;
      return result;
    }
    if (read == LineReader::Match::kSame) table.SetShared(index, *known);
    else table.Set(index, std::move(line));
  }
  return result;
}

ConfigReadResult ReadConfigFile(const std::string& path, ConfigTable& table, FileSystem& files,
                                const std::function<void()>& every_megabyte, const ConfigTable* known) {
  int fd;
  do {
    fd = files.Open(path, O_RDONLY | O_CLOEXEC, 0);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return SystemError(FileOperation::kOpenForReading, errno);

  FileByteSource source(files, fd, every_megabyte);
  ConfigReadResult result = ReadConfigLines(source, table, known);
  if (source.error()) {
    files.Close(fd);
    return SystemError(source.error()->operation, source.error()->error_number);
  }
  // No retry on EINTR: the descriptor is gone either way.
  if (files.Close(fd) != 0 && errno != EINTR) return SystemError(FileOperation::kClose, errno);
  return result;
}

std::optional<FileError> ReadFileBytes(const std::string& path, std::string& bytes,
                                       std::size_t most, FileSystem& files) {
  int fd;
  do {
    fd = files.Open(path, O_RDONLY | O_CLOEXEC, 0);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return FileError{FileOperation::kOpenForReading, errno};
  bytes.clear();
  std::array<char, 65536> buffer{};
  while (bytes.size() < most) {
    const ssize_t got = files.Read(fd, buffer.data(), std::min(buffer.size(), most - bytes.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const FileError error{FileOperation::kRead, errno};
      files.Close(fd);
      return error;
    }
    if (got == 0) break;
    bytes.append(buffer.data(), static_cast<std::size_t>(got));
  }
  files.Close(fd);
  return std::nullopt;
}

std::string ConfigReadReport(const std::string& path, const ConfigReadResult& result,
                             FileSystem& files) {
  switch (result.status) {
    case ConfigReadResult::Status::kOk:
      return {};
    case ConfigReadResult::Status::kInputPastEnd:
      return InputPastEndReport(path, result.complete_lines, ConfigTable::kFileLines);
    case ConfigReadResult::Status::kSystemError:
      return FileErrorReport(result.error, path, files);
  }
  return {};
}

ConfigProbe ProbeConfig(const std::string& path, FileSystem& files) {
  using State = ConfigProbe::State;
  // Non-blocking, so that probing a FIFO does not wait for a writer.
  const int fd = files.Open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {State::kMissing, {}};
    return {State::kUnreadable, std::strerror(errno)};
  }
  struct stat status {};
  ConfigProbe probe{State::kReadable, {}};
  if (files.Fstat(fd, &status) != 0) {
    probe = {State::kUnreadable, std::strerror(errno)};
  } else if (S_ISDIR(status.st_mode)) {
    probe = {State::kUnreadable, std::strerror(EISDIR)};
  } else if (!S_ISREG(status.st_mode)) {
    probe = {State::kUnreadable, "not a regular file"};
  }
  if (files.Close(fd) != 0 && probe.state == State::kReadable) probe = {State::kUnreadable, std::strerror(errno)};
  return probe;
}

bool ProbeConfigFile(const std::string& path, FileSystem& files) {
  return ProbeConfig(path, files).state == ConfigProbe::State::kReadable;
}

}  // namespace tw
