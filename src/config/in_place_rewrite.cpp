/*
 * Writes new content over an existing file through one handle: open, set the mode if given,
 * reserve room, write, set the size, flush, close. Each step up to the flush runs only if those
 * before it succeeded, and the first failure becomes the outcome's error.
 */
#include "config/in_place_rewrite.h"

#include <cerrno>

#include "config/save_calls.h"

namespace tw {

namespace {

// Room for the content, tried again when a signal interrupts.
RoomReservation Reserve(FileSystem& fs, FileHandle file, off_t length) {
  RoomReservation result = RoomReservation::kFailed;
  // Only EINTR earns another try; after kMostInterruptions of them the result stays kFailed.
  for (int attempt = 1; attempt <= kMostInterruptions; ++attempt) {
    result = fs.ReserveRoom(file, length);
    if (result != RoomReservation::kFailed || errno != EINTR) break;
  }
  return result;
}

}  // namespace

WriteOutcome RewriteInPlace(FileSystem& fs, const std::string& target, const FileContent& content,
                            std::string reason, std::optional<mode_t> mode) {
  WriteOutcome outcome;
  outcome.in_place = true;
  outcome.in_place_reason = std::move(reason);
  const FileHandle file = Uninterrupted([&] { return fs.OpenToRewrite(target); });
  if (!file) {
    outcome.error = Failure(FileOperation::kOpenForWriting);
    return outcome;
  }
  if (mode && Uninterrupted([&] { return fs.SetPermissions(file, *mode); }) != 0) {
    outcome.error = Failure(FileOperation::kWrite);
    CloseQuietly(fs, file);
    return outcome;
  }
  // Where no room can be reserved ahead, writing finds a full disk out.
  if (Reserve(fs, file, static_cast<off_t>(content.size())) == RoomReservation::kFailed) {
    outcome.error = Failure(FileOperation::kWrite);
  } else if (!WriteContent(fs, file, content)) {
    outcome.error = Failure(FileOperation::kWrite);
  } else if (Uninterrupted([&] { return fs.SetSize(file, static_cast<off_t>(content.size())); }) != 0) {
    // Without the new size, a longer old file keeps its tail: 4200 bytes written over 5000 leave
    // 800 old ones.
    outcome.error = Failure(FileOperation::kWrite);
  } else if (Uninterrupted([&] { return fs.Flush(file); }) != 0) {
    outcome.error = Failure(FileOperation::kFlush);
  }
  // After an earlier failure the close result is ignored, so the first error is the one reported.
  if (outcome.error) {
    CloseQuietly(fs, file);
  } else if (!CloseChecked(fs, file)) {
    outcome.error = Failure(FileOperation::kClose);
  }
  return outcome;
}

}  // namespace tw
