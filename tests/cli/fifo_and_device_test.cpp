// A TWINTALK.CFG that is a FIFO or leads to a device: a script, a cron job or
// a container's entrypoint gets its answer at once, in every mode, instead of
// waiting for a writer that never comes or reading a device without end.
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_twconfig.h"
#include "support/device_node.h"

namespace tw::cli {
namespace {

struct SpecialFileCase {
  const char* name;
  std::vector<std::string> args;  // the file's path follows
  std::string message;            // what stderr says after the path
};
void PrintTo(const SpecialFileCase& c, std::ostream* os) { *os << c.name; }

class SpecialFile : public CliTest, public testing::WithParamInterface<SpecialFileCase> {};

TEST_P(SpecialFile, IsRefusedAtOnce) {
  const SpecialFileCase& c = GetParam();
  const std::string fifo_dir = dir_.path() + "/fifo";
  const std::string device_dir = dir_.path() + "/device";
  std::filesystem::create_directory(fifo_dir);
  std::filesystem::create_directory(device_dir);
  ASSERT_EQ(::mkfifo((fifo_dir + "/TWINTALK.CFG").c_str(), 0600), 0);
  const std::string device = device_dir + "/null";
  const test::DeviceNode node = test::MakeDeviceNode(device);
  std::filesystem::create_symlink("null", device_dir + "/TWINTALK.CFG");

  for (const std::string& place : {fifo_dir, device_dir}) {
    std::vector<std::string> args = c.args;
    args.push_back(place);
    const CliRun run = Run(args);
    EXPECT_EQ(run.status, 2) << place << testing::PrintToString(run);
    EXPECT_EQ(run.out, "") << place;
    EXPECT_EQ(run.err, "twconfig: " + place + "/TWINTALK.CFG" + c.message + "\n") << place;
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifo_dir + "/TWINTALK.CFG"));
  EXPECT_TRUE(std::filesystem::is_symlink(device_dir + "/TWINTALK.CFG"));
  EXPECT_TRUE(test::IsDeviceNode(device, node));
}

INSTANTIATE_TEST_SUITE_P(
    EveryMode, SpecialFile,
    testing::Values(
        SpecialFileCase{"List", {"--list"}, ": cannot be read: not a regular file"},
        SpecialFileCase{"Get", {"--get", "paging.sysop-name"}, ": cannot be read: not a regular file"},
        SpecialFileCase{"Set", {"--set", "paging.page-duration=15"}, ": cannot be read: not a regular file"},
        SpecialFileCase{"Check", {"--check"}, ": cannot be read: not a regular file"},
        SpecialFileCase{"Init", {"--init"}, " exists; --force replaces it"},
        SpecialFileCase{"InitForced", {"--init", "--force"}, ": cannot be written: not a regular file"}),
    [](const testing::TestParamInfo<SpecialFileCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tw::cli
