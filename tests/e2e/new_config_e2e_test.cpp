// A first run without TWINTALK.CFG on a real terminal: the SysOp answers "y",
// watches the new file being made, edits two settings and saves.
#include <gtest/gtest.h>
#include <vterm.h>

#include <filesystem>
#include <string>

#include "installation.h"
#include "journey.h"
#include "screen_assertions.h"

namespace tw::e2e {
namespace {

constexpr bool kBright = false;  // 256 colours: bright colours as themselves

TEST(NewConfigOnTerminal, YesMakesTheFileAndSaveAndExitWritesItsHundredLines) {
  Installation installation;
  PtyTerminal t;
  t.Start(installation.LaunchOn("xterm-256color"));

  t.WaitFor([](const PtyTerminal& s) { return s.Text(13, 9, 24) == "Create a new one ? (y/n)"; },
            "the question for a new file");
  const std::string not_found = "No Config-File found in " + installation.directory().string();
  EXPECT_TRUE(ShowsText(t, 11, 9, Glyphs(not_found), 12, 0, kBright));
  EXPECT_TRUE(ShowsText(t, 9, 6, U"\u2552\u2550", 1, 0, kBright));
  EXPECT_TRUE(ShowsText(t, 9, 9, U" Error", 15, 0, kBright));
  EXPECT_FALSE(std::filesystem::exists(installation.config_path()));

  t.Send("y");
  t.WaitFor(
      [](const PtyTerminal& s) {
        return s.Text(9, 9, 28) == " Creating a new TWINTALK.CFG" && s.Text(11, 8, 9) == "working: ";
      },
      "the progress box with its bar");
  EXPECT_TRUE(ShowsText(t, 11, 8, U"working: ", 11, 0, kBright));
  AwaitGeneralMenu(t);

  // Written before the menus came, for its owner only.
  Installation reference;
  reference.WriteDefaultConfig();
  const std::string defaults = reference.ReadConfig();
  EXPECT_EQ(installation.ReadConfig(), defaults);
  EXPECT_EQ(std::filesystem::status(installation.config_path()).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  // Paging item 6 (Page-Duration) becomes 5; Strings item 1 (Page-Reason) gets a new text.
  GoToMenu(t, 1, 4);
  GoToItem(t, 4, 6);
  OpenField(t, 9, 56, "23", kBright);
  ReplaceInField(t, 9, 56, 2, "5", kBright, TextShown(9, 56, "5 ", 15, 0, kBright), "the duration 5");
  GoToMenu(t, 4, 6);
  const std::string reason = "Why do You want to page the Master ?";
  OpenField(t, 4, 28, reason, kBright);
  ReplaceInField(t, 4, 28, static_cast<int>(reason.size()), "Why page me?", kBright,
                 TextShown(4, 28, "Why page me? ", 15, 0, kBright), "the new page reason");

  // Save & Exit is item 5 of the General menu.
  GoToMenu(t, 6, 1);
  GoToItem(t, 1, 5);
  t.SendKey(VTERM_KEY_ENTER);
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 0) << DescribeExit(status) << "\n" << t.Dump();

  // The first 100 lines of the defaults, with the two edits.
  const std::string lines_101_and_102 = " \r\n \r\n";
  ASSERT_EQ(defaults.substr(defaults.size() - lines_101_and_102.size()), lines_101_and_102);
  std::string expected = defaults.substr(0, defaults.size() - lines_101_and_102.size());
  const auto replace_line = [&](const std::string& old_line, const std::string& new_line) {
    const std::size_t at = expected.find("\r\n" + old_line + "\r\n");
    ASSERT_NE(at, std::string::npos) << old_line;
    expected.replace(at + 2, old_line.size(), new_line);
  };
  replace_line("23", "5");  // line 8, the only line that holds 23 alone
  replace_line(reason, "Why page me?");
  EXPECT_EQ(installation.ReadConfig(), expected);
  EXPECT_EQ(std::filesystem::status(installation.config_path()).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// Ctrl-C and Ctrl-\ are Esc, which the question does not take: it stays
// until y or n.
TEST(NewConfigOnTerminal, CtrlCAndCtrlBackslashLeaveTheQuestionStanding) {
  Installation installation;
  PtyTerminal t;
  t.Start(installation.LaunchOn("xterm-256color"));
  const auto asked = [](const PtyTerminal& s) { return s.Text(13, 9, 24) == "Create a new one ? (y/n)"; };
  t.WaitForIdle(asked, "the question for a new file");

  t.Send("\x03\x1c");
  t.WaitForIdle(asked, "the question still there");
  ASSERT_TRUE(t.running()) << t.Dump();
  t.Send("n");
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 0) << DescribeExit(status) << "\n" << t.Dump();
  EXPECT_TRUE(TerminalHandedBack(t));
  EXPECT_FALSE(std::filesystem::exists(installation.config_path()));
}

// Where a yes would create a file nobody meant (through a link to nowhere,
// or under a name that is no file's), the program ends before the question
// with the words of --init, the terminal handed back and nothing made.
struct RefusalCase {
  const char* name;
  std::string link;   // door/TWINTALK.CFG leads there, {DIR} the installation; "" none
  std::string path;   // the PATH given, below the installation
  std::string words;  // after "twconfig: {DIR}/"
};
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

std::string WithDirectory(std::string text, const std::string& directory) {
  for (std::size_t at; (at = text.find("{DIR}")) != std::string::npos;) text.replace(at, 5, directory);
  return text;
}

class NewFileRefusedOnTerminal : public testing::TestWithParam<RefusalCase> {};

TEST_P(NewFileRefusedOnTerminal, EndsBeforeTheQuestionInTheWordsOfInit) {
  const RefusalCase& c = GetParam();
  Installation installation;
  const std::string directory = installation.directory().string();
  std::filesystem::create_directory(installation.directory() / "door");
  std::filesystem::create_directory(installation.directory() / "victim");
  if (!c.link.empty()) {
    std::filesystem::create_symlink(WithDirectory(c.link, directory),
                                    installation.directory() / "door/TWINTALK.CFG");
  }
  Launch launch = installation.LaunchOn("xterm-256color");
  launch.argv.push_back(directory + "/" + c.path);
  launch.capture_stderr = true;
  PtyTerminal t;
  t.Start(launch);
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 1) << DescribeExit(status) << "\n" << t.Dump();
  EXPECT_EQ(t.StderrText(), "twconfig: " + directory + "/" + WithDirectory(c.words, directory) + "\n");
  EXPECT_TRUE(TerminalHandedBack(t));
  EXPECT_TRUE(std::filesystem::is_empty(installation.directory() / "victim"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(installation.directory() / "door"), {}),
            c.link.empty() ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NewFileRefusedOnTerminal,
    testing::Values(
        RefusalCase{"RelativeLinkToNowhere", "../victim/created", "door",
                    "door/TWINTALK.CFG is a link to ../victim/created, which does not exist; --init --force "
                    "creates it"},
        RefusalCase{
            "AbsoluteLinkToNowhere", "{DIR}/victim/nologin", "door",
            "door/TWINTALK.CFG is a link to {DIR}/victim/nologin, which does not exist; --init --force "
            "creates it"},
        RefusalCase{
            "NameThatIsNoFiles", "", "door/x",
            "door/x does not exist: for its TWINTALK.CFG make the directory first (mkdir -p {DIR}/door/x); "
            "a file of another name must end in .CFG"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw::e2e
