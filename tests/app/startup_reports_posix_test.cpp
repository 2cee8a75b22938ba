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

  // The report of a run that ends at start-up, on the file beside the
  // program or on the one of the name given.
  std::string Report(const std::string& file_name = "", bool esc_at_once = false) {
    HeadlessMachine machine(directory + "/twconfig", files);
    if (esc_at_once) machine.TypeAt(0, key::kEsc);
    Program program(machine.machine());
    if (!file_name.empty()) {
      program.config_directory = directory;
      program.config_file_name = file_name;
    }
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

// Esc while a file of megabytes is read ends the program with the path.
TEST_F(StartupReportTest, EscWhileReadingNamesThePathEscaped) {
  std::vector<std::string> lines = DefaultLines();
  lines[0] = std::string(3 << 20, 'x');
  std::ofstream(directory + "/TWINTALK.CFG", std::ios::binary) << JoinLines(lines);
  EXPECT_EQ(Report("", true), "twconfig: stopped reading " + shown + " at a key; nothing was changed.");
}

// Where a yes to the new file's question would make a file nobody meant,
// start-up ends before asking, in the words of --init: a link that leads
// nowhere (a new file would be created where it points) and a name that is no
// file's (a directory yet to be made).
TEST_F(StartupReportTest, NoNewFileThroughALinkToNowhereNorUnderANameThatIsNoFiles) {
  const std::string victim = own.path() + "/victim";
  std::filesystem::create_directory(victim);
  for (const std::string& target : {std::string("../victim/created"), victim + "/created"}) {
    SCOPED_TRACE(target);
    std::filesystem::create_symlink(target, directory + "/TWINTALK.CFG");
    EXPECT_EQ(Report(), "twconfig: " + shown + " is a link to " + target +
                            ", which does not exist; --init --force creates it");
    EXPECT_TRUE(std::filesystem::is_symlink(directory + "/TWINTALK.CFG"));
    EXPECT_TRUE(std::filesystem::is_empty(victim));
    std::filesystem::remove(directory + "/TWINTALK.CFG");
  }
  const std::string named = own.path() + "/" + kHostileShown + "/x";
  EXPECT_EQ(Report("x"), "twconfig: " + named +
                             " does not exist: for its TWINTALK.CFG make the directory first (mkdir -p " +
                             named + "); a file of another name must end in .CFG");
  EXPECT_TRUE(std::filesystem::is_empty(directory));
}

}  // namespace
}  // namespace tw::test
