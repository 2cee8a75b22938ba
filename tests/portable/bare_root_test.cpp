// The portable twconfig (linked without any shared library) in a root
// directory that holds nothing but the program, one terminal description
// and the door's file: no C library, no locale files, no /proc. It must
// start the menus, run the command line, and give a TERM it has no
// description of the usual clear message.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "program_screen.h"
#include "pty_terminal.h"

namespace tw::e2e {
namespace {

namespace fs = std::filesystem;

// Where the distributions keep a terminal's description (xterm-256color's
// unless told).
std::optional<fs::path> HostTerminfoEntry(const std::string& type = "xterm-256color") {
  for (const char* directory : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}) {
    const fs::path entry = fs::path(directory) / type.substr(0, 1) / type;
    if (fs::exists(entry)) return entry;
  }
  return std::nullopt;
}

class BareRoot : public testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to change the root directory";
    char name[] = "/tmp/twconfig-bare-root-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr) << std::strerror(errno);
    root_ = name;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(chroot(root_.c_str()) == 0 ? 0 : errno);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      GTEST_SKIP() << "cannot make the test's directory the root: " << std::strerror(WEXITSTATUS(status));
    }
    fs::copy_file(TW_PORTABLE_PROGRAM, root_ / "twconfig");
    PlaceTerminfoEntry("usr/share/terminfo");
    Run({"/twconfig", "--init", "/"});
  }
  // xterm-256color's description, alone in a terminfo directory of the root.
  void PlaceTerminfoEntry(const std::string& directory) {
    const std::optional<fs::path> entry = HostTerminfoEntry();
    ASSERT_TRUE(entry) << "no xterm-256color terminfo entry on this machine";
    for (const char* each : {"etc/terminfo", "lib/terminfo", "usr/share/terminfo"})
      fs::remove_all(root_ / each);
    fs::create_directories(root_ / directory / "x");
    fs::copy_file(*entry, root_ / directory / "x/xterm-256color");
  }
  void TearDown() override {
    if (!root_.empty()) fs::remove_all(root_);
  }

  Launch Inside(const std::vector<std::string>& argv, const std::string& term = "xterm-256color") const {
    Launch launch;
    launch.argv = argv;
    launch.env = TerminalEnvironment(term);
    launch.root = root_.string();
    launch.record_output = true;
    return launch;
  }

  // A command-line run inside; its output, after it ended with `status`.
  std::string Run(const std::vector<std::string>& argv, int status = 0,
                  const std::string& term = "xterm-256color") {
    PtyTerminal t;
    Launch launch = Inside(argv, term);
    launch.stdin_is_terminal = false;
    t.Start(launch);
    const ExitStatus end = t.WaitForExit();
    EXPECT_TRUE(end.exited && end.code == status) << DescribeExit(end) << "\n" << t.Output();
    return t.Output();
  }

  fs::path root_;
};

TEST_F(BareRoot, TheCommandLineListsSetsAndGetsInUtf8WithoutLocaleFiles) {
  const std::string listed = Run({"/twconfig", "--list", "/"});
  EXPECT_NE(listed.find("paging.sysop-name="), std::string::npos) << listed;
  EXPECT_NE(listed.find("general.quiet-user-3="), std::string::npos) << listed;
  // UTF-8 in and out as the locale's name says, converted to the file's
  // code page and back by the program itself.
  Run({"/twconfig", "--set",
       "paging.sysop-name=Gr\xC3\xBC\xC3\x9F"
       "e",
       "/"});
  std::ifstream file(root_ / "TWINTALK.CFG", std::ios::binary);
  const std::string content{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  EXPECT_NE(content.find("\r\nGr\x81\xE1"
                         "e\r\n"),
            std::string::npos)
      << "not stored in code page 437";
  EXPECT_EQ(Run({"/twconfig", "--get", "paging.sysop-name", "/"}),
            "Gr\xC3\xBC\xC3\x9F"
            "e\r\n");
}

TEST_F(BareRoot, TheMenusStartAndLeaveWithEsc) {
  PtyTerminal t;
  t.Start(Inside({"/twconfig", "/"}));
  t.WaitForIdle(GeneralMenuReady, "the General menu");
  t.SendKey(VTERM_KEY_ESCAPE);
  const ExitStatus end = t.WaitForExit();
  EXPECT_TRUE(end.exited && end.code == 0) << DescribeExit(end) << "\n" << t.Dump();
}

class BareRootTerminfo : public BareRoot, public testing::WithParamInterface<std::string> {};

TEST_P(BareRootTerminfo, FindsTheTerminalDescriptionWhereTheDistributionsKeepIt) {
  PlaceTerminfoEntry(GetParam());
  PtyTerminal t;
  t.Start(Inside({"/twconfig", "/"}));
  t.WaitForIdle(GeneralMenuReady, "the General menu with the description in /" + GetParam());
  t.Signal(SIGTERM);
  t.WaitForExit();
}

INSTANTIATE_TEST_SUITE_P(Directories, BareRootTerminfo,
                         testing::Values("etc/terminfo", "lib/terminfo", "usr/share/terminfo"),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name;
                           for (const char c : info.param) name += c == '/' ? '_' : c;
                           return name;
                         });

TEST_F(BareRoot, ATerminalWithoutADescriptionGetsTheClearMessage) {
  PtyTerminal t;
  t.Start(Inside({"/twconfig", "/"}, "linux"));
  const ExitStatus end = t.WaitForExit();
  EXPECT_TRUE(end.exited && end.code == 1) << DescribeExit(end);
  EXPECT_EQ(t.Output(),
            "twconfig: unknown terminal type \"linux\" (TERM); set TERM to your terminal's type, for example "
            "xterm-256color\r\n");
}

// With no description even of the type it would suggest, the message says
// where they were looked for and how to add one, rather than suggest a type
// that is not there either.
TEST_F(BareRoot, WithoutAnyDescriptionTheMessageSaysWhereAndHowToAddOne) {
  for (const char* each : {"etc/terminfo", "lib/terminfo", "usr/share/terminfo"})
    fs::remove_all(root_ / each);
  PtyTerminal t;
  t.Start(Inside({"/twconfig", "/"}, "linux"));
  const ExitStatus end = t.WaitForExit();
  EXPECT_TRUE(end.exited && end.code == 1) << DescribeExit(end);
  const std::string output = t.Output();
  EXPECT_EQ(output.rfind("twconfig: unknown terminal type \"linux\" (TERM): no description of it (nor of "
                         "xterm-256color) in ",
                         0),
            0u)
      << output;
  EXPECT_NE(
      output.find("/etc/terminfo, /lib/terminfo, /usr/share/terminfo; add one: on a system that has it, "
                  "infocmp -x linux > linux.src, then here tic -x -o DIR linux.src, and run twconfig with "
                  "TERMINFO=DIR\r\n"),
      std::string::npos)
      << output;
}

}  // namespace
}  // namespace tw::e2e
