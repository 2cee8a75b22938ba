// The directory test on a tree of this system that stands for DOS drives:
// letter case, backslashes, drive letters, and what counts as missing. The
// tree holds names alike but for letter case, and a symbolic link; and on
// POSIX no drive but C: stands for a directory unless a variable says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/dos_path.h"
#include "support/config_dir.h"
#include "support/faulty_file_system.h"
#include "support/headless_machine.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

// C: stands for driveC of a scratch directory, D: for driveD; E: for a
// directory that is not there; every other letter for none.
class DirectoryTreeTest : public ::testing::Test {
 protected:
  DirectoryTreeTest() {
    const fs::path root = scratch.path();
    for (const char* directory : {"driveC/RA/LOGS", "driveC/RA/Node1", "driveC/RA/NODE*N", "driveC/Files",
                                  "driveC/Data", "driveC/mail", "driveC/A", "driveC/Twins/Logs/INNER",
                                  "driveC/Twins/lOGS/SUB", "driveD/BBS", "outside"}) {
      fs::create_directories(root / directory);
    }
    for (const char* file : {"driveC/RA/readme.txt", "driveC/DATA"}) std::ofstream(root / file) << "x";
    fs::create_directory_symlink(root / "outside", root / "driveC/Link");
    drives.Map('C', (root / "driveC").string());
    drives.Map('d', (root / "driveD").string());
    drives.Map('E', (root / "nowhere").string());
  }

  ConfigDir scratch;  // a temporary directory, removed afterwards
  DriveMap drives;
};

struct PathCase {
  const char* name;
  std::string path;
  bool exists;
  friend std::ostream& operator<<(std::ostream& out, const PathCase& c) { return out << c.name; }
};

class DirectoryExistsTest : public DirectoryTreeTest, public ::testing::WithParamInterface<PathCase> {};

// The real file system listing each directory backwards: the answer must not
// depend on the order the system lists names in.
class BackwardsListing : public FaultyFileSystem {
 public:
  bool ListDirectory(const std::string& path, std::vector<std::string>& names) override {
    if (!FaultyFileSystem::ListDirectory(path, names)) return false;
    std::reverse(names.begin(), names.end());
    return true;
  }
};

TEST_P(DirectoryExistsTest, AnswersAsDosWouldAndStaysPut) {
  const PathCase& c = GetParam();
  const fs::path before = fs::current_path();
  BackwardsListing backwards;
  EXPECT_EQ(DirectoryExists(c.path, drives, SystemFileSystem()), c.exists) << c.path;
  EXPECT_EQ(DirectoryExists(c.path, drives, backwards), c.exists) << c.path << ", listed backwards";
  EXPECT_EQ(fs::current_path(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DirectoryExistsTest,
    ::testing::Values(
        PathCase{"ExactCase", "C:\\RA\\LOGS", true}, PathCase{"OtherCase", "c:\\ra\\logs", true},
        PathCase{"MixedCaseOnDisk", "C:\\RA\\NODE1", true}, PathCase{"LowerCaseOnDisk", "C:\\MAIL", true},
        PathCase{"TrailingBackslashIsDropped", "C:\\FILES\\", true},
        PathCase{"OnlyOneTrailingBackslashIsDropped", "C:\\FILES\\\\", false},
        PathCase{"DoubledBackslash", "C:\\RA\\\\LOGS", false},
        PathCase{"RootKeepsItsBackslash", "C:\\", true}, PathCase{"DriveAlone", "C:", true},
        PathCase{"LowerCaseDriveLetter", "d:\\bbs", true},
        PathCase{"SlashesAreSeparatorsToo", "C:/RA/LOGS/", true},
        PathCase{"NoDriveIsOnC", "\\RA\\LOGS", true}, PathCase{"NoDriveRootAlone", "\\", true},
        PathCase{"RelativeIsFromTheRoot", "RA\\LOGS", true},
        PathCase{"ShortRelativeWithTrailingBackslash", "RA\\", true},
        PathCase{"OneLetterWithTrailingBackslash", "A\\", true},
        PathCase{"RelativeWithTrailingBackslash", "RA\\LOGS\\", true},
        PathCase{"RootWithoutDriveDoubled", "\\\\", true},
        PathCase{"DriveRelativeIsFromTheRoot", "C:RA", true},
        PathCase{"FileIsNoDirectory", "C:\\RA\\README.TXT", false},
        PathCase{"FileOnTheWay", "C:\\RA\\README.TXT\\LOGS", false},
        PathCase{"DotDotAfterAFile", "C:\\RA\\README.TXT\\..", false},
        // Of two names alike but for letter case, DOS takes the first in byte order.
        PathCase{"CaseTwinFirstInByteOrder", "C:\\TWINS\\LOGS\\INNER", true},
        PathCase{"CaseTwinNotTheOther", "C:\\TWINS\\LOGS\\SUB", false},
        PathCase{"ExactFileBeatsOtherCaseDirectory", "C:\\DATA", false},
        PathCase{"ExactDirectoryBesideFile", "C:\\Data", true},
        PathCase{"OtherCasePrefersTheDirectory", "C:\\data", true},
        PathCase{"MissingLastComponent", "C:\\RA\\OLDLOGS", false},
        PathCase{"MissingComponentOnTheWay", "C:\\NOPE\\LOGS", false},
        PathCase{"DirectoryOfAnotherDrive", "C:\\BBS", false}, PathCase{"UnmappedDrive", "F:\\", false},
        PathCase{"DriveStandsForMissingDirectory", "E:\\", false}, PathCase{"Empty", "", false},
        PathCase{"DotDotWithinTheDrive", "C:\\RA\\..\\FILES", true},
        // At the root ".." stays there, so it never reaches the drive's neighbours.
        PathCase{"DotDotAtTheRootStaysThere", "C:\\..\\RA", true},
        PathCase{"DotDotAtTheRootWithoutDrive", "..\\RA", true},
        PathCase{"DotDotTwiceAtTheRoot", "\\..\\..\\RA\\LOGS", true},
        PathCase{"DotDotBackToTheRootAndBeyond", "C:\\RA\\..\\..\\RA", true},
        PathCase{"DotDotAloneAfterTheDrive", "C:..", true},
        PathCase{"DotDotNeverLeavesTheDrive", "C:\\..\\OUTSIDE", false},
        PathCase{"DotDotNeverLeavesTheDriveLater", "C:\\RA\\..\\..\\OUTSIDE", false},
        PathCase{"DotDotThroughMissing", "C:\\NOPE\\..\\FILES", false}, PathCase{"Dot", "C:\\.\\RA", true},
        PathCase{"SymbolicLinkIsFollowed", "C:\\LINK", true},
        PathCase{"WildcardNamesNoDirectory", "C:\\RA\\NODE*N", false},
        PathCase{"ColonInsideAName", "C:\\RA:LOGS", false},
        PathCase{"NoDriveLetterBeforeColon", "1:\\RA", false},
        PathCase{"ControlCodeInAName", std::string("C:\\RA\\LO\0GS", 11), false}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the SysOp is told a missing directory was looked for, or why it
// could not be.
TEST_F(DirectoryTreeTest, WhyNotFoundNamesTheDirectoryLookedFor) {
  const std::string c = (fs::path(scratch.path()) / "driveC").string();
  const struct {
    const char* path;
    std::string why;
  } cases[] = {
      {"C:\\RA\\OLD", " (looked for " + c + "/RA/OLD)"},
      {"C:\\..\\RA\\..\\..\\OLD", " (looked for " + c + "/OLD)"},
      {"..\\OLD", " (looked for " + c + "/OLD)"},
      {"F:\\OLD", ": its drive stands for no directory of this system"},
      {"C:\\NODE*N", ": DOS would refuse that path"},
      {"C:\\RA\\\\OLD", ": DOS would refuse that path"},
  };
  for (const auto& [path, why] : cases) EXPECT_EQ(WhyNotFound(path, drives), why) << path;
}

TEST_F(DirectoryTreeTest, RelativePathsIgnoreTheCurrentDirectory) {
  const fs::path before = fs::current_path();
  fs::current_path(fs::path(scratch.path()) / "driveC/RA");
  const bool logs = DirectoryExists("LOGS", drives, SystemFileSystem());  // there is RA\LOGS, but no \LOGS
  const bool ra = DirectoryExists("RA", drives, SystemFileSystem());
  const fs::path during = fs::current_path();
  fs::current_path(before);
  EXPECT_FALSE(logs);
  EXPECT_TRUE(ra);
  EXPECT_EQ(during, fs::path(scratch.path()) / "driveC/RA");
}

// The directory a letter stands for, if any.
std::optional<std::string> RootOf(const DriveMap& drives, char letter) {
  const std::string* root = drives.HostDirectory(letter);
  return root ? std::optional<std::string>(*root) : std::nullopt;
}

TEST(DriveMapTest, EnvironmentNamesTheDrivesAndCStandsForTheRootOtherwise) {
  const std::map<std::string, std::string> variables = {
      {"TWCONFIG_DRIVE_D", "/home/bbs/.dosemu/drive_d"},
      {"TWCONFIG_DRIVE_E", "relative/dir"},
      {"TWCONFIG_DRIVE_F", ""},
  };
  const DriveMap drives = DriveMapFromEnvironment([&](const char* name) -> const char* {
    const auto found = variables.find(name);
    return found == variables.end() ? nullptr : found->second.c_str();
  });
  EXPECT_EQ(RootOf(drives, 'C'), "/");
  EXPECT_EQ(RootOf(drives, 'd'), "/home/bbs/.dosemu/drive_d");
  EXPECT_EQ(RootOf(drives, 'E'), std::nullopt);
  EXPECT_EQ(RootOf(drives, 'F'), std::nullopt);
  EXPECT_EQ(RootOf(drives, 'G'), std::nullopt);
  EXPECT_EQ(RootOf(drives, '1'), std::nullopt);

  const DriveMap moved = DriveMapFromEnvironment([](const char* name) -> const char* {
    return std::string(name) == "TWCONFIG_DRIVE_C" ? "/srv/drive_c" : nullptr;
  });
  EXPECT_EQ(RootOf(moved, 'C'), "/srv/drive_c");
}

TEST(DriveMapTest, ReadsTheProcessEnvironmentThroughTheMachine) {
  ASSERT_EQ(setenv("TWCONFIG_DRIVE_Q", "/srv/drive_q", 1), 0);
  test::HeadlessMachine headless;
  const DriveMap drives = DriveMapFromEnvironment(headless.machine().environment);
  unsetenv("TWCONFIG_DRIVE_Q");
  EXPECT_EQ(RootOf(drives, 'Q'), "/srv/drive_q");
}

}  // namespace
}  // namespace tw::test
