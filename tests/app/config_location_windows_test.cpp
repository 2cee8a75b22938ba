// Which TWINTALK.CFG twconfig.exe edits, and the Windows path syntax under it:
// drive letters, either separator, UNC names.
#include <gtest/gtest.h>
#include <windows.h>

#include "app/config_location.h"
#include "config/dos_path.h"
#include "platform/paths.h"
#include "platform/windows/wide_text.h"
#include "support/config_dir.h"

namespace tw::test {
namespace {

TEST(WindowsPaths, DirectoryNameAndJoinAsWindowsReadsThem) {
  struct Case {
    std::string path, directory, name;
    bool absolute;
  };
  // A root keeps its separator, because C: alone would mean the current directory of that drive. A
  // leading backslash counts as absolute even without a drive letter, and a bare file name lies in
  // the directory ".".
  const Case cases[] = {
      {"C:\\BBS\\TWINTALK.CFG", "C:\\BBS", "TWINTALK.CFG", true},
      {"C:\\TWINTALK.CFG", "C:\\", "TWINTALK.CFG", true},
      {"C:/BBS/node1/TWINTALK.CFG", "C:/BBS/node1", "TWINTALK.CFG", true},
      {"\\\\server\\share\\TW.CFG", "\\\\server\\share", "TW.CFG", true},
      {"\\BBS\\TW.CFG", "\\BBS", "TW.CFG", true},
      {"node1\\TW.CFG", "node1", "TW.CFG", false},
      {"TW.CFG", ".", "TW.CFG", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DirectoryOf(c.path), c.directory) << c.path;
    EXPECT_EQ(FileNameOf(c.path), c.name) << c.path;
    EXPECT_EQ(IsAbsolutePath(c.path), c.absolute) << c.path;
  }
  // A backslash is added only where the directory does not already end in a separator of either
  // kind, so C:/BBS/ keeps its forward slashes.
  EXPECT_EQ(JoinPath("C:\\BBS", "TW.CFG"), "C:\\BBS\\TW.CFG");
  EXPECT_EQ(JoinPath("C:\\", "TW.CFG"), "C:\\TW.CFG");
  EXPECT_EQ(JoinPath("C:/BBS/", "TW.CFG"), "C:/BBS/TW.CFG");
}

TEST(WindowsConfigLocation, ThePathGivenTheProgramsDirectoryOrTheCurrentOne) {
  ConfigDir dir;
  const std::string node = JoinPath(dir.path(), "node1");
  // The directory has to exist before the lookups, since one case names it without a trailing
  // separator and still expects the file inside it.
  ASSERT_TRUE(::CreateDirectoryW(windows::Widen(node)->c_str(), nullptr));
  const std::string here = "D:\\work";
  // An empty result becomes "(none)", so that finding no location can be compared as text like the
  // other cases.
  auto located = [&](const std::optional<std::string>& given, const std::string& exe) {
    const std::optional<ConfigLocation> location = LocateConfig(given, exe, here, SystemFileSystem());
    return location ? location->Path() : "(none)";
  };
  const std::string exe = JoinPath(node, "twconfig.exe");
  EXPECT_EQ(located(std::nullopt, exe), JoinPath(node, "TWINTALK.CFG"));
  EXPECT_EQ(located(node, exe), JoinPath(node, "TWINTALK.CFG"));
  EXPECT_EQ(located(node + "\\", exe), JoinPath(node, "TWINTALK.CFG"));
  EXPECT_EQ(located(node + "/OTHER.CFG", exe), JoinPath(node, "OTHER.CFG"));
  // A relative path is joined to the current directory on D:, although the executable lies in
  // node1.
  EXPECT_EQ(located("node2\\NODE2.CFG", exe), "D:\\work\\node2\\NODE2.CFG");
  EXPECT_EQ(located("C:\\TWINTALK.CFG", exe), "C:\\TWINTALK.CFG");
  EXPECT_EQ(located(std::string("C:\\"), exe), "C:\\TWINTALK.CFG");
  EXPECT_EQ(located(std::nullopt, ""), "(none)");
}

// A DOS path is looked up as it is on Windows, in any letter case; a drive
// variable still maps its letter elsewhere.
TEST(WindowsDosPaths, AreRealPathsAndADriveVariableStillMapsItsLetter) {
  ConfigDir dir;
  const std::string logs = JoinPath(dir.path(), "Logs");
  ASSERT_TRUE(::CreateDirectoryW(windows::Widen(logs)->c_str(), nullptr));
  // Only Q gets a value, the test's own directory; a null for the other names leaves their letters
  // unmapped.
  const DriveMap drives = DriveMapFromEnvironment([&](const char* name) -> const char* {
    return std::string(name) == "TWCONFIG_DRIVE_Q" ? dir.path().c_str() : nullptr;
  });
  // The lookups below pass this directory's real path as a DOS path, which needs a drive letter in
  // front.
  ASSERT_EQ(dir.path()[1], ':');
  std::string upper = logs;
  // The cast to unsigned char comes first because toupper is undefined for negative values, which
  // a plain char may hold.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(DirectoryExists(logs, drives, SystemFileSystem()));
  EXPECT_TRUE(DirectoryExists(upper, drives, SystemFileSystem()));
  EXPECT_TRUE(DirectoryExists(logs + "\\", drives, SystemFileSystem()));
  EXPECT_FALSE(DirectoryExists(JoinPath(dir.path(), "Missing"), drives, SystemFileSystem()));
  // Q: becomes the test's directory, so LOGS there matches the Logs created above despite its
  // case.
  EXPECT_TRUE(DirectoryExists("Q:\\LOGS", drives, SystemFileSystem()));
  EXPECT_FALSE(DirectoryExists("Q:\\NODE1", drives, SystemFileSystem()));
  // The .. cancels LOGS, leaving IN directly under the directory Q stands for; the test never
  // creates IN, so the mapping does not depend on it.
  EXPECT_EQ(HostPathOf("Q:\\LOGS\\..\\IN", drives), JoinPath(dir.path(), "IN"));
  EXPECT_EQ(HostPathOf("C:\\RA\\LOGS", drives), "C:\\RA\\LOGS");
}

}  // namespace
}  // namespace tw::test
