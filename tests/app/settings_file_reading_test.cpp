// --set-from reading its FILE: a signal that interrupts the reading is no
// failure, and a close that fails after it is one the SysOp hears of (the
// settings may not all have come), with nothing written.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include "app/command_line.h"
#include "app/command_modes.h"
#include "support/config_dir.h"
#include "support/faulty_file_system.h"

namespace tw::test {
namespace {

// The real file system; the settings file's reads or close fail as told.
class SettingsFileFaults : public FaultyFileSystem {
 public:
  SettingsFileFaults(std::string path, int read_error, int close_error)
      : path_(std::move(path)), read_error_(read_error), close_error_(close_error) {}

  FileHandle OpenToRead(const std::string& path, Waiting waiting) override {
    const FileHandle file = FaultyFileSystem::OpenToRead(path, waiting);
    if (path == path_) file_ = file;
    return file;
  }
  ssize_t Read(FileHandle file, void* data, std::size_t size) override {
    if (file == file_ && read_error_ != 0) {
      errno = std::exchange(read_error_, 0);  // once
      return -1;
    }
    return FaultyFileSystem::Read(file, data, size);
  }
  int Close(FileHandle file) override {
    const int closed = FaultyFileSystem::Close(file);
    if (file != file_ || close_error_ == 0) return closed;
    file_ = FileHandle{};
    errno = close_error_;
    return -1;
  }

 private:
  std::string path_;
  FileHandle file_;
  int read_error_, close_error_;
};

TEST(SettingsFileReadingTest, ASignalIsReadThroughAndAFailedCloseIsReported) {
  const struct {
    const char* name;
    int read_error, close_error;
    int status;
    std::string err;  // after the file's name
  } cases[] = {
      {"a read interrupted", EINTR, 0, 0, ""},
      {"the close interrupted", 0, EINTR, 0, ""},
      {"the close fails", 0, EIO, 2, std::string(": cannot be read: ") + std::strerror(EIO) + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ConfigDir dir;
    const std::string original = JoinLines(DefaultLines());
    dir.WriteConfig(original);
    const std::string settings = dir.path() + "/node.settings";
    std::ofstream(settings) << "paging.page-duration=5\n";
    SettingsFileFaults files(settings, c.read_error, c.close_error);
    std::ostringstream out, err;
    CommandContext context{
        {out, err, files, [](const char*) -> const char* { return nullptr; }, std::nullopt, dir.path()}};
    const ParsedCommandLine parsed = ParseCommandLine({"--set-from", settings, dir.path()});
    ASSERT_TRUE(parsed.invocation) << parsed.error;
    EXPECT_EQ(RunCommand(*parsed.invocation, context), c.status);
    EXPECT_EQ(err.str(), c.err.empty() ? "" : "twconfig: " + settings + c.err);
    std::vector<std::string> saved = DefaultLines();
    saved.resize(100);
    saved[7] = "5";
    EXPECT_EQ(dir.ReadConfig(), c.status == 0 ? JoinLines(saved) : original);
  }
}

}  // namespace
}  // namespace tw::test
