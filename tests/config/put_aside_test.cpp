// An unreadable TWINTALK.CFG is kept beside the new one, never written over,
// and never over an earlier copy.
#include "config/put_aside.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "config/defaults.h"
#include "support/config_dir.h"
#include "support/faulty_file_system.h"

namespace tw::test {
namespace {

// A file that cannot be opened reads as an empty string, so a lost copy shows up as a mismatch
// with the expected text.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PutAsideTest, TheOldFileIsKeptUnderAFreeNameAndTheDefaultsTakeItsPlace) {
  struct Case {
    const char* name;
    bool aside_taken;  // by the time the SysOp said yes
  };
  for (const Case& c : {Case{"a free name", false}, Case{"a name taken meanwhile", true}}) {
    ConfigDir dir;
    dir.WriteConfig("garbled");
    std::tm time{};
    time.tm_year = 124, time.tm_mon = 5, time.tm_mday = 1, time.tm_hour = 12;
    std::ofstream(dir.config_path() + ".unreadable-20240601-120000") << "earlier";
    const std::string aside = PutAsidePath(dir.config_path(), time, SystemFileSystem());
    EXPECT_EQ(aside, dir.config_path() + ".unreadable-20240601-120000-2") << c.name;
    if (c.aside_taken) std::ofstream(aside) << "another";

    const std::optional<FileError> failure =
        PutAsideForDefaults(dir.config_path(), aside, SystemFileSystem());
    EXPECT_EQ(Read(dir.config_path() + ".unreadable-20240601-120000"), "earlier") << c.name;
    if (c.aside_taken) {
      EXPECT_EQ(failure, (FileError{FileOperation::kRename, EEXIST})) << c.name;
      EXPECT_EQ(Read(aside), "another") << c.name;
      EXPECT_EQ(dir.ReadConfig(), "garbled") << c.name;
    } else {
      EXPECT_FALSE(failure) << c.name;
      EXPECT_EQ(Read(aside), "garbled") << c.name;
      EXPECT_EQ(dir.ReadConfig(), DefaultConfigFileContent()) << c.name;
      if (kFilesHaveModes) {
        EXPECT_EQ(ModeOf(dir.config_path()), 0600u) << c.name;
      }
    }
  }
}

// Another program puts a file where the old one stood right after it was
// renamed aside: the defaults are not written over that file.
class FileAppearsAfterRename : public FaultyFileSystem {
 public:
  int Rename(const std::string& from, const std::string& to) override {
    const int renamed = FaultyFileSystem::Rename(from, to);
    if (renamed == 0) std::ofstream(from) << "appeared";
    return renamed;
  }
};

TEST(PutAsideTest, AFileAppearingInTheOldOnesPlaceIsNotWrittenOver) {
  ConfigDir dir;
  dir.WriteConfig("garbled");
  const std::string aside = dir.config_path() + ".unreadable-20240601-120000";
  FileAppearsAfterRename files;
  EXPECT_EQ(PutAsideForDefaults(dir.config_path(), aside, files),
            (FileError{FileOperation::kOpenForWriting, EEXIST}));
  EXPECT_EQ(Read(aside), "garbled");
  EXPECT_EQ(dir.ReadConfig(), "appeared");
}

}  // namespace
}  // namespace tw::test
