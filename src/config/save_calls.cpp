#include "config/save_calls.h"

#include <string>
#include <string_view>

#include "platform/write_all.h"

namespace tw {

namespace {

bool WriteBytes(FileSystem& fs, int fd, std::string_view content) {
  return WriteAll(content, [&](const char* data, std::size_t size) { return fs.Write(fd, data, size); });
}

}  // namespace

bool WriteContent(FileSystem& fs, int fd, const FileContent& content) {
  constexpr std::size_t kBatch = 64 * 1024;
  std::string batch;
  for (const std::string_view piece : content.pieces()) {
    if (batch.size() + piece.size() > kBatch) {
      if (!WriteBytes(fs, fd, batch)) return false;
      batch.clear();
    }
    if (piece.size() > kBatch) {
      if (!WriteBytes(fs, fd, piece)) return false;
    } else {
      batch += piece;
    }
  }
  return WriteBytes(fs, fd, batch);
}

bool CloseChecked(FileSystem& fs, int fd) {
  if (fs.Close(fd) == 0) return true;
  return errno == EINTR;  // on Linux the descriptor is gone either way
}

void CloseQuietly(FileSystem& fs, int fd) {
  const int saved = errno;
  fs.Close(fd);
  errno = saved;
}

}  // namespace tw
