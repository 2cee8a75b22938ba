// A first run without TWINTALK.CFG on a real terminal: the SysOp answers "y",
// watches the new file being made, edits two settings and saves.
#include <gtest/gtest.h>
#include <vterm.h>

#include <filesystem>
#include <string>

#include "installation.h"
#include "pty_terminal.h"
#include "screen_assertions.h"

namespace tw::e2e {
namespace {


std::u32string Wide(const std::string& ascii) { return std::u32string(ascii.begin(), ascii.end()); }

// The menus drop keys typed ahead of a redraw, so each key waits for its effect.
bool Highlighted(const PtyTerminal& t, int item, int label_column) {
  return PcColour(t.CellAt(item + 3, label_column).bg) == 1;
}

void OpenMenuWithRight(PtyTerminal& t, int menu) {
  t.SendKey(VTERM_KEY_RIGHT);
  t.WaitFor([=](const PtyTerminal& s) { return MenuOpen(s, menu); }, "menu " + std::to_string(menu));
}

void HighlightWithDown(PtyTerminal& t, int item, int label_column) {
  for (int at = 2; at <= item; ++at) {
    t.SendKey(VTERM_KEY_DOWN);
    t.WaitFor([=](const PtyTerminal& s) { return Highlighted(s, at, label_column); },
              "item " + std::to_string(at) + " highlighted");
  }
}

// Enter on the highlighted item, the old text taken back, the new one typed.
// The editor empties the keyboard once its field is set up, so the Backspaces
// go only when it waits for them.
void Retype(PtyTerminal& t, int item, int field_column, int cells, const std::string& text) {
  const int row = item + 3;
  t.SendKey(VTERM_KEY_ENTER);
  t.WaitForIdle([=](const PtyTerminal& s) { return s.Text(row, field_column, 1) == "["; },
                "the field open and waiting for keys");
  const std::string empty_field = ToUtf8(std::u32string(static_cast<std::size_t>(cells), U'\u2591'));
  for (int i = 0; i < cells; ++i) t.SendKey(VTERM_KEY_BACKSPACE);
  t.WaitFor([&](const PtyTerminal& s) { return s.Text(row, field_column + 1, cells) == empty_field; },
            "the field emptied");
  t.Send(text);
  t.SendKey(VTERM_KEY_ENTER);
  t.WaitFor(
      [=](const PtyTerminal& s) {
        return s.Text(row, field_column, 1) == " " &&
               s.Text(row, field_column + 1, static_cast<int>(text.size())) == text;
      },
      "the new value \"" + text + "\" in the menu");
}

TEST(NewConfigOnTerminal, YesMakesTheFileAndSaveAndExitWritesItsHundredLines) {
  Installation installation;
  PtyTerminal t;
  t.Start(installation.LaunchOn("xterm-256color"));

  t.WaitFor([](const PtyTerminal& s) { return s.Text(13, 9, 24) == "Create a new one ? (y/n)"; },
            "the question for a new file");
  const std::string not_found = "No Config-File found in " + installation.directory().string();
  EXPECT_TRUE(ShowsText(t, 11, 9, Wide(not_found), 12, 0, false));
  EXPECT_TRUE(ShowsText(t, 9, 6, U"\u2552\u2550", 1, 0, false));
  EXPECT_TRUE(ShowsText(t, 9, 9, U" Error", 15, 0, false));
  EXPECT_FALSE(std::filesystem::exists(installation.config_path()));

  t.Send("y");
  t.WaitFor(
      [](const PtyTerminal& s) {
        return s.Text(9, 9, 28) == " Creating a new TWINTALK.CFG" && s.Text(11, 8, 9) == "working: ";
      },
      "the progress box with its bar");
  EXPECT_TRUE(ShowsText(t, 11, 8, U"working: ", 11, 0, false));
  t.WaitFor(GeneralMenuReady, "the General menu after the new file was read");

  // Written before the menus came, for its owner only.
  Installation reference;
  reference.WriteDefaultConfig();
  const std::string defaults = reference.ReadConfig();
  EXPECT_EQ(installation.ReadConfig(), defaults);
  EXPECT_EQ(std::filesystem::status(installation.config_path()).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  // Paging item 6 (Page-Duration) becomes 5; Strings item 1 (Page-Reason) gets a new text.
  for (int menu = 2; menu <= 4; ++menu) OpenMenuWithRight(t, menu);
  HighlightWithDown(t, 6, 27);
  Retype(t, 6, 55, 2, "5");
  for (int menu = 5; menu <= 6; ++menu) OpenMenuWithRight(t, menu);
  Retype(t, 1, 27, 44, "Why page me?");

  // Save & Exit is item 5 of the General menu.
  OpenMenuWithRight(t, 1);
  HighlightWithDown(t, 5, 3);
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
  replace_line("Why do You want to page the Master ?", "Why page me?");
  EXPECT_EQ(installation.ReadConfig(), expected);
  EXPECT_EQ(std::filesystem::status(installation.config_path()).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
}  // namespace tw::e2e
