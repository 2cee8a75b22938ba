#include "config/safe_file_writer.h"

#include <cerrno>
#include <optional>

#include "config/in_place_rewrite.h"
#include "config/save_calls.h"
#include "config/save_directory.h"
#include "config/save_target.h"
#include "config/temporary_file.h"
#include "platform/paths.h"
#include "platform/posix_names.h"

namespace tw {

namespace {

// The old file's owner and group given to the new one, tried again when a
// signal interrupts.
OwnerKeeping KeptOwner(FileSystem& fs, FileHandle new_file, const std::string& old_file) {
  OwnerKeeping kept = OwnerKeeping::kFailed;
  for (int attempt = 1; attempt <= kMostInterruptions; ++attempt) {
    kept = fs.KeepOwnerOf(new_file, old_file);
    const bool failed = kept == OwnerKeeping::kFailed || kept == OwnerKeeping::kNotAllowed;
    if (!failed || errno != EINTR) break;
  }
  return kept;
}

}  // namespace

// The save while it runs: the directory locked, and what stands at the
// path's end.
struct SaveTransaction::Held {
  Held(FileSystem& fs, const SaveTarget& found) : target(found), directory(fs, DirectoryOf(found.path)) {}
  SaveTarget target;
  SaveDirectory directory;
};

SaveTransaction::SaveTransaction(FileSystem& fs, const std::string& path) : file_system_(fs) {
  SaveTarget found;
  if (!FindSaveTarget(fs, path, found)) {
    error_ = Failure(FileOperation::kOpenForWriting);
    return;
  }
  // Locked first, then looked at again: what stands there is what the lock guards.
  auto held = std::make_unique<Held>(fs, found);
  if (!FindSaveTarget(fs, path, held->target)) {
    error_ = Failure(FileOperation::kOpenForWriting);
    return;
  }
  held->directory.RemoveLeftoversOf(held->target.path);
  held_ = std::move(held);
}

SaveTransaction::~SaveTransaction() = default;

std::optional<FileError> SaveTransaction::Refusal() const {
  if (!held_) return error_;
  const std::optional<WriteOutcome> refused = SaveRefusal(file_system_, held_->target, true);
  if (!refused) return std::nullopt;
  return refused->error;
}

WriteOutcome SaveTransaction::Commit(const FileContent& content, mode_t new_file_mode,
                                     ExistingFileMode existing_mode) {
  // The lock goes with the commit, however it ends.
  const std::unique_ptr<Held> held = std::move(held_);
  if (!held) {
    WriteOutcome refused;
    refused.error = error_.value_or(FileError{FileOperation::kOpenForWriting, EBADF});
    return refused;
  }
  FileSystem& fs = file_system_;
  const SaveTarget& found = held->target;
  const std::string& target = found.path;
  const bool exists = found.exists;
  const FileInfo& old = found.info;
  const bool keep_mode = existing_mode == ExistingFileMode::kKeep;
  if (std::optional<WriteOutcome> refused = SaveRefusal(fs, found, keep_mode)) return *refused;
  // Where the file is rewritten in place, its mode is changed only when asked to.
  const std::optional<mode_t> in_place_mode = keep_mode ? std::nullopt : std::optional<mode_t>(new_file_mode);

  if (exists && old.links > 1) {
    return RewriteInPlace(fs, target, content, "the file has several hard links", in_place_mode);
  }

  TemporaryFile temporary(fs);
  if (!temporary.Create(target)) {
    if (exists && (errno == EACCES || errno == EPERM)) {
      return RewriteInPlace(fs, target, content, "its directory allows no new file", in_place_mode);
    }
    return Failed(FileOperation::kOpenForWriting);
  }
  if (exists) {
    const OwnerKeeping owner = KeptOwner(fs, temporary.file(), target);
    if (owner == OwnerKeeping::kFailed) return Failed(FileOperation::kOpenForWriting);
    if (owner == OwnerKeeping::kNotAllowed) {
      // A new file could not belong to the old file's owner: rewrite that one.
      temporary.Abandon();
      return RewriteInPlace(fs, target, content, "it belongs to another user or group", in_place_mode);
    }
  }
  if (!WriteContent(fs, temporary.file(), content)) return Failed(FileOperation::kWrite);
  // Where files have no permission bits, the old file was writable (a
  // read-only one is refused above), as the new file is.
  const mode_t mode =
      exists && keep_mode ? static_cast<mode_t>(old.permissions.value_or(new_file_mode)) : new_file_mode;
  if (Uninterrupted([&] { return fs.SetPermissions(temporary.file(), mode); }) != 0) {
    return Failed(FileOperation::kWrite);
  }
  if (Uninterrupted([&] { return fs.Flush(temporary.file()); }) != 0) return Failed(FileOperation::kFlush);
  if (!temporary.Close()) return Failed(FileOperation::kClose);
  if (!temporary.TakePlaceOf(target)) return Failed(FileOperation::kRename);

  // The new file is in place. Should the directory not flush, the rename may
  // not outlast a power cut, but every reader sees the new file already and
  // the old one is gone: the save counts as done.
  held->directory.Flush();
  return WriteOutcome{};
}

WriteOutcome ReplaceFileContent(FileSystem& fs, const std::string& path, const FileContent& content,
                                mode_t new_file_mode, ExistingFileMode existing_mode) {
  SaveTransaction save(fs, path);
  return save.Commit(content, new_file_mode, existing_mode);
}

}  // namespace tw
