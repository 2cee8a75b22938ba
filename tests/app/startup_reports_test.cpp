// The reports start-up ends with go to standard error: a program directory
// named with escape sequences shows in them escaped, never raw.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/config_dir.h"
#include "support/faulty_file_system.h"
#include "support/headless_machine.h"
#include "support/headless_run.h"

namespace tw::test {
namespace {

// A title change, a clipboard write and a raw C1 CSI.
const std::string kHostile =
    "door\x1b]0;owned\x07\x1b]52;c;ZWNobw==\x07\x9b"
    "2J";
const std::string kHostileShown = "door\\x1b]0;owned\\x07\\x1b]52;c;ZWNobw==\\x07\\x9b2J";

class StartupReportTest : public ::testing::Test {
 protected:
  StartupReportTest() { std::filesystem::create_directory(directory); }

  // The report of a run that ends at start-up.
  std::string Report() {
    HeadlessMachine machine(directory + "/twconfig", files);
    Program program(machine.machine());
    const RunResult result = RunHeadless(program);
    if (!result.end) {
      ADD_FAILURE() << "the program did not end";
      return "";
    }
    EXPECT_EQ(result.end->kind, ProgramEnd::Kind::kReport);
    return result.end->report;
  }

  ConfigDir own;
  const std::string directory = own.path() + "/" + kHostile;
  const std::string shown = own.path() + "/" + kHostileShown + "/TWINTALK.CFG";
  FaultyFileSystem files;
};

TEST_F(StartupReportTest, ShortFileNamesThePathEscaped) {
  std::ofstream(directory + "/TWINTALK.CFG", std::ios::binary) << JoinLines(DefaultLines()).substr(0, 40);
  EXPECT_EQ(Report().rfind("Eingabe nach Dateiende\n" + shown + ": line ", 0), 0u);
}

TEST_F(StartupReportTest, UnreadableFileNamesThePathEscaped) {
  std::ofstream(directory + "/TWINTALK.CFG", std::ios::binary) << JoinLines(DefaultLines());
  files.Inject({"read", 1, EIO, false, false});
  EXPECT_EQ(Report(), "Lesefehler\n" + shown + ": reading failed: " + std::strerror(EIO));
}

}  // namespace
}  // namespace tw::test
