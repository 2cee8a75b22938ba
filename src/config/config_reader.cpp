#include "config/config_reader.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "config/field_table.h"
#include "platform/posix_names.h"
#include "platform/safe_text.h"

namespace tw {

namespace {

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
  // Reads on from where the file stands (a file just opened: its start),
  // or, given `from`, from that offset without moving it.
  FileByteSource(FileSystem& files, FileHandle file, const std::function<void()>& every_megabyte,
                 std::optional<off_t> from = std::nullopt)
      : files_(files),
        file_(file),
        every_megabyte_(every_megabyte),
        positioned_(from.has_value()),
        offset_(from.value_or(0)) {}

  int Next() override {
    if (position_ == filled_ && !Refill()) return kEnd;
    return buffer_[position_++];
  }
  std::unique_ptr<ByteSource> LookAhead() const override {
    const off_t next = offset_ - static_cast<off_t>(filled_ - position_);
    return std::make_unique<FileByteSource>(files_, file_, every_megabyte_, next);
  }
  const std::optional<FileError>& error() const { return error_; }

 private:
  bool Refill() {
    if (at_end_) return false;
    for (;;) {
      const ssize_t got = positioned_ ? files_.ReadAt(file_, buffer_.data(), buffer_.size(), offset_)
                                      : files_.Read(file_, buffer_.data(), buffer_.size());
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
  FileHandle file_;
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

// TWINTALK.CFG open for reading. It is opened without waiting, so that a FIFO
// does not block the program until somebody writes to it, and only a regular
// file is kept: a FIFO or a device (a link to /dev/zero) would block or never
// end. A directory fails as reading it would. Closed at the latest when this goes.
class ReadingFile {
 public:
  ReadingFile(FileSystem& files, const std::string& path) : files_(files) {
    do file_ = files_.OpenToRead(path, Waiting::kNever);
    while (!file_ && errno == EINTR);
    if (!file_) {
      error_ = FileError{FileOperation::kOpenForReading, errno};
      return;
    }
    const std::optional<FileInfo> info = files_.LookAtOpen(file_);
    if (!info) {
      error_ = FileError{FileOperation::kOpenForReading, errno};
    } else if (info->kind == FileKind::kDirectory) {
      error_ = FileError{FileOperation::kRead, EISDIR};
    } else if (info->kind != FileKind::kRegular) {
      error_ = FileError{FileOperation::kOpenForReading, kNotARegularFile};
    }
    if (error_) Close();
  }
  ~ReadingFile() {
    if (file_) files_.Close(file_);
  }
  ReadingFile(const ReadingFile&) = delete;
  ReadingFile& operator=(const ReadingFile&) = delete;

  // What kept the file from being opened; nothing once it is open.
  const std::optional<FileError>& error() const { return error_; }
  FileHandle file() const { return file_; }
  // Closes it; what failed, if closing did.
  std::optional<FileError> Close() {
    if (!file_) return std::nullopt;
    return CloseAfterReading(files_, std::exchange(file_, FileHandle{}));
  }

 private:
  FileSystem& files_;
  FileHandle file_;
  std::optional<FileError> error_;
};

// The file could not be opened as there is none: no such file, or no such directory.
bool NothingThere(const FileError& error) {
  return error.operation == FileOperation::kOpenForReading &&
         (error.error_number == ENOENT || error.error_number == ENOTDIR);
}

// The first `most` bytes from the file into `bytes`.
std::optional<FileError> ReadBytes(FileSystem& files, FileHandle file, std::string& bytes, std::size_t most) {
  bytes.clear();
  std::array<char, 65536> buffer{};
  while (bytes.size() < most) {
    const ssize_t got = files.Read(file, buffer.data(), std::min(buffer.size(), most - bytes.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return FileError{FileOperation::kRead, errno};
    if (got == 0) break;
    bytes.append(buffer.data(), static_cast<std::size_t>(got));
  }
  return std::nullopt;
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
    if (byte == ByteSource::kEnd || byte == static_cast<unsigned char>(kEndOfFileCode)) {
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

std::optional<FileError> ReadAllBytes(FileSystem& files, FileHandle file, std::string& bytes,
                                      std::size_t most) {
  return ReadBytes(files, file, bytes, most);
}

std::optional<FileError> CloseAfterReading(FileSystem& files, FileHandle file) {
  if (files.Close(file) != 0 && errno != EINTR) return FileError{FileOperation::kClose, errno};
  return std::nullopt;
}

bool HasLayoutMarker(std::string_view line_100) {
  return !line_100.empty() && line_100.front() == kFormatMarker;
}

bool ConfigLoad::missing() const { return status == Status::kUnreadable && NothingThere(error); }

ConfigLoad LoadConfig(FileSystem& files, const std::string& path, ConfigTable& table,
                      const LoadOptions& options) {
  ConfigLoad load;
  const auto unreadable = [&](const FileError& error) {
    load.status = ConfigLoad::Status::kUnreadable;
    load.error = error;
    return load;
  };
  ReadingFile file(files, path);
  if (file.error()) return unreadable(*file.error());
  load.opened = true;

  ConfigReadResult read;
  if (options.bytes) {
    if (const std::optional<FileError> error =
            ReadBytes(files, file.file(), *options.bytes, options.most_bytes)) {
      return unreadable(*error);
    }
    TextViewSource source(*options.bytes);
    read = ReadConfigLines(source, table, options.known);
  } else {
    FileByteSource source(files, file.file(), options.every_megabyte);
    read = ReadConfigLines(source, table, options.known);
    if (source.error()) return unreadable(*source.error());
  }
  if (const std::optional<FileError> error = file.Close()) return unreadable(*error);

  if (!read.ok()) {
    load.status = ConfigLoad::Status::kTooShort;
    load.complete_lines = read.complete_lines;
    load.lf_line_ends = read.complete_lines == 1 && EndsLinesInLfAlone(table[1]);
  } else if (!HasLayoutMarker(table[kFormatMarkerIndex])) {
    load.status = ConfigLoad::Status::kOldLayout;
  }
  return load;
}

std::string EndsAfterLines(std::size_t complete_lines) {
  return "ends after " + std::to_string(complete_lines) + (complete_lines == 1 ? " line" : " lines");
}

bool EndsLinesInLfAlone(std::string_view text) {
  return text.find('\n') != std::string_view::npos && text.find('\r') == std::string_view::npos;
}

std::string LfLineEndsAdvice(const std::string& path) {
  return "its lines end in LF alone, where the door needs CR LF, so the door reads them all as one line; "
         "convert it, e.g. with: unix2dos " +
         path + " (Debian package dos2unix), or sed -i 's/$/\\r/' " + path;
}

std::string ConfigLoadReport(const std::string& path, const ConfigLoad& load, FileSystem& files) {
  switch (load.status) {
    case ConfigLoad::Status::kUnreadable: return FileErrorReport(load.error, path, files);
    case ConfigLoad::Status::kTooShort:
      if (load.lf_line_ends) {
        return InputPastEndReport(path, load.complete_lines, ConfigTable::kFileLines) + "\n" +
               Printable(path) + ": " + Printable(LfLineEndsAdvice(path)) + ".";
      }
      return InputPastEndReport(path, load.complete_lines, ConfigTable::kFileLines);
    case ConfigLoad::Status::kLoaded:
    case ConfigLoad::Status::kOldLayout: break;
  }
  return {};
}

ConfigProbe ProbeConfig(const std::string& path, FileSystem& files) {
  using State = ConfigProbe::State;
  ReadingFile file(files, path);
  std::optional<FileError> error = file.error();
  if (!error) error = file.Close();
  if (!error) return {State::kReadable, {}};
  if (NothingThere(*error)) return {State::kMissing, {}};
  return {State::kUnreadable, FileErrorReason(*error)};
}

bool ProbeConfigFile(const std::string& path, FileSystem& files) {
  return ProbeConfig(path, files).state == ConfigProbe::State::kReadable;
}

}  // namespace tw
