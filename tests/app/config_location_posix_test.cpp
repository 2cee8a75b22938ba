// Which TWINTALK.CFG a run edits: the PATH given, the executable's own
// directory, or the current one for an installed program.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/config_location.h"
#include "support/config_dir.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

class ConfigLocationTest : public ::testing::Test {
 protected:
  // The current directory is fixed at /work/here, so an expected path starting with it can only
  // come from that argument, not from where the test happens to run.
  std::optional<ConfigLocation> Locate(const std::optional<std::string>& given, const std::string& exe) {
    return LocateConfig(given, exe, "/work/here", SystemFileSystem());
  }
  std::string In(const std::string& name) const { return dir.path() + "/" + name; }

  ConfigDir dir;
};

TEST_F(ConfigLocationTest, WithoutPathTheExecutablesDirectory) {
  const auto location = Locate(std::nullopt, In("door/twconfig"));
  ASSERT_TRUE(location);
  EXPECT_EQ(location->Path(), In("door/TWINTALK.CFG"));
  // With neither a PATH nor an executable path there is no fallback to the current directory: the
  // result is empty.
  EXPECT_FALSE(Locate(std::nullopt, ""));
}

TEST_F(ConfigLocationTest, AnInstalledProgramUsesTheCurrentDirectory) {
  // This tree beside bin marks the program as installed, so it must exist on disk before Locate
  // looks.
  fs::create_directories(In("usr/share/doc/twconfig"));
  fs::create_directories(In("usr/bin"));
  fs::create_directories(In("door/bin"));  // a bin without the tree beside it is a door's
  EXPECT_EQ(Locate(std::nullopt, In("usr/bin/twconfig"))->Path(), "/work/here/TWINTALK.CFG");
  EXPECT_EQ(Locate(std::nullopt, In("door/bin/twconfig"))->Path(), In("door/bin/TWINTALK.CFG"));
}

TEST_F(ConfigLocationTest, APathIsTheFileOrTheDirectoryHoldingIt) {
  fs::create_directories(In("node1"));
  // A directory that exists gets the file name appended, and a trailing slash has the same effect
  // even where nothing exists, as with missing/. OTHER.CFG is not created either, yet is kept as
  // the file. Relative paths start from the current directory, not the executable's.
  const struct {
    std::string given, path;
  } cases[] = {
      {In("node1"), In("node1/TWINTALK.CFG")},
      {In("node1/"), In("node1/TWINTALK.CFG")},
      {In("node1/OTHER.CFG"), In("node1/OTHER.CFG")},
      {In("missing/"), In("missing/TWINTALK.CFG")},
      {"relative/TWINTALK.CFG", "/work/here/relative/TWINTALK.CFG"},
      {"/", "/TWINTALK.CFG"},
  };
  for (const auto& c : cases) {
    const auto location = Locate(c.given, In("door/twconfig"));
    ASSERT_TRUE(location) << c.given;
    EXPECT_EQ(location->Path(), c.path) << c.given;
  }
}

}  // namespace
}  // namespace tw::test
