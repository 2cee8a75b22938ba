/*
 * Passes file calls on to the real file system behind one gate: Fails logs the kind of call and
 * decides whether the injected fault hits it. On a hit the method returns its own failure value
 * with errno set and, except for close, leaves the real files alone. The code under test thus
 * meets an error at a chosen step while its other work happens on disk. One count serves all
 * kinds, so a fault with an empty kind hits whichever call comes nth.
 */
#include "support/faulty_file_system.h"

#include <cerrno>

namespace tw::test {

namespace {
FileSystem& Real() { return SystemFileSystem(); }
}  // namespace

// Both logs grow before the fault is looked at, so entry i of refused_ belongs to entry i of
// calls_.
bool FaultyFileSystem::Fails(const std::string& call, bool* short_write) {
  calls_.push_back(call);
  refused_.push_back(false);
  if (!fault_ || (!fault_->call.empty() && fault_->call != call)) return false;
  ++matching_;
  // With kind "write" and nth 2, an open is not counted, the first write passes and the second is
  // hit; the third passes if once is set and is hit otherwise.
  const bool hit = fault_->once ? matching_ == fault_->nth : matching_ >= fault_->nth;
  if (!hit) return false;
  if (fault_->short_write) {
    // A short write is not a refusal: refused_ keeps its false and errno is not set.
    if (short_write) *short_write = true;
    return false;
  }
  refused_.back() = true;
  errno = fault_->error;
  return true;
}

FileHandle FaultyFileSystem::OpenToRead(const std::string& path, Waiting waiting) {
  return Fails("open") ? FileHandle{} : Real().OpenToRead(path, waiting);
}

FileHandle FaultyFileSystem::CreateNew(const std::string& path, mode_t permissions) {
  return Fails("open") ? FileHandle{} : Real().CreateNew(path, permissions);
}

FileHandle FaultyFileSystem::OpenToRewrite(const std::string& path) {
  return Fails("open") ? FileHandle{} : Real().OpenToRewrite(path);
}

FileHandle FaultyFileSystem::StandardInput() {
  return Fails("standard_input") ? FileHandle{} : Real().StandardInput();
}

ssize_t FaultyFileSystem::Read(FileHandle file, void* data, std::size_t size) {
  return Fails("read") ? -1 : Real().Read(file, data, size);
}

ssize_t FaultyFileSystem::ReadAt(FileHandle file, void* data, std::size_t size, off_t offset) {
  return Fails("read_at") ? -1 : Real().ReadAt(file, data, size, offset);
}

ssize_t FaultyFileSystem::Write(FileHandle file, const void* data, std::size_t size) {
  bool short_write = false;
  if (Fails("write", &short_write)) return -1;
  // 5 bytes become 2, and the real result tells the caller so. A single byte stays whole, since
  // half of it would be a write of nothing.
  if (short_write && size > 1) size /= 2;
  return Real().Write(file, data, size);
}

int FaultyFileSystem::Flush(FileHandle file) { return Fails("flush") ? -1 : Real().Flush(file); }

int FaultyFileSystem::Close(FileHandle file) {
  if (Fails("close")) {
    Real().Close(file);  // as on Linux, the file is gone even when close fails
    return -1;
  }
  return Real().Close(file);
}

int FaultyFileSystem::Rename(const std::string& from, const std::string& to) {
  return Fails("rename") ? -1 : Real().Rename(from, to);
}

int FaultyFileSystem::Unlink(const std::string& path) { return Fails("unlink") ? -1 : Real().Unlink(path); }

int FaultyFileSystem::SetPermissions(FileHandle file, mode_t permissions) {
  return Fails("set_permissions") ? -1 : Real().SetPermissions(file, permissions);
}

int FaultyFileSystem::SetSize(FileHandle file, off_t length) {
  return Fails("set_size") ? -1 : Real().SetSize(file, length);
}

RoomReservation FaultyFileSystem::ReserveRoom(FileHandle file, off_t length) {
  return Fails("reserve_room") ? RoomReservation::kFailed : Real().ReserveRoom(file, length);
}

std::optional<FileInfo> FaultyFileSystem::LookAtOpen(FileHandle file) {
  if (Fails("look_at_open")) return std::nullopt;
  return Real().LookAtOpen(file);
}

std::optional<FileInfo> FaultyFileSystem::LookAt(const std::string& path, Links links) {
  // Two kinds, so that a fault can hit one sort of look and spare the other.
  if (Fails(links == Links::kFollowed ? "look_at" : "look_at_link")) return std::nullopt;
  return Real().LookAt(path, links);
}

bool FaultyFileSystem::Readlink(const std::string& path, std::string& target) {
  return Fails("readlink") ? false : Real().Readlink(path, target);
}

bool FaultyFileSystem::MayWrite(const std::string& path) {
  return Fails("may_write") ? false : Real().MayWrite(path);
}

OwnerKeeping FaultyFileSystem::KeepOwnerOf(FileHandle new_file, const std::string& old_file) {
  return Fails("keep_owner") ? OwnerKeeping::kFailed : Real().KeepOwnerOf(new_file, old_file);
}

// Puts the directory's flush into the same log and count as the other calls. It refers to the file
// system that made it and must not outlive it.
class FaultyFileSystem::FaultyHold final : public SaveDirectoryHold {
 public:
  FaultyHold(FaultyFileSystem& files, std::unique_ptr<SaveDirectoryHold> real)
      : files_(files), real_(std::move(real)) {}
  bool locked() const override { return real_->locked(); }
  DirectoryFlush Flush() override {
    return files_.Fails("sync_directory") ? DirectoryFlush::kFailed : real_->Flush();
  }

 private:
  FaultyFileSystem& files_;
  std::unique_ptr<SaveDirectoryHold> real_;
};

std::unique_ptr<SaveDirectoryHold> FaultyFileSystem::HoldSaveDirectory(const std::string& directory) {
  if (Fails("lock_directory")) return nullptr;
  std::unique_ptr<SaveDirectoryHold> real = Real().HoldSaveDirectory(directory);
  // Here the real system gave no hold; refused_ stays false, which tells this from an injected
  // failure.
  if (!real) return nullptr;
  return std::make_unique<FaultyHold>(*this, std::move(real));
}

bool FaultyFileSystem::ListDirectory(const std::string& path, std::vector<std::string>& names) {
  return Fails("listdir") ? false : Real().ListDirectory(path, names);
}

}  // namespace tw::test
