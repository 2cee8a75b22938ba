// How DOS paths are taken apart, and the drive a variable names.
#include "config/dos_path.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw::test {
namespace {

// A trailing backslash goes, unless it is all that names the root.
TEST(ParseDosPathTest, ATrailingBackslashGoesUnlessItIsTheRoot) {
  const struct {
    const char* path;
    char drive;
    std::vector<std::string> steps;
  } cases[] = {
      {"A\\", 'C', {"A"}},     {"RA\\", 'C', {"RA"}},
      {"RAX\\", 'C', {"RAX"}}, {"RA\\LOGS\\", 'C', {"RA", "LOGS"}},
      {"D:A\\", 'D', {"A"}},   {"C:\\", 'C', {}},
      {"C:", 'C', {}},         {"\\", 'C', {}},
      {"d:\\A\\", 'd', {"A"}},
  };
  for (const auto& c : cases) {
    const std::optional<DosPath> parsed = ParseDosPath(c.path);
    ASSERT_TRUE(parsed) << c.path;
    EXPECT_EQ(parsed->drive, c.drive) << c.path;
    EXPECT_EQ(parsed->steps, c.steps) << c.path;
  }
  for (const char* refused : {"", "A\\\\", "RA\\\\", "C:\\RA\\\\"})
    EXPECT_FALSE(ParseDosPath(refused)) << refused;
}

// A drive variable that is no absolute path was ignored; the message says so,
// rather than that the drive stands for nothing.
TEST(DriveMapTest, ARelativeDriveVariableIsNamedAsIgnored) {
  const DriveMap drives = DriveMapFromEnvironment([](const char* name) -> const char* {
    return std::string_view(name) == "TWCONFIG_DRIVE_D" ? "relative/dir" : nullptr;
  });
  EXPECT_EQ(drives.HostDirectory('D'), nullptr);
  EXPECT_EQ(
      WhyNotFound("D:\\LOGS", drives),
      ": its drive stands for no directory of this system (TWCONFIG_DRIVE_D=relative/dir was ignored: it "
      "is not an absolute path)");
#ifndef _WIN32  // on Windows every letter is a drive of its own
  EXPECT_EQ(WhyNotFound("E:\\LOGS", drives), ": its drive stands for no directory of this system");
#endif
}

}  // namespace
}  // namespace tw::test
