#include "config/config_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/defaults.h"
#include "support/child_process.h"
#include "support/config_dir.h"

namespace tw {
namespace {

using namespace std::string_literals;

// Every line the reader gives before its first failed read.
std::vector<std::string> AllLines(const std::string& input) {
  StringByteSource source(input);
  LineReader reader(source);
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  return lines;
}

struct LineCase {
  const char* name;
  std::string input;
  std::vector<std::string> lines;
};

TEST(LineReader, SplitsLinesAsTheDosProgramDid) {
  const LineCase cases[] = {
      {"CR LF ends a line", "one\r\ntwo\r\n", {"one", "two"}},
      {"CR alone ends a line", "one\rtwo\r", {"one", "two"}},
      {"CR CR gives an empty line", "one\r\rtwo", {"one", "", "two"}},
      {"CR LF LF: the second LF starts the next line", "one\r\n\ntwo\r\n", {"one", "\ntwo"}},
      {"LF alone stays in the entry", "one\ntwo\nthree\n", {"one\ntwo\nthree\n"}},
      {"CR right after a lone LF is kept", "one\n\rtwo\r\n", {"one\n\rtwo"}},
      {"LF CR LF stays whole", "one\n\r\ntwo\r\nthree", {"one\n\r\ntwo", "three"}},
      {"CR later than the LF ends the line", "one\nx\rtwo", {"one\nx", "two"}},
      {"LF at the start of the input", "\n\rtwo\r\n", {"\n\rtwo"}},
      {"NUL is skipped", "o\0ne\r\n\0\0two\0\r\n"s, {"one", "two"}},
      {"NUL between CR and LF", "one\r\0\ntwo"s, {"one", "two"}},
      {"NUL alone is no line", "\0\0"s, {}},
      {"code 26 ends the file mid-line", "one\r\ntw\x1ao\r\nthree\r\n", {"one", "tw"}},
      {"code 26 before a line", "one\r\n\x1atwo\r\n", {"one"}},
      {"code 26 between CR and LF", "one\r\x1a\ntwo", {"one"}},
      {"code 26 first", "\x1aone\r\n", {}},
      {"empty input", "", {}},
      {"last line without an end", "one\r\ntwo", {"one", "two"}},
      {"empty lines", "\r\n\r\n\r", {"", "", ""}},
      {"blanks, commas and quotes unchanged",
       "  Hi %, \"What's up\" , there ?  \r\n\t'a','b'\r\n",
       {"  Hi %, \"What's up\" , there ?  ", "\t'a','b'"}},
      {"code page 437 bytes unchanged", "\xb0\xb1\xdb\x01\xff\r\n", {"\xb0\xb1\xdb\x01\xff"}},
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(AllLines(c.input), c.lines) << c.name;
  }
}

TEST(LineReader, TakesALineOfAnyLength) {
  const std::string long_line(100'000, 'x');
  EXPECT_EQ(AllLines(long_line + "\r\nnext"), (std::vector<std::string>{long_line, "next"}));
}

TEST(LineReader, StaysAtTheEndAfterCode26) {
  StringByteSource source("a\x1a" "b\r\n");
  LineReader reader(source);
  std::string line;
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_FALSE(reader.ReadLine(line));
  EXPECT_FALSE(reader.ReadLine(line));
  EXPECT_TRUE(line.empty());
  EXPECT_EQ(source.position(), 2u);  // nothing after code 26 was taken
}

std::string Lines(int count, const std::string& end = "\r\n") {
  std::string bytes;
  for (int i = 1; i <= count; ++i) bytes += "line " + std::to_string(i) + end;
  return bytes;
}

TEST(ReadConfigLines, StopsRightAfterLine100) {
  const std::string hundred = Lines(99) + "\x01" "marker\r\n";
  const std::string input = hundred + "more text that is never needed\r\n";
  StringByteSource source(input);
  ConfigTable table;
  ASSERT_TRUE(ReadConfigLines(source, table).ok());
  EXPECT_EQ(source.position(), hundred.size());
  EXPECT_EQ(table[100], "\x01marker");

  // After a lone CR the reader looks at one more byte for a LF, and no further.
  const std::string cr_ended = Lines(100, "\r");
  const std::string cr_input = cr_ended + "rest";
  StringByteSource cr_source(cr_input);
  ASSERT_TRUE(ReadConfigLines(cr_source, table).ok());
  EXPECT_EQ(cr_source.position(), cr_ended.size() + 1);
}

TEST(ReadConfigLines, ShortInputSaysWhereItRanOut) {
  struct Case {
    std::string input;
    int complete_lines;
  };
  const Case cases[] = {
      {"", 0},
      {Lines(56), 56},
      {Lines(99), 99},
      {Lines(99, "\n"), 1},  // all of it is one entry
      {Lines(40) + "\x1a" + Lines(60), 40},
  };
  for (const Case& c : cases) {
    StringByteSource source(c.input);
    ConfigTable table;
    const ConfigReadResult result = ReadConfigLines(source, table);
    EXPECT_EQ(result.status, ConfigReadResult::Status::kInputPastEnd) << c.complete_lines;
    EXPECT_EQ(result.complete_lines, c.complete_lines);
    EXPECT_EQ(result.missing_line(), c.complete_lines + 1);
  }
}

class ReadConfigFileTest : public ::testing::Test {
 protected:
  ConfigReadResult Load(const std::string& bytes) {
    dir_.WriteConfig(bytes);
    return ReadConfigFile(dir_.config_path(), table_);
  }

  test::ConfigDir dir_;
  ConfigTable table_;
};

TEST_F(ReadConfigFileTest, DefaultsFileLoadsWithEntries101And102Empty) {
  table_[101] = "left over";
  ASSERT_TRUE(Load(DefaultConfigFileContent()).ok());
  ConfigTable expected = DefaultConfigTable();
  expected[101] = "";
  expected[102] = "";
  EXPECT_EQ(table_, expected);
}

TEST_F(ReadConfigFileTest, LineEndsAndSurplusLines) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 120; ++i) lines.push_back(" value, \"" + std::to_string(i) + "\" ");
  lines[99] = "\x01 and text after the marker";

  ConfigTable crlf;
  ASSERT_TRUE(Load(test::JoinLines(lines)).ok());
  crlf = table_;
  for (int i = 1; i <= 100; ++i) EXPECT_EQ(crlf[i], lines[static_cast<std::size_t>(i - 1)]) << i;
  EXPECT_EQ(crlf[101], "");  // line 101 of the file is not read

  ASSERT_TRUE(Load(test::JoinLines(lines, "\r")).ok());
  EXPECT_EQ(table_, crlf);

  // Line 100 without a line end, nothing after it.
  std::vector<std::string> hundred(lines.begin(), lines.begin() + 100);
  std::string bytes = test::JoinLines(hundred);
  bytes.resize(bytes.size() - 2);
  ASSERT_TRUE(Load(bytes).ok());
  EXPECT_EQ(table_, crlf);
}

TEST_F(ReadConfigFileTest, ShortFilesRunPastTheEnd) {
  const ConfigReadResult empty = Load("");
  EXPECT_EQ(empty.status, ConfigReadResult::Status::kInputPastEnd);
  EXPECT_EQ(empty.missing_line(), 1);

  const ConfigReadResult short_file = Load(Lines(99));
  EXPECT_EQ(short_file.status, ConfigReadResult::Status::kInputPastEnd);
  EXPECT_EQ(short_file.missing_line(), 100);
  EXPECT_EQ(table_[99], "line 99");

  const ConfigReadResult lf_only = Load(Lines(100, "\n"));
  EXPECT_EQ(lf_only.status, ConfigReadResult::Status::kInputPastEnd);
  EXPECT_EQ(lf_only.missing_line(), 2);
  EXPECT_EQ(table_[1], Lines(100, "\n"));
}

TEST_F(ReadConfigFileTest, ReadsOnlyTheStartOfAHugeFile) {
  // 100 lines, then a hole of 64 GiB that a reader of the whole file would chew through.
  const std::string hundred = Lines(99) + "\x01\r\n";
  dir_.WriteConfig(hundred);
  const int fd = ::open(dir_.config_path().c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  const bool sparse = ::ftruncate(fd, off_t{64} << 30) == 0;
  ::close(fd);
  if (!sparse) GTEST_SKIP() << "no sparse file of 64 GiB here";
  ASSERT_TRUE(ReadConfigFile(dir_.config_path(), table_).ok());
  EXPECT_EQ(table_[100], "\x01");
}

TEST_F(ReadConfigFileTest, SystemErrorsNameTheOperation) {
  const ConfigReadResult missing = ReadConfigFile(dir_.path() + "/NOSUCH.CFG", table_);
  EXPECT_EQ(missing.status, ConfigReadResult::Status::kSystemError);
  EXPECT_EQ(missing.error, (FileError{FileOperation::kOpenForReading, ENOENT}));

  const ConfigReadResult directory = ReadConfigFile(dir_.path(), table_);
  EXPECT_EQ(directory.status, ConfigReadResult::Status::kSystemError);
  EXPECT_EQ(directory.error, (FileError{FileOperation::kRead, EISDIR}));
}

TEST_F(ReadConfigFileTest, ReportsCarryTheGermanMessageFirst) {
  const ConfigReadResult short_file = Load(Lines(56));
  EXPECT_EQ(ConfigReadReport(dir_.config_path(), short_file),
            "Eingabe nach Dateiende\n" + dir_.config_path() +
                ": line 57 is missing; the file ends after 56 complete lines (100 are needed).");

  const std::string missing_path = dir_.path() + "/NOSUCH.CFG";
  const ConfigReadResult missing = ReadConfigFile(missing_path, table_);
  EXPECT_EQ(ConfigReadReport(missing_path, missing),
            "Datei nicht gefunden\n" + missing_path +
                ": opening for reading failed: No such file or directory");
}

// What the probe says decides between "No Config-File found" and a file
// that is there but cannot be read (which a new file must not destroy).
TEST(ProbeConfig, OpensOnlyReadableRegularFilesAndTellsMissingFromUnreadable) {
  using State = ConfigProbe::State;
  const auto expect_probe = [](const std::string& path, State state, const std::string& reason) {
    const ConfigProbe probe = ProbeConfig(path);
    EXPECT_EQ(probe.state, state) << path;
    EXPECT_EQ(probe.reason, reason) << path;
  };
  test::ConfigDir dir;
  expect_probe(dir.config_path(), State::kMissing, "");
  expect_probe(dir.path() + "/missing/TWINTALK.CFG", State::kMissing, "");
  std::ofstream(dir.path() + "/plain") << "a file where a directory should be";
  expect_probe(dir.path() + "/plain/TWINTALK.CFG", State::kMissing, "");
  expect_probe(dir.path(), State::kUnreadable, std::strerror(EISDIR));

  const std::string fifo = dir.path() + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  expect_probe(fifo, State::kUnreadable, "not a regular file");  // and does not wait for a writer

  dir.WriteConfig("");
  expect_probe(dir.config_path(), State::kReadable, "");
  EXPECT_TRUE(ProbeConfigFile(dir.config_path()));

  // Permission bits bind no superuser: root tries the unreadable file as an
  // ordinary user, the owner of the directory and the file, so that only the
  // file's own bits keep it out.
  const std::optional<test::UserIds> user = test::UnprivilegedUser();
  if (user) {
    ASSERT_EQ(::chown(dir.path().c_str(), user->uid, user->gid), 0);
    ASSERT_EQ(::chown(dir.config_path().c_str(), user->uid, user->gid), 0);
  }
  const test::ChildOutcome child = test::RunInChild(
      [&] {
        EXPECT_TRUE(ProbeConfigFile(dir.config_path())) << "the user cannot reach the file at all";
        std::filesystem::permissions(dir.config_path(), std::filesystem::perms::none);
        const int fd = ::open(dir.config_path().c_str(), O_RDONLY | O_NONBLOCK);
        if (fd >= 0) {
          ::close(fd);
          test::SkipChild("permission bits do not bind this user, and it cannot become an ordinary one");
        }
        expect_probe(dir.config_path(), State::kUnreadable, std::strerror(EACCES));
        EXPECT_FALSE(ProbeConfigFile(dir.config_path()));
        return std::string();
      },
      user);
  if (!child.skipped.empty()) GTEST_SKIP() << child.skipped;
  EXPECT_TRUE(child.passed) << child.status;
}

}  // namespace
}  // namespace tw
