// What the line mode reads and writes: whole lines, nothing else.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "platform/file_system.h"

namespace tw {

class LineIo {
 public:
  virtual ~LineIo() = default;
  // The next line typed, without its line end (LF or CR LF); nothing once
  // the input has ended.
  virtual std::optional<std::string> ReadLine() = 0;
  // One line out, as it is, its line end added.
  virtual void WriteLine(const std::string& text) = 0;
};

// Lines from a file (standard input), read through files, and lines to a
// stream, flushed at once so that a prompt stands before its answer is read.
class FileLines : public LineIo {
 public:
  FileLines(FileSystem& files, FileHandle input, std::ostream& out)
      : files_(files), input_(input), out_(out) {}
  std::optional<std::string> ReadLine() override;
  void WriteLine(const std::string& text) override;

 private:
  FileSystem& files_;
  FileHandle input_;
  std::ostream& out_;
  std::string pending_;  // read beyond the last line given
  bool ended_ = false;
};

// A line without its end: one LF, and a CR before it, taken off.
std::string WithoutLineEnd(std::string line);

}  // namespace tw
