// Paths, values and arguments in the command line's messages and --check's
// lines: their control characters are printed escaped, so that a directory
// named with an escape sequence cannot retitle the window, set the clipboard
// or clear the screen of whoever reads the report.
#include <filesystem>
#include <string>
#include <vector>

#include "run_twconfig.h"

namespace tw::cli {
namespace {

namespace fs = std::filesystem;

// A directory name with a title change, a clipboard write, a raw C1 CSI, and
// an APC both as a raw byte and as UTF-8 (the last of the C1 controls).
const std::string kHostile =
    "node\x1b]0;owned\x07-\x1b]52;c;ZWNobw==\x07-\x9b"
    "2J-\x9f"
    "x\x1b\\-\xC2\x9F"
    "y\xC2\x9C";
const std::string kHostileShown =
    "node\\x1b]0;owned\\x07-\\x1b]52;c;ZWNobw==\\x07-\\x9b2J-\\x9fx\\x1b\\-\\xc2\\x9fy\\xc2\\x9c";

// No control character reaches the reader: line ends only.
void ExpectNoRawControls(const std::string& text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    EXPECT_TRUE((byte >= 0x20 && byte != 0x7f && (byte < 0x80 || byte > 0x9f)) || byte == '\n')
        << "byte " << static_cast<int>(byte) << " in " << testing::PrintToString(text);
  }
}

struct OutsideText {
  const char* name;
  std::vector<std::string> args;  // "@" stands for the file in the hostile directory
  int file_lines;                 // of the default file there; 0: no file
  bool on_stdout;                 // --check's lines; else the message on stderr
  std::string starts;             // the first line's exact beginning; "%" stands for the file as shown
};
void PrintTo(const OutsideText& c, std::ostream* os) { *os << c.name; }

class OutsideTextIsEscaped : public CliTest, public testing::WithParamInterface<OutsideText> {
 protected:
  std::string directory() const { return dir_.path() + "/" + kHostile; }
};

TEST_P(OutsideTextIsEscaped, InEveryReport) {
  const OutsideText& c = GetParam();
  fs::create_directory(directory());
  const std::string path = directory() + "/TWINTALK.CFG";
  if (c.file_lines > 0) WriteFile(path, DefaultFileWith({}, c.file_lines));
  std::vector<std::string> args = c.args;
  for (std::string& arg : args) {
    if (arg == "@") arg = path;
  }
  const CliRun run = Run(args);
  EXPECT_NE(run.status, 0) << testing::PrintToString(run);
  ExpectNoRawControls(run.out);
  ExpectNoRawControls(run.err);
  const std::vector<std::string> lines = Lines(c.on_stdout ? run.out : run.err);
  ASSERT_FALSE(lines.empty()) << testing::PrintToString(run);
  std::string starts = c.starts;
  if (const std::size_t at = starts.find('%'); at != std::string::npos) {
    starts.replace(at, 1, dir_.path() + "/" + kHostileShown + "/TWINTALK.CFG");
  }
  EXPECT_EQ(lines[0].rfind(starts, 0), 0u) << "wanted: " << starts << "\n" << testing::PrintToString(run);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, OutsideTextIsEscaped,
    testing::Values(
        OutsideText{"FileThatCannotBeRead", {"--list", "@"}, 0, false, "twconfig: %: cannot be read: "},
        OutsideText{"ShortFile",
                    {"--get", "paging.page-duration", "@"},
                    60,
                    false,
                    "twconfig: %: the file ends after 60 lines; 100 are needed"},
        OutsideText{"FileOfOneLine",
                    {"--set", "paging.page-duration=5", "@"},
                    1,
                    false,
                    "twconfig: %: the file ends after 1 line; 100 are needed"},
        OutsideText{
            "ExistingFileForInit", {"--init", "@"}, 100, false, "twconfig: % exists; --force replaces it"},
        OutsideText{"CheckFindings", {"--check", "@"}, 60, true, "%:60: error: "},
        OutsideText{
            "CheckOfAFileThatCannotBeRead", {"--check", "@"}, 0, false, "twconfig: %: cannot be read: "},
        OutsideText{"RefusedValue",
                    {"--set",
                     "paging.page-duration=\x1b[2J\x9b"
                     "5",
                     "@"},
                    100,
                    false,
                    "twconfig: paging.page-duration: \"\\x1b[2J\\x9b5\" is not allowed: "},
        OutsideText{
            "UnknownSetting",
            {"--get", "paths.netmail\x1b]0;x\x07", "@"},
            100,
            false,
            "twconfig: unknown setting \"paths.netmail\\x1b]0;x\\x07\"; did you mean \"paths.netmails\"?"},
        OutsideText{"UnknownOption",
                    {"--\x1b]0;x\x07"},
                    0,
                    false,
                    "twconfig: unknown option \"--\\x1b]0;x\\x07\"; try twconfig --help"},
        OutsideText{"SetWithoutKeyAndValue",
                    {"--set", "\x1b[31m"},
                    0,
                    false,
                    "twconfig: --set needs KEY=VALUE, not \"\\x1b[31m\""}),
    [](const testing::TestParamInfo<OutsideText>& info) { return std::string(info.param.name); });

// The warning about a missing directory names the stored value and the
// directory of this system it was looked for as, both escaped.
TEST_F(CliTest, MissingDirectoryWarningIsEscaped) {
  const std::string drive = dir_.path() + "/" + kHostile;
  fs::create_directory(drive);
  Environment env = ScriptEnvironment();
  env["TWCONFIG_DRIVE_C"] = drive;
  dir_.WriteConfig(DefaultFileWith({}));
  const CliRun host = Run({"--set", "paths.receive-dir=c:\\in", cfg()}, env);
  EXPECT_EQ(host.status, 0) << testing::PrintToString(host);
  ExpectNoRawControls(host.err);
  EXPECT_NE(host.err.find("(looked for " + dir_.path() + "/" + kHostileShown + "/"), std::string::npos)
      << testing::PrintToString(host);

  const CliRun value = Run({"--set", "paths.receive-dir=c:\\in\x1b[8m", cfg()}, env);
  EXPECT_EQ(value.status, 0) << testing::PrintToString(value);
  ExpectNoRawControls(value.err);
  EXPECT_EQ(
      value.err.rfind("twconfig: warning: paths.receive-dir: directory \"C:\\IN\\x1b[8M\" does not exist", 0),
      0u)
      << testing::PrintToString(value);
  // The value itself is stored as given: the file is the door's data.
  EXPECT_EQ(dir_.ReadConfig(), DefaultFileWith({{86, "C:\\IN\x1b[8M"}}, 100));
}

// In a UTF-8 locale letters pass and the C1 controls written as UTF-8 do not.
TEST_F(CliTest, Utf8LettersStayAndUtf8C1ControlsAreEscaped) {
  const std::string directory = dir_.path() +
                                "/Gr\xC3\xBC\xC3\x9F"
                                "e\xC2\x9B"
                                "2J";
  const CliRun run = Run({"--list", directory + "/TWINTALK.CFG"}, Utf8Environment());
  EXPECT_EQ(run.status, 2) << testing::PrintToString(run);
  const std::string message = "twconfig: " + dir_.path() +
                              "/Gr\xC3\xBC\xC3\x9F"
                              "e\\xc2\\x9b2J/TWINTALK.CFG: cannot be read: ";
  EXPECT_EQ(run.err.rfind(message, 0), 0u) << testing::PrintToString(run);
}

// --help names the file it would use, beside a program in such a directory.
TEST_F(CliTest, HelpNamesTheFileEscaped) {
  const std::string directory = dir_.path() + "/" + kHostile;
  fs::create_directory(directory);
  fs::copy_file(TW_CONFIG_PROGRAM, directory + "/twconfig");
  const CliRun run = RunTwconfig({"--help"}, ScriptEnvironment(), dir_.path(), directory + "/twconfig");
  EXPECT_EQ(run.status, 0) << testing::PrintToString(run);
  ExpectNoRawControls(run.out);
  EXPECT_NE(
      run.out.find("TWINTALK.CFG without PATH: " + dir_.path() + "/" + kHostileShown + "/TWINTALK.CFG\n"),
      std::string::npos)
      << testing::PrintToString(run);
}

// --get and --list print values as data for scripts, byte for byte, as the
// file holds them (in the C locale): not a report, so nothing is escaped.
TEST_F(CliTest, GetAndListPrintValuesAsTheyAre) {
  dir_.WriteConfig(DefaultFileWith({{31, "\x1b[1mHi\x9b"}}));
  const CliRun get = Run({"--get", "strings.page-reason", cfg()});
  EXPECT_EQ(get.status, 0) << testing::PrintToString(get);
  EXPECT_EQ(get.out, "\x1b[1mHi\x9b\n");
  const CliRun list = Run({"--list", cfg()});
  EXPECT_NE(list.out.find("strings.page-reason=\x1b[1mHi\x9b\n"), std::string::npos)
      << testing::PrintToString(list);
}

// On a terminal, though, a value is shown, not handed on: its control codes
// are escaped as in messages, so that a stored title change does not retitle
// the SysOp's window. In UTF-8 each code is its glyph in any case.
TEST_F(CliTest, GetAndListOnATerminalEscapeControlCodes) {
  dir_.WriteConfig(DefaultFileWith({{31,
                                     "\x1b]2;PWNED\x07\x9b"
                                     "2J"}}));
  const CliRun get =
      RunTwconfigOnTerminal({"--get", "strings.page-reason", cfg()}, ScriptEnvironment(), dir_.path());
  EXPECT_EQ(get.status, 0) << testing::PrintToString(get);
  EXPECT_EQ(get.out, "\\x1b]2;PWNED\\x07\\x9b2J\n");
  const CliRun list = RunTwconfigOnTerminal({"--list", cfg()}, ScriptEnvironment(), dir_.path());
  EXPECT_EQ(list.status, 0) << testing::PrintToString(list);
  ExpectNoRawControls(list.out);
  EXPECT_NE(list.out.find("strings.page-reason=\\x1b]2;PWNED\\x07\\x9b2J\n"), std::string::npos)
      << testing::PrintToString(list);

  const CliRun utf8 =
      RunTwconfigOnTerminal({"--get", "strings.page-reason", cfg()}, Utf8Environment(), dir_.path());
  EXPECT_EQ(utf8.status, 0) << testing::PrintToString(utf8);
  EXPECT_EQ(utf8.out,
            "\xE2\x86\x90]2;PWNED\xE2\x80\xA2\xC2\xA2"
            "2J\n");
}

// In UTF-8, characters that reorder or hide text (a right-to-left override
// makes "gpj.exe" read "exe.jpg") are escaped in messages too.
TEST_F(CliTest, Utf8FormatCharactersInAPathAreEscaped) {
  const std::string directory = dir_.path() + "/node\xE2\x80\xAEgpj.exe\xE2\x81\xA6x\xE2\x81\xA9\xEF\xBB\xBF";
  const CliRun run = Run({"--list", directory + "/TWINTALK.CFG"}, Utf8Environment());
  EXPECT_EQ(run.status, 2) << testing::PrintToString(run);
  const std::string message = "twconfig: " + dir_.path() +
                              "/node\\xe2\\x80\\xaegpj.exe\\xe2\\x81\\xa6x\\xe2\\x81\\xa9\\xef\\xbb\\xbf"
                              "/TWINTALK.CFG: cannot be read: ";
  EXPECT_EQ(run.err.rfind(message, 0), 0u) << testing::PrintToString(run);
}

}  // namespace
}  // namespace tw::cli
