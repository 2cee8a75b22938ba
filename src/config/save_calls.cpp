/*
 * Sends the content of a save to its file in batches, and closes files so that the caller can
 * still tell from errno what went wrong.
 */
#include "config/save_calls.h"

#include <string>
#include <string_view>

#include "platform/write_all.h"

namespace tw {

namespace {

bool WriteBytes(FileSystem& fs, FileHandle file, std::string_view content) {
  return WriteAll(content, [&](const char* data, std::size_t size) { return fs.Write(file, data, size); });
}

}  // namespace

bool WriteContent(FileSystem& fs, FileHandle file, const FileContent& content) {
  constexpr std::size_t kBatch = 64 * 1024;
  std::string batch;
  for (const std::string_view piece : content.pieces()) {
    // What has gathered goes out before a piece that would overfill the batch. This also keeps the
    // bytes in order: with 10 KB waiting and a 70 KB piece next, the 10 KB are written first, then
    // the piece directly, without a copy.
    if (batch.size() + piece.size() > kBatch) {
      if (!WriteBytes(fs, file, batch)) return false;
      batch.clear();
    }
    if (piece.size() > kBatch) {
      if (!WriteBytes(fs, file, piece)) return false;
    } else {
      batch += piece;
    }
  }
  return WriteBytes(fs, file, batch);
}

bool CloseChecked(FileSystem& fs, FileHandle file) {
  if (fs.Close(file) == 0) return true;
  return errno == EINTR;  // on Linux the descriptor is gone either way
}

void CloseQuietly(FileSystem& fs, FileHandle file) {
  const int saved = errno;
  fs.Close(file);
  errno = saved;
}

}  // namespace tw
