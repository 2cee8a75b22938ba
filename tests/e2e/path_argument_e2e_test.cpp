// twconfig PATH on a real terminal: the menus load the file named, and Save &
// Exit writes it there and nowhere else, the program's own directory untouched.
#include <gtest/gtest.h>
#include <vterm.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "installation.h"
#include "journey.h"
#include "screen_assertions.h"

namespace tw::e2e {
namespace {

namespace fs = std::filesystem;

constexpr bool kBright = false;  // 256 colours: bright colours as themselves

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PathArgumentOnTerminal, MenusSaveTheFileNamedAndNoOther) {
  Installation installation;
  installation.WriteDefaultConfig();
  const std::string own = installation.ReadConfig();
  const FileStamp own_stamp = installation.ConfigStamp();

  // Another node's file, under a name of its own, holding another SysOp name.
  const fs::path node = installation.directory() / "node2";
  fs::create_directory(node);
  const fs::path file = node / "node2.cfg";
  const std::string before = ConfigWith(own, {{2, "Far Away"}});
  std::ofstream(file, std::ios::binary) << before;

  Launch launch = installation.LaunchOn("xterm-256color");
  launch.argv.push_back(file.string());
  PtyTerminal t;
  t.Start(launch);
  AwaitGeneralMenu(t);

  GoToMenu(t, 1, 4);
  OpenField(t, 4, 56, "Far Away", kBright);
  ReplaceInField(t, 4, 56, 8, "Sysop Sam", kBright, TextShown(4, 56, "Sysop Sam", 15, 0, kBright),
                 "the new name");
  const ExitStatus status = SaveAndExit(t, 4);
  EXPECT_TRUE(status.exited && status.code == 0) << DescribeExit(status) << "\n" << t.Dump();

  EXPECT_EQ(Read(file), ConfigWith(before, {{2, "Sysop Sam"}}));
  std::vector<std::string> in_node;
  for (const fs::directory_entry& entry : fs::directory_iterator(node))
    in_node.push_back(entry.path().filename());
  EXPECT_EQ(in_node, std::vector<std::string>{"node2.cfg"});
  EXPECT_EQ(installation.ReadConfig(), own);
  EXPECT_TRUE(installation.ConfigStamp() == own_stamp) << "the program's own file was rewritten";
  EXPECT_EQ(installation.Listing(), (std::vector<std::string>{"TWINTALK.CFG", "node2", "twconfig"}));
}

}  // namespace
}  // namespace tw::e2e
