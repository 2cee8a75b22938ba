// twconfig / : the file in the root directory, whose directory has no name of
// its own once its separator is gone. A file system rooted in a scratch
// directory stands for the machine's root, which a test may not write.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/command_line.h"
#include "app/command_modes.h"
#include "app/config_location.h"
#include "app/program.h"
#include "support/config_dir.h"
#include "support/headless_machine.h"
#include "support/headless_run.h"
#include "support/key_scripts.h"

namespace tw::test {
namespace {

// Every path taken as one below `root`.
class RootedFileSystem : public FileSystem {
 public:
  // The root comes without a separator at its end, since each path brings its own at its start.
  explicit RootedFileSystem(std::string root) : root_(std::move(root)) {}

  FileHandle OpenToRead(const std::string& path, Waiting waiting) override {
    return system_.OpenToRead(In(path), waiting);
  }
  FileHandle CreateNew(const std::string& path, mode_t permissions) override {
    return system_.CreateNew(In(path), permissions);
  }
  FileHandle OpenToRewrite(const std::string& path) override { return system_.OpenToRewrite(In(path)); }
  FileHandle StandardInput() override { return system_.StandardInput(); }
  // Calls on an open handle pass straight through: the path was moved below the root when the file
  // was opened.
  ssize_t Read(FileHandle file, void* data, std::size_t size) override {
    return system_.Read(file, data, size);
  }
  ssize_t ReadAt(FileHandle file, void* data, std::size_t size, off_t offset) override {
    return system_.ReadAt(file, data, size, offset);
  }
  ssize_t Write(FileHandle file, const void* data, std::size_t size) override {
    return system_.Write(file, data, size);
  }
  int Flush(FileHandle file) override { return system_.Flush(file); }
  int Close(FileHandle file) override { return system_.Close(file); }
  // Both names are moved below the root; with only one of them moved, the rename would lead out of
  // the scratch directory or into it.
  int Rename(const std::string& from, const std::string& to) override {
    return system_.Rename(In(from), In(to));
  }
  int Unlink(const std::string& path) override { return system_.Unlink(In(path)); }
  int SetPermissions(FileHandle file, mode_t permissions) override {
    return system_.SetPermissions(file, permissions);
  }
  int SetSize(FileHandle file, off_t length) override { return system_.SetSize(file, length); }
  RoomReservation ReserveRoom(FileHandle file, off_t length) override {
    return system_.ReserveRoom(file, length);
  }
  std::optional<FileInfo> LookAtOpen(FileHandle file) override { return system_.LookAtOpen(file); }
  std::optional<FileInfo> LookAt(const std::string& path, Links links) override {
    return system_.LookAt(In(path), links);
  }
  bool MayWrite(const std::string& path) override { return system_.MayWrite(In(path)); }
  // The new file is already open, so only the old one's name needs the root.
  OwnerKeeping KeepOwnerOf(FileHandle new_file, const std::string& old_file) override {
    return system_.KeepOwnerOf(new_file, In(old_file));
  }
  std::unique_ptr<SaveDirectoryHold> HoldSaveDirectory(const std::string& directory) override {
    return system_.HoldSaveDirectory(In(directory));
  }
  bool ListDirectory(const std::string& path, std::vector<std::string>& names) override {
    return system_.ListDirectory(In(path), names);
  }
  bool Readlink(const std::string& path, std::string& target) override {
    return system_.Readlink(In(path), target);
  }

  // Every path asked for, as the program gave it.
  const std::vector<std::string>& asked() const { return asked_; }

 private:
  // Records the path before joining it. With the root /tmp/a, "/TWINTALK.CFG" becomes
  // "/tmp/a/TWINTALK.CFG". A path with two separators would usually open the same file, so only
  // the record can show the difference.
  std::string In(const std::string& path) {
    asked_.push_back(path);
    return root_ + path;
  }

  std::string root_;
  FileSystem& system_ = SystemFileSystem();
  std::vector<std::string> asked_;
};

class RootDirectoryTest : public ::testing::Test {
 protected:
  // No path the program asks for begins with two separators.
  void ExpectOnlyRootedPaths() const {
    // Searching backwards from position 0 can match only at the start, so a result of 0 means
    // "begins with". "/TWINTALK.CFG" passes both checks, while "//TWINTALK.CFG" fails the second.
    for (const std::string& path : files.asked()) {
      EXPECT_EQ(path.rfind("/", 0), 0u) << path;
      EXPECT_NE(path.rfind("//", 0), 0u) << path;
    }
  }

  // Declared before the file system, whose initialiser reads this directory's path; members are
  // built in the order they are declared.
  ConfigDir root;
  RootedFileSystem files{root.path()};
};

TEST_F(RootDirectoryTest, TheMenusCreateAndSaveTheFileThere) {
  // The directory asked for is "/", and it must come back with its separator, not as an empty
  // name. "/elsewhere" would show up here if the argument were passed over.
  const std::optional<ConfigLocation> location = LocateConfig("/", std::nullopt, "/elsewhere", files);
  ASSERT_TRUE(location);
  ASSERT_EQ(location->directory, "/");

  HeadlessMachine machine(files);
  // The scratch root is still empty, so the program first asks about a new file, and this key
  // answers it.
  machine.Type("y");
  // Paging's Page-Duration set to 5, then Save & Exit from the General menu.
  for (const std::string& k : Then(Then(Times(3, key::kRight), Times(5, key::kDown)), {key::kEnter}))
    machine.Type(k);
  for (const std::string& k : Then(Retype(2, "5"), Then(Times(3, key::kLeft), Times(4, key::kDown))))
    machine.Type(k);
  machine.Type(key::kEnter);
  Program program(machine.machine());
  // Set before the run, because the program looks for its file in this directory as soon as it
  // starts.
  program.config_directory = location->directory;
  program.config_file_name = location->file_name;
  const RunResult run = RunHeadless(program);
  // The status is read through run.end on the next line, so a run that did not end has to stop the
  // test here.
  ASSERT_TRUE(run.end) << "the program did not end";
  EXPECT_EQ(run.end->status, 0);

  bool asked = false;
  for (const Frame& frame : machine.frames()) {
    // The question is gone from the final screen, so every frame is searched and one match is
    // enough. The 26 characters include the blank after "/", which shows that no second separator
    // follows.
    asked |= TextAt(ScreenOf(frame), 11, 9, 26) == "No Config-File found in / ";
  }
  EXPECT_TRUE(asked);
  // The 100 lines a save writes.
  std::vector<std::string> lines = DefaultLines();
  lines.resize(100);
  lines[7] = "5";
  EXPECT_EQ(root.ReadConfig(), JoinLines(lines));
  // The open mark and the temporary file are gone.
  EXPECT_EQ(FilesIn(root.path()), std::vector<std::string>{"TWINTALK.CFG"});
  ExpectOnlyRootedPaths();
}

TEST_F(RootDirectoryTest, TheCommandLineNamesTheFileThere) {
  // Each call gets fresh streams and overwrites out and err, so they hold the latest command's
  // output only. The file system is shared, and its record of paths grows over all the calls.
  const auto run = [&](const std::vector<std::string>& arguments, std::string& out, std::string& err) {
    const ParsedCommandLine parsed = ParseCommandLine(arguments);
    EXPECT_TRUE(parsed.invocation) << parsed.error;
    std::ostringstream out_stream, err_stream;
    // The lookup answers null for every name, so the environment of the test machine has no
    // influence.
    CommandContext context{{out_stream, err_stream, files, [](const char*) -> const char* { return nullptr; },
                            std::nullopt, "/elsewhere"}};
    const int status = RunCommand(*parsed.invocation, context);
    out = out_stream.str();
    err = err_stream.str();
    return status;
  };
  std::string out, err;
  EXPECT_EQ(run({"--init", "/"}, out, err), 0) << err;
  // The commands build on each other: the first --init creates the file, and this one must find it
  // and refuse.
  EXPECT_EQ(run({"--init", "/"}, out, err), 2);
  // The message names the path as the program knows it, with one separator and without the scratch
  // directory.
  EXPECT_EQ(err, "twconfig: /TWINTALK.CFG exists; --force replaces it\n");
  EXPECT_EQ(run({"--set", "8=5", "/"}, out, err), 0) << err;
  EXPECT_EQ(run({"--get", "8", "/"}, out, err), 0) << err;
  EXPECT_EQ(out, "5\n");
  std::vector<std::string> lines = DefaultLines();
  lines.resize(60);
  root.WriteConfig(JoinLines(lines));
  EXPECT_EQ(run({"--check", "/"}, out, err), 1) << err;
  EXPECT_EQ(out, "/TWINTALK.CFG:60: error: the file ends after 60 lines; the door needs 100\n");
  EXPECT_EQ(FilesIn(root.path()), std::vector<std::string>{"TWINTALK.CFG"});
  ExpectOnlyRootedPaths();
}

}  // namespace
}  // namespace tw::test
