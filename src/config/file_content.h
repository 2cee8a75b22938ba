// What a save writes, and how writing it ended.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/file_error.h"

namespace tw {

struct WriteOutcome {
  std::optional<FileError> error;  // empty when the new content is on disk
  // The file was rewritten where it stands instead of replaced, because a
  // replacement would have broken something (see in_place_reason).
  bool in_place = false;
  std::string in_place_reason;
  bool ok() const { return !error; }
};

// What to write, as pieces held elsewhere written one after another: a huge
// piece is written from where it stands, never copied together with the rest.
class FileContent {
 public:
  FileContent() = default;
  // One piece (a view: the text must outlast the content).
  FileContent(std::string_view whole) { Append(whole); }
  FileContent(const std::string& whole) : FileContent(std::string_view(whole)) {}
  FileContent(const char* whole) : FileContent(std::string_view(whole)) {}
  void Append(std::string_view piece) {
    pieces_.push_back(piece);
    size_ += piece.size();
  }
  const std::vector<std::string_view>& pieces() const { return pieces_; }
  std::size_t size() const { return size_; }
  std::string Joined() const;

 private:
  std::vector<std::string_view> pieces_;
  std::size_t size_ = 0;
};

}  // namespace tw
