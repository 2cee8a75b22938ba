// The real file system with a fault of the test's choosing: the Nth call of
// one kind (or of any kind) fails with a given error, once or from then on.
// Records the kinds of call in order.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace tw::test {

class FaultyFileSystem : public FileSystem {
 public:
  struct Fault {
    // "write", "flush", "close", "rename", ... or "" for any call; a look at
    // a file is "look_at_open", "look_at_link" (links not followed) or
    // "look_at" (followed).
    std::string call;
    int nth = 1;       // counted from 1 among the calls it matches
    int error = 0;     // errno to fail with
    bool once = true;  // false: every matching call from the nth on fails
    // Writes that are hit write half their bytes instead of failing; other
    // calls that are hit go through.
    bool short_write = false;
  };

  void Inject(Fault fault) {
    fault_ = fault;
    matching_ = 0;
  }
  // Every call so far, by kind, in order; refused() says which were failed.
  const std::vector<std::string>& calls() const { return calls_; }
  const std::vector<bool>& refused() const { return refused_; }

  // Every way of opening a file is an "open"; a hit opens nothing.
  FileHandle OpenToRead(const std::string& path, Waiting waiting) override;
  FileHandle CreateNew(const std::string& path, mode_t permissions) override;
  FileHandle OpenToRewrite(const std::string& path) override;
  // A hit gives no file ("standard_input").
  FileHandle StandardInput() override;
  ssize_t Read(FileHandle file, void* data, std::size_t size) override;
  ssize_t ReadAt(FileHandle file, void* data, std::size_t size, off_t offset) override;
  ssize_t Write(FileHandle file, const void* data, std::size_t size) override;
  int Flush(FileHandle file) override;
  int Close(FileHandle file) override;
  int Rename(const std::string& from, const std::string& to) override;
  int Unlink(const std::string& path) override;
  int SetPermissions(FileHandle file, mode_t permissions) override;
  int SetSize(FileHandle file, off_t length) override;
  // A hit fails the reservation ("reserve_room"); a test makes a system
  // that offers none by overriding this.
  RoomReservation ReserveRoom(FileHandle file, off_t length) override;
  std::optional<FileInfo> LookAtOpen(FileHandle file) override;
  std::optional<FileInfo> LookAt(const std::string& path, Links links) override;
  bool Readlink(const std::string& path, std::string& target) override;
  bool MayWrite(const std::string& path) override;  // "may_write"
  // A hit is a look at the files that failed ("keep_owner").
  OwnerKeeping KeepOwnerOf(FileHandle new_file, const std::string& old_file) override;
  // A hit leaves the directory unheld, as one that cannot be opened; the
  // hold's flush counts as "sync_directory".
  std::unique_ptr<SaveDirectoryHold> HoldSaveDirectory(const std::string& directory) override;
  bool ListDirectory(const std::string& path, std::vector<std::string>& names) override;

 private:
  class FaultyHold;
  // True when this call is to fail (errno is then set).
  bool Fails(const std::string& call, bool* short_write = nullptr);

  std::optional<Fault> fault_;
  std::vector<std::string> calls_;
  std::vector<bool> refused_;
  int matching_ = 0;
};

}  // namespace tw::test
