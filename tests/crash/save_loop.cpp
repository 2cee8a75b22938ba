// tw-save-loop PATH [DIE_AFTER_CALL]: saves two contents in turn over PATH
// through the safe writer, for ever, until it is killed. With DIE_AFTER_CALL
// it kills itself right after that many calls to the file system, so that a
// test can stop a save at an exact point. Writes one byte to standard output
// once it is about to start.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "config/safe_file_writer.h"
#include "crash/crash_contents.h"

namespace {

// The real file system, with a sudden death after a given number of calls.
class DyingFileSystem final : public tw::FileSystem {
 public:
  // Zero means no death of its own: the count is already 1 at the first comparison, so it never
  // equals 0 and the loop runs until a kill from outside.
  explicit DyingFileSystem(long die_after) : die_after_(die_after) {}

  // In each override the real call is the argument of Counted, so it has taken full effect before
  // it is counted. An override that skipped Counted would shift the point at which a given number
  // strikes.
  tw::FileHandle OpenToRead(const std::string& path, tw::Waiting waiting) override {
    return Counted(real_.OpenToRead(path, waiting));
  }
  tw::FileHandle CreateNew(const std::string& path, mode_t permissions) override {
    return Counted(real_.CreateNew(path, permissions));
  }
  tw::FileHandle OpenToRewrite(const std::string& path) override {
    return Counted(real_.OpenToRewrite(path));
  }
  tw::FileHandle StandardInput() override { return Counted(real_.StandardInput()); }
  ssize_t Read(tw::FileHandle file, void* data, std::size_t size) override {
    return Counted(real_.Read(file, data, size));
  }
  ssize_t ReadAt(tw::FileHandle file, void* data, std::size_t size, off_t offset) override {
    return Counted(real_.ReadAt(file, data, size, offset));
  }
  ssize_t Write(tw::FileHandle file, const void* data, std::size_t size) override {
    return Counted(real_.Write(file, data, size));
  }
  int Flush(tw::FileHandle file) override { return Counted(real_.Flush(file)); }
  int Close(tw::FileHandle file) override { return Counted(real_.Close(file)); }
  int Rename(const std::string& from, const std::string& to) override {
    return Counted(real_.Rename(from, to));
  }
  int Unlink(const std::string& path) override { return Counted(real_.Unlink(path)); }
  int SetPermissions(tw::FileHandle file, mode_t permissions) override {
    return Counted(real_.SetPermissions(file, permissions));
  }
  int SetSize(tw::FileHandle file, off_t length) override { return Counted(real_.SetSize(file, length)); }
  tw::RoomReservation ReserveRoom(tw::FileHandle file, off_t length) override {
    return Counted(real_.ReserveRoom(file, length));
  }
  std::optional<tw::FileInfo> LookAtOpen(tw::FileHandle file) override {
    return Counted(real_.LookAtOpen(file));
  }
  std::optional<tw::FileInfo> LookAt(const std::string& path, tw::Links links) override {
    return Counted(real_.LookAt(path, links));
  }
  bool Readlink(const std::string& path, std::string& target) override {
    return Counted(real_.Readlink(path, target));
  }
  bool MayWrite(const std::string& path) override { return Counted(real_.MayWrite(path)); }
  tw::OwnerKeeping KeepOwnerOf(tw::FileHandle new_file, const std::string& old_file) override {
    return Counted(real_.KeepOwnerOf(new_file, old_file));
  }
  // The hold passes through Counted by move. A death by SIGKILL runs no destructors, so neither
  // this hold nor the writer's own clean-up gets a chance to tidy up.
  std::unique_ptr<tw::SaveDirectoryHold> HoldSaveDirectory(const std::string& directory) override {
    return Counted(real_.HoldSaveDirectory(directory));
  }
  bool ListDirectory(const std::string& path, std::vector<std::string>& names) override {
    return Counted(real_.ListDirectory(path, names));
  }

 private:
  // Failed calls count like successful ones, since the result is not looked at.
  template <typename Result>
  Result Counted(Result result) {
    // With die_after_ 3, calls 1 and 2 return normally; the third is carried out, but the writer
    // never sees its result.
    if (++calls_ == die_after_) ::raise(SIGKILL);
    return result;
  }

  tw::FileSystem& real_ = tw::SystemFileSystem();
  long die_after_;
  // Runs on from one save to the next, so a number above the calls of one save falls in a later
  // save.
  long calls_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: tw-save-loop PATH [DIE_AFTER_CALL]\n");
    return 2;
  }
  // A text without digits gives 0 as well, which is no death by count.
  DyingFileSystem file_system(argc == 3 ? std::atol(argv[2]) : 0);
  const std::string path = argv[1];
  // B comes first because the crash test starts from a file holding A, so the very first save
  // already changes it.
  const std::string contents[] = {tw::test::CrashContentB(), tw::test::CrashContentA()};
  // The crash test starts its delay when this byte arrives, so start-up time is not part of it.
  // Written directly, the byte is not a counted call.
  if (::write(STDOUT_FILENO, "r", 1) != 1) return 1;
  for (long save = 0;; ++save) {
    const tw::WriteOutcome outcome = tw::ReplaceFileContent(file_system, path, contents[save % 2]);
    // A failed save ends with status 1 instead of a signal, which the crash test reports as a
    // failure.
    if (!outcome.ok()) {
      std::fprintf(stderr, "save %ld failed: errno %d\n", save, outcome.error->error_number);
      return 1;
    }
  }
}
