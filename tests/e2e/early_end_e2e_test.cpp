// The ways the program ends before its first screen: asked for help, given
// arguments, on a terminal type it cannot use, or without the descriptors it
// needs. Each ends with its status and one line of text, sends nothing else to
// the terminal, leaves its modes alone and never touches the file.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "installation.h"
#include "screen_assertions.h"

namespace tw::e2e {
namespace {

struct EarlyEndCase {
  const char* name;
  std::vector<std::string> arguments;
  std::optional<std::string> term;  // empty: TERM not set
  int max_open_files;               // 0: no limit
  int status;
  std::string output;  // on the terminal: standard output and error; {DIR} is the installation
};
void PrintTo(const EarlyEndCase& c, std::ostream* out) { *out << c.name; }

const std::string kUsage =
    "Usage:\r\n"
    "twconfig [PATH]                                 the menus, on PATH\r\n"
    "twconfig --plain [PATH]                         the menus as plain lines, answers read as lines\r\n"
    "                                                (screen readers, braille, dumb terminals, serial "
    "lines)\r\n"
    "twconfig --list [--changed] [PATH]              every setting (or those not at their default),\r\n"
    "                                                one KEY=VALUE line each, in file order\r\n"
    "twconfig --get KEY [--get ...] [PATH]           the values, one line each\r\n"
    "twconfig --set KEY=VALUE [--set ...] [PATH]     change settings, with the menus' rules\r\n"
    "twconfig --set-from FILE [PATH]                 the KEY=VALUE lines of FILE (- for standard input),\r\n"
    "                                                as --list prints them, with the rules of --set\r\n"
    "twconfig --reset KEY [--reset ...] [PATH]       put the door's defaults back, as --set would\r\n"
    "twconfig --explain KEY [--explain ...] [--show-password] [PATH]\r\n"
    "                                                what a setting is for and takes, and its value\r\n"
    "                                                (a password as stars; --show-password shows it)\r\n"
    "twconfig --check [PATH]                         report what the menus would change or warn about\r\n"
    "twconfig --init [--force] [PATH]                write a new file with the defaults (mode 0600)\r\n"
    "twconfig -h | --help                            this help, and the file used without PATH\r\n"
    "twconfig --version                              the version\r\n"
    "\r\n"
    "TWINTALK.CFG without PATH: {DIR}/TWINTALK.CFG\r\n"
    "\r\n"
    "KEY is a setting's name (see --list) or its line in the file, 1-99.\r\n"
    "\r\n"
    "--set and --set-from refuse a value the menus would replace (--explain KEY says\r\n"
    "which), and store with a warning one the door may read otherwise than meant:\r\n"
    "a negative number, a sign, a fraction or text after a number, hours that are\r\n"
    "no times of day, an address whose parts are no numbers, a missing directory.\r\n"
    "\r\n"
    "One door's settings copied to another:\r\n"
    "  twconfig --list /srv/bbs/node1 | twconfig --set-from - /srv/bbs/node2\r\n";

// The text with the installation's directory in place of {DIR}.
std::string For(const Installation& installation, std::string text) {
  const std::size_t at = text.find("{DIR}");
  if (at != std::string::npos) text.replace(at, 5, installation.directory().string());
  return text;
}

const EarlyEndCase kEarlyEnds[] = {
    {"Help", {"--help"}, "xterm-256color", 0, 0, kUsage},
    {"ShortHelp", {"-h"}, "xterm-256color", 0, 0, kUsage},
    {"AnOption", {"-x"}, "xterm-256color", 0, 2, "twconfig: unknown option \"-x\"; try twconfig --help\r\n"},
    {"HelpAndMore",
     {"--help", "TWINTALK.CFG"},
     "xterm-256color",
     0,
     2,
     "twconfig: --help and --version take no PATH; try twconfig --help\r\n"},
    {"TermUnknown",
     {},
     "no-such-terminal",
     0,
     1,
     "twconfig: unknown terminal type \"no-such-terminal\" (TERM); set TERM to your terminal's type, for "
     "example xterm-256color\r\n"},
#ifndef TW_SANITIZED_PROGRAM
    // Standard input, output and error, and one descriptor more, which the
    // loader needs: none is left for the pipe that carries the signals.
    // (Not under the sanitizers: to check an exception's type UBSan copies
    // memory through a pipe of its own, so with no descriptor left it reports
    // every exception as an invalid object.)
    {"NoDescriptorLeft",
     {},
     "xterm-256color",
     4,
     70,
     std::string("twconfig: internal error: pipe: ") + std::strerror(EMFILE) + "\r\n"},
#endif
};

class EarlyEnd : public testing::TestWithParam<EarlyEndCase> {};

TEST_P(EarlyEnd, EndsWithItsStatusAndOneLineAndLeavesTheTerminalAndTheFileAlone) {
  const EarlyEndCase& c = GetParam();
  Installation installation;
  installation.WriteDefaultConfig();
  const std::string before = installation.ReadConfig();
  const FileStamp stamp = installation.ConfigStamp();
  Launch launch = installation.LaunchOn(c.term.value_or(""));
  if (!c.term) launch.env.erase("TERM");
  launch.argv.insert(launch.argv.end(), c.arguments.begin(), c.arguments.end());
  launch.max_open_files = c.max_open_files;
  launch.record_output = true;
  PtyTerminal t;
  t.Start(launch);

  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == c.status) << DescribeExit(status) << "\n" << t.Dump();
  EXPECT_EQ(t.Output(), For(installation, c.output));
  EXPECT_TRUE(TerminalHandedBack(t));
  EXPECT_EQ(installation.ReadConfig(), before);
  EXPECT_TRUE(installation.ConfigStamp() == stamp) << "the file was rewritten";
}

INSTANTIATE_TEST_SUITE_P(Cases, EarlyEnd, testing::ValuesIn(kEarlyEnds),
                         [](const testing::TestParamInfo<EarlyEndCase>& info) { return info.param.name; });

// Help and the usage error go where a shell expects them: help to standard
// output, the complaint to standard error.
TEST(EarlyEndStreams, HelpGoesToStandardOutputAndTheComplaintToStandardError) {
  Installation installation;
  for (const bool help : {true, false}) {
    Launch launch = installation.LaunchOn("xterm-256color");
    launch.argv.push_back(help ? "--help" : "--extra");
    launch.capture_stderr = true;
    launch.record_output = true;
    PtyTerminal t;
    t.Start(launch);
    const ExitStatus status = t.WaitForExit();
    EXPECT_TRUE(status.exited && status.code == (help ? 0 : 2)) << DescribeExit(status);
    if (help) {
      EXPECT_EQ(t.Output(), For(installation, kUsage));
      EXPECT_EQ(t.StderrText(), "");
    } else {
      EXPECT_EQ(t.Output(), "");
      EXPECT_EQ(t.StderrText(), "twconfig: unknown option \"--extra\"; try twconfig --help\n");
    }
  }
}

}  // namespace
}  // namespace tw::e2e
