/*
 * Checks the reading of a config file from single bytes up to whole loads. The lower tests feed
 * strings from memory to the line splitter, then to the step that fills a table with the first 100
 * lines; the upper ones write a real file into a directory of the test's own and load it by path.
 * Faults are injected through a file system that can refuse a chosen call and records the calls
 * made, so a test can also prove that a path was taken. Tables and strings are often filled with
 * leftovers first, because a read must clear what it does not set.
 */
#include "config/config_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "config/defaults.h"
#include "support/config_dir.h"
#include "support/faulty_file_system.h"

namespace tw {
namespace {

using namespace std::string_literals;

// Every line the reader gives before its first failed read.
std::vector<std::string> AllLines(const std::string& input, std::size_t long_line = LineReader::kLongLine) {
  StringByteSource source(input);
  LineReader reader(source, long_line);
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  return lines;
}

// The same with each line expected to be known's (none past its end); a line
// found the same comes back as known's text and is counted in `same`.
std::vector<std::string> AllLinesLike(const std::string& input, const std::vector<std::string>& known,
                                      std::size_t long_line, std::size_t& same) {
  StringByteSource source(input);
  LineReader reader(source, long_line);
  std::vector<std::string> lines;
  same = 0;
  for (std::size_t i = 0;; ++i) {
    // Past the end of known the expected line is empty, so an empty line of the input would count
    // as the same there.
    const std::string expected = i < known.size() ? known[i] : "";
    std::string line = "left over";
    const LineReader::Match match = reader.ReadLineLike(expected, line);
    if (match == LineReader::Match::kEnded) return lines;
    if (match == LineReader::Match::kSame) {
      // On a match the reader hands back no text and empties `line`; the caller already holds the
      // text and puts it in itself.
      EXPECT_EQ(line, "");
      ++same;
      line = expected;
    }
    lines.push_back(line);
  }
}

struct LineCase {
  const char* name;
  std::string input;
  std::vector<std::string> lines;
};

TEST(LineReader, SplitsLinesAsTheDosProgramDid) {
  // A CR ends a line and takes one LF after it along, even with a NUL in between; a CR right after
  // a lone LF is plain text. So LF CR LF adds three bytes to the entry, while CR LF LF ends it and
  // leaves the second LF to the next. Inputs with a NUL carry the s suffix, for a plain literal
  // would become a string cut at the first NUL.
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
    // Lines measured ahead before they are read, from their first bytes on.
    for (const std::size_t long_line : {0, 1, 3}) {
      // Thresholds this small send inputs of a few bytes down the path otherwise kept for long
      // lines.
      EXPECT_EQ(AllLines(c.input, long_line), c.lines) << c.name << ", measured from " << long_line;
    }
    // Read against expected lines: the same ones, and ones each a little off.
    std::size_t same = 0;
    EXPECT_EQ(AllLinesLike(c.input, c.lines, LineReader::kLongLine, same), c.lines) << c.name;
    EXPECT_EQ(same, c.lines.size()) << c.name;
    using Change = std::string (*)(std::string);
    // For the line "one" these give "onex", "on", "on" with a NUL behind it, and "one" with a LF
    // before it: longer, shorter, and wrong at the last byte or the first. An empty line has no
    // byte to drop, so it gets a CR or LF instead.
    const Change changes[] = {
        [](std::string s) { return s + "x"; },
        [](std::string s) { return s.empty() ? "\r" : s.substr(0, s.size() - 1); },
        [](std::string s) { return s.empty() ? "\n" : s.substr(0, s.size() - 1) + '\0'; },
        [](std::string s) { return "\n" + s; },
    };
    for (const Change change : changes) {
      std::vector<std::string> known;
      for (const std::string& line : c.lines) known.push_back(change(line));
      for (const std::size_t long_line : {std::size_t{0}, std::size_t{2}, LineReader::kLongLine}) {
        EXPECT_EQ(AllLinesLike(c.input, known, long_line, same), c.lines) << c.name << ", " << long_line;
        EXPECT_EQ(same, 0u) << c.name;
      }
    }
  }
}

TEST(LineReader, TakesALineOfAnyLength) {
  const std::string long_line(100'000, 'x');
  EXPECT_EQ(AllLines(long_line + "\r\nnext"), (std::vector<std::string>{long_line, "next"}));
}

TEST(LineReader, StaysAtTheEndAfterCode26) {
  // Written as two literals because b is a hexadecimal digit: in one literal the escape would
  // swallow it and no code 26 would be left.
  StringByteSource source(
      "a\x1a"
      "b\r\n");
  LineReader reader(source);
  std::string line;
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_FALSE(reader.ReadLine(line));
  EXPECT_FALSE(reader.ReadLine(line));
  EXPECT_TRUE(line.empty());
  EXPECT_EQ(source.position(), 2u);  // nothing after code 26 was taken
}

// Each line gets its end, the last one too. No line starts with the layout marker, so Lines(100)
// alone has enough lines and is still an older layout to LoadConfig.
std::string Lines(int count, const std::string& end = "\r\n") {
  std::string bytes;
  for (int i = 1; i <= count; ++i) bytes += "line " + std::to_string(i) + end;
  return bytes;
}

TEST(ReadConfigLines, StopsRightAfterLine100) {
  const std::string hundred = Lines(99) +
                              "\x01"
                              "marker\r\n";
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

TEST(ReadConfigLines, LinesAsKnownShareTheKnownText) {
  StringByteSource first(Lines(99) + "\x01\r\n");
  ConfigTable known;
  ASSERT_TRUE(ReadConfigLines(first, known).ok());

  // Line 5 changed, 7 grown, 9 cut short, the file ending early.
  std::string input;
  for (int i = 1; i <= 50; ++i) {
    const std::string line = i == 5 ? "other" : i == 7 ? known[i] + "+" : i == 9 ? "line" : known[i];
    input += line + "\r\n";
  }
  StringByteSource plain(input);
  ConfigTable expected;
  ReadConfigLines(plain, expected);

  StringByteSource again(input);
  ConfigTable table;
  table.Set(101, "left over");
  const ConfigReadResult result = ReadConfigLines(again, table, &known);
  EXPECT_EQ(result.complete_lines, 50);
  EXPECT_EQ(table, expected);
  for (int i = 1; i <= 50; ++i) {
    // Equal addresses mean that both tables use one text in memory, which comparing the contents
    // could not tell from a copy.
    const bool shared = table[i].data() == known[i].data();
    EXPECT_EQ(shared, i != 5 && i != 7 && i != 9) << i;
  }
  for (int i = 51; i <= ConfigTable::kEntries; ++i) EXPECT_EQ(table[i], "") << i;
}

TEST(ReadConfigLines, ShortInputSaysWhereItRanOut) {
  struct Case {
    std::string input;
    int complete_lines;
  };
  // Lone LFs end no line, so 99 of them make a single entry that the end of the input completes.
  // In the last case code 26 hides the 60 lines after it, and the count stops at 40 although 100
  // lines are there.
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

ConfigLoad LoadFrom(const std::string& path, ConfigTable& table, FileSystem& files = SystemFileSystem()) {
  return LoadConfig(files, path, table);
}

// One table serves all loads of a test made through Load, so each load must also overwrite what
// the one before left in it.
class LoadConfigTest : public ::testing::Test {
 protected:
  ConfigLoad Load(const std::string& bytes) {
    dir_.WriteConfig(bytes);
    return LoadFrom(dir_.config_path(), table_);
  }

  test::ConfigDir dir_;
  ConfigTable table_;
};

TEST_F(LoadConfigTest, DefaultsFileLoadsWithEntries101And102Empty) {
  table_.Set(101, "left over");
  ASSERT_TRUE(Load(DefaultConfigFileContent()).ok());
  ConfigTable expected = DefaultConfigTable();
  expected.Set(101, "");
  expected.Set(102, "");
  EXPECT_EQ(table_, expected);
}

TEST_F(LoadConfigTest, LineEndsAndSurplusLines) {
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

TEST_F(LoadConfigTest, ShortFilesRunPastTheEnd) {
  const ConfigLoad empty = Load("");
  EXPECT_EQ(empty.status, ConfigLoad::Status::kTooShort);
  EXPECT_EQ(empty.complete_lines, 0);

  const ConfigLoad short_file = Load(Lines(99));
  EXPECT_EQ(short_file.status, ConfigLoad::Status::kTooShort);
  EXPECT_EQ(short_file.complete_lines, 99);
  // A load that fails as too short still leaves the lines it read in the table.
  EXPECT_EQ(table_[99], "line 99");

  const ConfigLoad lf_only = Load(Lines(100, "\n"));
  EXPECT_EQ(lf_only.status, ConfigLoad::Status::kTooShort);
  EXPECT_EQ(lf_only.complete_lines, 1);
  EXPECT_EQ(table_[1], Lines(100, "\n"));
}

TEST_F(LoadConfigTest, ReadsOnlyTheStartOfAHugeFile) {
  // 100 lines, then a hole of 64 GiB that a reader of the whole file would chew through.
  const std::string hundred = Lines(99) + "\x01\r\n";
  dir_.WriteConfig(hundred);
  std::error_code error;
  std::filesystem::resize_file(dir_.config_path(), std::uintmax_t{64} << 30, error);
  if (error) GTEST_SKIP() << "no sparse file of 64 GiB here: " << error.message();
  ASSERT_TRUE(LoadFrom(dir_.config_path(), table_).ok());
  EXPECT_EQ(table_[100], "\x01");
}

// A line of megabytes is measured ahead in the file (read again where it
// stands); should that fail, the line is read all the same.
TEST_F(LoadConfigTest, LongLinesAreMeasuredAheadWithoutChangingWhatIsRead) {
  std::string long_line;
  // Seven bytes, 400,000 times: 2.8 million in the file and 2.4 million in the entry once the NULs
  // are gone. The CR follows a LF each time and so does not end the line.
  for (int i = 0; i < 400'000; ++i) long_line += "ab\n\rc\0d"s;
  std::string bytes = Lines(2) + long_line + "\r\n" + Lines(96) + "\x01\r\n";
  std::string long_entry = long_line;
  long_entry.erase(std::remove(long_entry.begin(), long_entry.end(), '\0'), long_entry.end());
  ASSERT_GT(long_entry.size(), 2 * LineReader::kLongLine);
  dir_.WriteConfig(bytes);

  for (const bool look_ahead_fails : {false, true}) {
    test::FaultyFileSystem files;
    if (look_ahead_fails) files.Inject({"read_at", 1, EIO, false, false});
    ConfigTable table;
    ASSERT_TRUE(LoadFrom(dir_.config_path(), table, files).ok()) << look_ahead_fails;
    EXPECT_EQ(table[3], long_entry) << look_ahead_fails;
    EXPECT_EQ(table[2], "line 2");
    EXPECT_EQ(table[4], "line 1");
    EXPECT_EQ(table[99], "line 96");
    EXPECT_EQ(table[100], "\x01");
    // Without this the test would pass even if no line were ever measured ahead.
    EXPECT_GT(std::count(files.calls().begin(), files.calls().end(), "read_at"), 0);
  }
}

TEST_F(LoadConfigTest, SystemErrorsNameTheOperation) {
  const ConfigLoad missing = LoadFrom(dir_.path() + "/NOSUCH.CFG", table_);
  EXPECT_EQ(missing.status, ConfigLoad::Status::kUnreadable);
  EXPECT_EQ(missing.error, (FileError{FileOperation::kOpenForReading, ENOENT}));
  EXPECT_TRUE(missing.missing());

  const ConfigLoad directory = LoadFrom(dir_.path(), table_);
  EXPECT_EQ(directory.status, ConfigLoad::Status::kUnreadable);
#ifdef _WIN32
  // Windows opens no directory as a file: the open itself fails.
  const FileOperation refused_at = FileOperation::kOpenForReading;
#else
  // POSIX lets a directory be opened for reading and refuses only the read, so the same EISDIR
  // comes from a later step.
  const FileOperation refused_at = FileOperation::kRead;
#endif
  EXPECT_EQ(directory.error, (FileError{refused_at, EISDIR}));
  EXPECT_FALSE(directory.missing());
}

TEST_F(LoadConfigTest, ReportsCarryTheGermanMessageFirst) {
  const ConfigLoad short_file = Load(Lines(56));
  EXPECT_EQ(ConfigLoadReport(dir_.config_path(), short_file, SystemFileSystem()),
            "Eingabe nach Dateiende\n" + dir_.config_path() +
                ": line 57 is missing; the file ends after 56 complete lines (100 are needed).");

  const std::string missing_path = dir_.path() + "/NOSUCH.CFG";
  const ConfigLoad missing = LoadFrom(missing_path, table_);
  EXPECT_EQ(
      ConfigLoadReport(missing_path, missing, SystemFileSystem()),
      "Datei nicht gefunden\n" + missing_path + ": opening for reading failed: No such file or directory");
}

TEST_F(LoadConfigTest, ALine100WithoutTheLayoutMarkerIsAnOlderLayout) {
  // The marker must be the first byte of the line: one behind a blank does not count.
  for (const std::string& line_100 : {""s, "X"s, " \x01"s}) {
    const ConfigLoad load = Load(Lines(99) + line_100 + "\r\n");
    EXPECT_EQ(load.status, ConfigLoad::Status::kOldLayout) << line_100;
    EXPECT_EQ(table_[99], "line 99");
  }
  EXPECT_TRUE(Load(Lines(99) + "\x01\r\n").ok());
}

TEST_F(LoadConfigTest, TheBytesAskedForComeAsTheyAreWithTheLines) {
  const std::string file = Lines(99) + "\x01\r\n" + "line 101\r\n\x1a";
  dir_.WriteConfig(file);
  for (const std::size_t most : {file.size() + 10, file.size(), std::size_t{20}}) {
    std::string bytes;
    LoadOptions options;
    options.bytes = &bytes;
    options.most_bytes = most;
    const ConfigLoad load = LoadConfig(SystemFileSystem(), dir_.config_path(), table_, options);
    EXPECT_EQ(bytes, file.substr(0, most)) << most;
    if (most >= file.size()) {
      EXPECT_TRUE(load.ok()) << most;
      EXPECT_EQ(table_[100], "\x01");
    } else {
      EXPECT_EQ(load.status, ConfigLoad::Status::kTooShort) << most;
      EXPECT_EQ(load.complete_lines, 3);  // the third cut short
    }
  }
}

// However the load ends (a read failing, a key stopping a huge file's
// reading by throwing), the file it opened is closed again.
TEST_F(LoadConfigTest, TheFileIsClosedOnEveryWayOut) {
  const std::string huge_line(3 << 20, 'x');
#ifndef _WIN32
  // Nobody writes to it, so a load that waited for data would hang the test.
  const std::string fifo = dir_.path() + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
#endif
  // A type of its own, so that the catch below takes just the throw of the hook and any other
  // exception fails the test.
  struct Stop {};
  const test::FaultyFileSystem::Fault none{"none", 1, 0, true, false};
  const struct {
    const char* name;
    std::string file;  // empty: the FIFO
    test::FaultyFileSystem::Fault fault;
    bool stop_at_a_megabyte;
  } cases[] = {
      {"loaded", DefaultConfigFileContent(), none, false},
      {"too short", Lines(20), none, false},
      {"of the older layout", Lines(100), none, false},
      {"a read fails", DefaultConfigFileContent(), {"read", 1, EIO, true, false}, false},
      {"looking at it fails", DefaultConfigFileContent(), {"look_at_open", 1, EIO, true, false}, false},
      {"stopped at a megabyte", Lines(3) + huge_line + "\r\n" + Lines(96) + "\x01\r\n", none, true},
#ifndef _WIN32
      {"a FIFO", "", none, false},
#endif
  };
  for (const auto& c : cases) {
    if (!c.file.empty()) dir_.WriteConfig(c.file);
    test::FaultyFileSystem files;
    files.Inject(c.fault);
    LoadOptions options;
    // The exception passes out through LoadConfig, which must close the file on the way; the line
    // of 3 MiB is there to get the hook called.
    if (c.stop_at_a_megabyte) options.every_megabyte = [] { throw Stop{}; };
    ConfigTable table;
    bool stopped = false;
    try {
#ifndef _WIN32
      LoadConfig(files, c.file.empty() ? fifo : dir_.config_path(), table, options);
#else
      LoadConfig(files, dir_.config_path(), table, options);
#endif
    } catch (const Stop&) {
      stopped = true;
    }
    EXPECT_EQ(stopped, c.stop_at_a_megabyte) << c.name;
    const auto& calls = files.calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "open"), 1) << c.name;
    // Exactly one: none would leak the file, and a second could close a descriptor that meanwhile
    // belongs to something else.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "close"), 1) << c.name;
  }
}

// A signal that interrupts a read is no failure: the read is made again. A
// close that fails after the reading (a network file system may report a
// lost read only there) makes the file unreadable, as a failed read does.
TEST_F(LoadConfigTest, ReadsThroughSignalsAndReportsAFailedClose) {
  std::string long_line(3 * LineReader::kLongLine, 'x');
  const std::string with_long_line = Lines(2) + long_line + "\r\n" + Lines(96) + "\x01\r\n";
  const std::optional<FileError> none;
  // An empty error means that the load must succeed: a close that ends with EINTR is no failure,
  // while the same call ending with EIO makes the file unreadable.
  const struct {
    const char* name;
    std::string file;
    test::FaultyFileSystem::Fault fault;
    std::optional<FileError> error;
  } cases[] = {
      {"a read interrupted", DefaultConfigFileContent(), {"read", 1, EINTR, true, false}, none},
      {"a look ahead interrupted", with_long_line, {"read_at", 1, EINTR, true, false}, none},
      {"the close fails",
       DefaultConfigFileContent(),
       {"close", 1, EIO, true, false},
       FileError{FileOperation::kClose, EIO}},
      {"the close interrupted", DefaultConfigFileContent(), {"close", 1, EINTR, true, false}, none},
  };
  for (const auto& c : cases) {
    for (const bool bytes_too : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (bytes_too ? ", with the bytes" : ""));
      dir_.WriteConfig(c.file);
      test::FaultyFileSystem files;
      files.Inject(c.fault);
      std::string bytes;
      LoadOptions options;
      if (bytes_too) {
        options.bytes = &bytes;
        options.most_bytes = 1 << 24;
      }
      ConfigTable table;
      const ConfigLoad load = LoadConfig(files, dir_.config_path(), table, options);
      // The fault was met (a look ahead is made only while reading line by line).
      const bool met =
          std::find(files.refused().begin(), files.refused().end(), true) != files.refused().end();
      // With the bytes asked for, no line is measured ahead and the fault on read_at stays unused;
      // each other combination must have met its fault, or it would prove nothing.
      EXPECT_EQ(met, !(bytes_too && c.fault.call == "read_at"));
      if (c.error) {
        EXPECT_EQ(load.status, ConfigLoad::Status::kUnreadable);
        EXPECT_EQ(load.error, *c.error);
        EXPECT_EQ(FileErrorReason(load.error), std::strerror(EIO));
      } else {
        EXPECT_TRUE(load.ok()) << FileErrorReason(load.error);
        ConfigTable expected;
        LoadConfig(SystemFileSystem(), dir_.config_path(), expected);
        EXPECT_EQ(table, expected);
      }
    }
  }
}

}  // namespace
}  // namespace tw
