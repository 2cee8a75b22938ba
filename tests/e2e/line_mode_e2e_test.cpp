// A terminal that cannot place the cursor gets the menus as lines: TERM unset,
// empty or "dumb", the program says so in its first line, asks in plain
// lines, sends no escape sequence and no bell, and leaves the terminal's
// modes and the file as they were.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "installation.h"
#include "screen_assertions.h"

namespace tw::e2e {
namespace {

struct LineModeCase {
  const char* name;
  std::optional<std::string> term;  // empty: TERM not set
  std::string first_line;
  // A terminfo entry of the test's own, compiled into the installation.
  std::string terminfo_source = {};
};
void PrintTo(const LineModeCase& c, std::ostream* out) { *out << c.name; }

const LineModeCase kLineModes[] = {
    {"TermNotSet", std::nullopt, "twconfig: TERM is not set, so the menus come as lines (twconfig --plain)."},
    {"TermEmpty", "", "twconfig: TERM is not set, so the menus come as lines (twconfig --plain)."},
    {"TermCannotPlaceTheCursor", "dumb",
     "twconfig: the terminal type \"dumb\" cannot place the cursor, so the menus come as lines (twconfig "
     "--plain)."},
    // A type terminfo knows, without cursor addressing (a teletype, a printer).
    {"TermWithoutCursorAddressing", "tw-teletype",
     "twconfig: the terminal type \"tw-teletype\" cannot place the cursor, so the menus come as lines "
     "(twconfig --plain).",
     "tw-teletype|a teletype of the test's own,\n\tam, cols#72, bel=^G, cr=\\r, cud1=\\n, ind=\\n,\n"},
};

class LineMode : public testing::TestWithParam<LineModeCase> {};

TEST_P(LineMode, StartsInsteadOfTheMenusAndSaysSoFirst) {
  const LineModeCase& c = GetParam();
  Installation installation;
  installation.WriteDefaultConfig();
  const std::string before = installation.ReadConfig();
  Launch launch = installation.LaunchOn(c.term.value_or(""));
  if (!c.term) launch.env.erase("TERM");
  if (!c.terminfo_source.empty()) {
    const std::filesystem::path terminfo = installation.directory() / "terminfo";
    const std::filesystem::path source = installation.directory() / "teletype.ti";
    std::ofstream(source) << c.terminfo_source;
    const std::string tic = "tic -x -o '" + terminfo.string() + "' '" + source.string() + "'";
    ASSERT_EQ(std::system(tic.c_str()), 0) << tic;
    launch.env["TERMINFO"] = terminfo.string();
  }
  launch.record_output = true;
  PtyTerminal t;
  t.Start(launch);
  const std::string menus = "Menu: 1 General, 2 Paths, 3 Toggles, 4 Paging, 5 Sound-Setup, 6 Strings";
  t.WaitFor([&](const PtyTerminal& pty) { return pty.Output().find(menus) != std::string::npos; },
            "the menus' question");
  t.Send("4\r");
  t.WaitFor([](const PtyTerminal& pty) { return pty.Output().find("Paging: item?") != std::string::npos; },
            "the Paging menu");
  t.Send("b\rb\r");

  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 0) << DescribeExit(status) << "\n" << t.Dump();
  const std::string& output = t.Output();
  EXPECT_EQ(output.rfind(c.first_line + "\r\n", 0), 0u) << output;
  EXPECT_TRUE(output.ends_with("Exiting ...\r\n")) << output;
  for (const char code : output) {
    EXPECT_TRUE(static_cast<unsigned char>(code) >= 32 || code == '\r' || code == '\n')
        << "code " << static_cast<int>(code) << " in the output";
  }
  EXPECT_EQ(t.Bells(), 0);
  EXPECT_TRUE(TerminalHandedBack(t));
  EXPECT_EQ(installation.ReadConfig(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineMode, testing::ValuesIn(kLineModes),
                         [](const testing::TestParamInfo<LineModeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tw::e2e
