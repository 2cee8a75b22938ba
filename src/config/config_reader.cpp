#include "config/config_reader.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

namespace tw {

namespace {

constexpr int kEndOfFileCode = 26;

// The file a piece at a time; a failed read ends the input and is kept for the report.
class FileByteSource : public ByteSource {
 public:
  FileByteSource(FileSystem& files, int fd, const std::function<void()>& every_megabyte)
      : files_(files), fd_(fd), every_megabyte_(every_megabyte) {}

  int Next() override {
    if (position_ == filled_ && !Refill()) return kEnd;
    return buffer_[position_++];
  }
  const std::optional<FileError>& error() const { return error_; }

 private:
  bool Refill() {
    if (at_end_) return false;
    for (;;) {
      const ssize_t got = files_.Read(fd_, buffer_.data(), buffer_.size());
      if (got > 0) {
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

}  // namespace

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

bool LineReader::ReadLine(std::string& line) {
  line.clear();
  if (Peek() == ByteSource::kEnd) return false;
  for (int c = Peek(); c != ByteSource::kEnd; c = Peek()) {
    Take();
    // A carriage return right after a line feed of the entry belongs to the entry.
    if (c == '\r' && (line.empty() || line.back() != '\n')) {
      if (Peek() == '\n') Take();
      break;
    }
    line.push_back(static_cast<char>(c));
  }
  // A line of many megabytes keeps no room to spare.
  if (line.capacity() > 4096) line.shrink_to_fit();
  return true;
}

ConfigReadResult ReadConfigLines(ByteSource& source, ConfigTable& table) {
  table = ConfigTable{};
  ConfigReadResult result;
  LineReader reader(source);
  for (int index = 1; index <= ConfigTable::kFileLines; ++index) {
    if (!reader.ReadLine(table[index])) {
      result.status = ConfigReadResult::Status::kInputPastEnd;
      result.complete_lines = index - 1;
      return result;
    }
  }
  return result;
}

ConfigReadResult ReadConfigFile(const std::string& path, ConfigTable& table, FileSystem& files,
                                const std::function<void()>& every_megabyte) {
  int fd;
  do {
    fd = files.Open(path, O_RDONLY | O_CLOEXEC, 0);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return SystemError(FileOperation::kOpenForReading, errno);

  FileByteSource source(files, fd, every_megabyte);
  ConfigReadResult result = ReadConfigLines(source, table);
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
