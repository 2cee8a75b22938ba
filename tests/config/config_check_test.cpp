// What a look at TWINTALK.CFG finds: each fault of a value or of the file
// itself alone in an otherwise clean file, at the line an editor shows it on.
#include "config/config_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "config/defaults.h"
#include "platform/paths.h"
#include "support/config_dir.h"

namespace tw::test {
namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

// One line of a hand-made file and how it ends.
struct Line {
  // Without its line end, which is kept apart so that a case can spoil one and leave the other
  // alone.
  std::string text;
  // The default lets Line{"x"} stand for an ordinary line; cases put "\n", "\r" or "" here to
  // build a faulty ending.
  std::string end = "\r\n";
};

// The default file as saving writes it: its first 100 lines, CR LF each.
std::vector<Line> DefaultFile() {
  std::vector<Line> lines;
  for (const std::string& text : DefaultLines()) lines.push_back({text});
  lines.resize(100);
  return lines;
}

// Adds nothing between lines beyond each line's own end, so an empty `end` on the last line gives
// a file that stops without a line end.
std::string Bytes(const std::vector<Line>& lines) {
  std::string bytes;
  for (const Line& line : lines) bytes += line.text + line.end;
  return bytes;
}

// Every call edits a fresh copy of the default lines, so cases cannot influence one another. The
// edit may change the number of lines as well as their contents.
std::string Edited(const std::function<void(std::vector<Line>&)>& edit) {
  std::vector<Line> lines = DefaultFile();
  edit(lines);
  return Bytes(lines);
}

// The default file with line `number` holding `text`.
std::string WithValue(int number, std::string text) {
  // `number` counts from 1 as in the findings, while the vector counts from 0. at() throws for 0
  // or for a number past the end, so a mistyped case does not quietly write elsewhere.
  return Edited([&](std::vector<Line>& lines) { lines.at(number - 1).text = text; });
}

std::string WithEnd(int number, std::string end) {
  return Edited([&](std::vector<Line>& lines) { lines.at(number - 1).end = end; });
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that contains `from` is not
  // replaced again. `from` must not be empty: it would match at every position and the loop would
  // not end.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

// Findings as --check prints them, without the path.
std::vector<std::string> AsPrinted(const std::vector<Finding>& findings) {
  std::vector<std::string> printed;
  for (const Finding& f : findings) {
    // A finding about the file itself has an empty key, and then the key's colon goes too: "52:
    // error: toggles.cap-lamp: ..." but "60: error: the file ends ...".
    printed.push_back(std::to_string(f.line) + (f.error ? ": error: " : ": warning: ") +
                      (f.key.empty() ? "" : f.key + ": ") + f.message);
  }
  return printed;
}

// C: stands for a scratch directory holding the default file's directories.
class ConfigCheckTest : public ::testing::Test {
 protected:
  // These are the directories named by the default log path and netmail path. Without them each
  // case built on the default file would carry two more warnings.
  ConfigCheckTest() {
    fs::create_directories(fs::path(drive_c.path()) / "RA" / "LOGS");
    fs::create_directories(fs::path(drive_c.path()) / "MCMAIL" / "NETMAIL");
    // No other drive is mapped, which is what the case with D:\LOGS relies on to get the message
    // about a drive without a directory.
    drives.Map('C', drive_c.path());
  }

  // The bytes go straight to CheckConfig without a file being written; the real file system is
  // used only to look up the directories that the values name.
  std::vector<std::string> Check(const std::string& bytes) {
    return AsPrinted(CheckConfig(bytes, drives, SystemFileSystem()));
  }
  // The expected findings, "{C}" standing for the directory of drive C: and
  // the '/' after it for this system's separator.
  std::vector<std::string> Expected(const std::vector<std::string>& findings) const {
    std::vector<std::string> expected;
    for (std::string f : findings) {
      // Without "{C}" this is npos, which is not below the size, so the loop does not run and the
      // finding passes through unchanged.
      const std::size_t c = f.find("{C}");
      // Only slashes from "{C}" up to the closing parenthesis belong to a host path; others, as in
      // "240/5", have to stay.
      for (std::size_t i = c; i < f.size() && f[i] != ')'; ++i) {
        if (f[i] == '/') f[i] = kPathSeparator;
      }
      // Put in after the slashes are changed, so that the scratch directory's own path is used
      // exactly as it is given.
      expected.push_back(Replace(f, "{C}", drive_c.path()));
    }
    return expected;
  }

  ConfigDir drive_c;
  DriveMap drives;
};

struct CheckCase {
  const char* name;
  std::string bytes;
  // The complete list in the order expected, not a selection; an empty list means that the file
  // must bring no finding.
  std::vector<std::string> findings;
  // GoogleTest prints a parameter through this operator, so a failure names the case instead of
  // dumping its whole file.
  friend std::ostream& operator<<(std::ostream& out, const CheckCase& c) { return out << c.name; }
};

class OneFaultTest : public ConfigCheckTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(OneFaultTest, GivesExactlyItsFinding) {
  // Comparing whole lists also fails on a surplus finding, so a case has to avoid side effects of
  // the fault it plants.
  EXPECT_EQ(Check(GetParam().bytes), Expected(GetParam().findings));
}

const std::string kCut = "; the menus show it cut";
// Begins after the line number, which each case puts in front, as in "93: " + kLfAlone.
const std::string kLfAlone = "error: line ends in LF alone: the door reads it and the next line as one";

INSTANTIATE_TEST_SUITE_P(
    Values, OneFaultTest,
    ::testing::Values(
        CheckCase{"SwitchHoldingNeitherWord",
                  WithValue(52, "MAYBE"),
                  {R"(52: error: toggles.cap-lamp: "MAYBE" cannot stand; the menus make it "ON")"}},
        CheckCase{"SwitchWordInLowerCase",
                  WithValue(6, "handle"),
                  {R"(6: warning: toggles.name-type: the menus store it as "HANDLE")"}},
        CheckCase{"ColourAbove15",
                  WithValue(9, "16"),
                  {R"(9: error: toggles.chat-color-sysop: "16" cannot stand; the menus make it "1")"}},
        CheckCase{"ColourBlack",
                  WithValue(51, "0"),
                  {R"(51: error: toggles.ucase-color-user: "0" cannot stand; the menus make it "1")"}},
        CheckCase{"NumberAboveBound",
                  WithValue(8, "24"),
                  {R"(8: error: paging.page-duration: "24" cannot stand; the menus make it "23")"}},
        CheckCase{"ZeroWhereTheMenusPutZeroStands", WithValue(7, "0"), {}},
        CheckCase{"NumberZero",
                  WithValue(35, "0"),
                  {R"(35: error: paging.max-pages-per-call: "0" cannot stand; the menus make it "1")"}},
        CheckCase{
            "PageHoursWithoutLeadingZero",
            WithValue(13, "8:00-12:00"),
            {R"(13: error: paging.page-times-wednesday: "8:00-12:00" cannot stand; the menus make it "00:00-00:00")"}},
        CheckCase{
            "ExitinfoWithoutDrive",
            WithValue(36, R"(\RA\NODE1\)"),
            {R"(36: error: paths.exitinfo-bbs: "\RA\NODE1\" cannot stand; the menus make it "C:\RA\NODE*N\")"}},
        CheckCase{"ExitinfoWithoutBackslash",
                  WithValue(36, R"(C:\RA\NODE1)"),
                  {R"(36: warning: paths.exitinfo-bbs: the menus store it as "C:\RA\NODE1\")"}},
        CheckCase{
            "LogPathNamingALogFile",
            WithValue(79, R"(C:\RA\LOGS\TW.LOG)"),
            {R"(79: error: paths.logfile-path: "C:\RA\LOGS\TW.LOG" cannot stand; the menus make it "C:\RA\LOGS")"}},
        CheckCase{"LogPathInLowerCase",
                  WithValue(79, R"(c:\ra\logs)"),
                  {R"(79: warning: paths.logfile-path: the menus store it as "C:\RA\LOGS")"}},
        CheckCase{"DoorSysWithoutFileName",
                  WithValue(1, R"(C:\RA\NODE1)"),
                  {R"(1: warning: paths.door-sys: the menus store it as "C:\RA\NODE1\DOOR.SYS")"}},
        CheckCase{"PasswordInLowerCase",
                  WithValue(18, "secret"),
                  {R"(18: warning: paging.emergency-page-password: the menus store it as "SECRET")"}},
        CheckCase{"AddressWithoutZone",
                  WithValue(89, "240/5"),
                  {R"(89: error: toggles.address: "240/5" cannot stand; the menus make it "0:0/0.0")"}},
        CheckCase{"AddressWithoutPoint",
                  WithValue(89, "2:240/5"),
                  {R"(89: warning: toggles.address: the menus store it as "2:240/5.0")"}},
        CheckCase{"NameLongerThanItsField",
                  WithValue(2, "Night Owl of the Nodes"),
                  {"2: warning: paging.sysop-name: longer than the menu's field of 19 characters" + kCut}},
        // A stored name stands; only its length is a finding.
        CheckCase{
            "UserNameLongerThanItsField",
            WithValue(42, "Bartholomew Q. Longname-Smith"),
            {"42: warning: general.black-user-3: longer than the menu's field of 28 characters" + kCut}},
        CheckCase{
            "ReceiveDirMissing",
            WithValue(86, R"(C:\FILES)"),
            {R"(86: warning: paths.receive-dir: directory "C:\FILES" does not exist (looked for {C}/FILES))"}},
        CheckCase{
            "NetMailDirMissing",
            WithValue(91, R"(C:\MAIL\)"),
            {R"(91: warning: paths.netmails: directory "C:\MAIL\" does not exist (looked for {C}/MAIL))"}},
        CheckCase{
            "ReceiveDirDosRefuses",
            WithValue(86, R"(C:\IN|OUT)"),
            {R"(86: warning: paths.receive-dir: directory "C:\IN|OUT" does not exist: DOS would refuse that path)"}},
        CheckCase{
            "LogDirOnADriveOfNoDirectory",
            WithValue(79, R"(D:\LOGS)"),
            {R"(79: warning: paths.logfile-path: directory "D:\LOGS" does not exist: its drive stands for no directory of this system)"}}));

INSTANTIATE_TEST_SUITE_P(
    File, OneFaultTest,
    ::testing::Values(
        CheckCase{"OlderLayout",
                  WithValue(100, ""),
                  {"100: error: line 100 does not begin with the layout marker (code 1): a file "
                   "of the older layout, which the menus refuse"}},
        CheckCase{"EmptyFile", "", {"1: error: the file ends after 0 lines; the door needs 100"}},
        // Neither the missing settings nor the missing marker are findings.
        CheckCase{"EndsAfter60Lines",
                  Edited([](std::vector<Line>& lines) { lines.resize(60); }),
                  {"60: error: the file ends after 60 lines; the door needs 100"}},
        CheckCase{"LastLineWithoutLineEnd",
                  Edited([](std::vector<Line>& lines) {
                    // A last line without a line end still counts, hence "after 1 line" and not 0.
                    lines.resize(1);
                    lines[0].end = "";
                  }),
                  {"1: error: the file ends after 1 line; the door needs 100"}},
        // A reserved line, so that the line the door joins to it holds no setting.
        CheckCase{"LfAlone",
                  Edited([](std::vector<Line>& lines) {
                    lines[92].end = "\n";
                    lines.insert(lines.begin() + 93, Line{"x"});
                  }),
                  {"93: " + kLfAlone}},
        CheckCase{"LfAloneShiftsTheSettingsBelow",
                  Edited([](std::vector<Line>& lines) {
                    lines[1].end = "\n";
                    lines.insert(lines.begin() + 2, Line{"Rider"});
                    lines[8].text = "24";  // the door's line 8
                  }),
                  {"2: " + kLfAlone,
                   R"(9: error: paging.page-duration: "24" cannot stand; the menus make it "23")"}},
        CheckCase{
            "CrRightAfterLfAlone",
            Edited([](std::vector<Line>& lines) {
              lines[92].end = "\n";
              // Two lines go in because two joins take place; the door still counts 100, and
              // neither a short file nor surplus lines are reported.
              lines.insert(lines.begin() + 93, {Line{""}, Line{"x"}});
            }),
            {"93: " + kLfAlone,
             "94: error: empty line after a LF the door keeps: the door reads it and the next line as one"}},
        CheckCase{"CrAlone",
                  WithEnd(40, "\r"),
                  {"40: warning: line ends in CR alone: the door reads it as a line; saving ends "
                   "it with CR LF"}},
        // The door takes the LF as the CR's; an editor sees a line of its own.
        CheckCase{"NulBetweenCrAndLfShiftsTheSettingsBelow",
                  Edited([](std::vector<Line>& lines) {
                    // The s suffix is needed: as a plain literal the text would stop at the NUL
                    // and leave a bare CR.
                    lines[39].end = "\r\0\n"s;
                    lines[49].text = "0";  // the door's line 50
                  }),
                  {"40: warning: line ends in CR alone: the door reads it as a line; saving ends "
                   "it with CR LF",
                   "41: warning: NUL bytes are dropped",
                   R"(51: error: toggles.ucase-color-sysop: "0" cannot stand; the menus make it "1")"}},
        CheckCase{"LastLineEndsInCrAlone",
                  WithEnd(100, "\r"),
                  {"100: warning: line ends in CR alone: the door reads it as a line; saving ends "
                   "it with CR LF"}},
        CheckCase{"LinesAfterLine100",
                  Bytes(DefaultFile()) + "old\r\n \r\n",
                  {"101: warning: 2 lines after line 100 are dropped on the next save"}},
        CheckCase{"OneLineAfterLine100",
                  Bytes(DefaultFile()) + "x",
                  {"101: warning: 1 line after line 100 is dropped on the next save"}},
        CheckCase{"Code26WithinALine",
                  WithValue(30, "Hi\x1a there"),
                  {"30: warning: the door stops reading at code 26",
                   "30: error: the file ends after 30 lines; the door needs 100"}},
        CheckCase{"Code26BeginningALine",
                  WithValue(50, "\x1a"),
                  {"49: error: the file ends after 49 lines; the door needs 100",
                   "50: warning: the door stops reading at code 26"}},
        CheckCase{"Code26WithinLine100",
                  WithValue(100, "\x01\x1a old"),
                  {"100: warning: the door stops reading at code 26"}},
        // The door reads ON.
        CheckCase{"NulBytes", WithValue(52, "O\0N"s), {"52: warning: NUL bytes are dropped"}},
        // One warning a line, however many NULs it holds and wherever.
        CheckCase{
            "NulBytesApartOnOneLine", WithValue(52, "\0O\0\0N\0"s), {"52: warning: NUL bytes are dropped"}},
        CheckCase{"NulBytesOnTwoLines",
                  Edited([](std::vector<Line>& lines) {
                    // With the NUL dropped this reads ON, so the value itself brings no finding.
                    lines[51].text = "O\0N"s;
                    // Split in two because "\015" would be read as one octal escape, a CR, instead
                    // of a NUL followed by 15. The suffix on the second piece applies to the
                    // joined literal.
                    lines[52].text =
                        "\0"
                        "15"s;
                  }),
                  {"52: warning: NUL bytes are dropped", "53: warning: NUL bytes are dropped"}},
        // The old end-of-file mark stops nothing, even after a short file.
        CheckCase{"Code26EndingAShortFile",
                  Edited([](std::vector<Line>& lines) { lines.resize(60); }) + "\x1a",
                  {"60: error: the file ends after 60 lines; the door needs 100"}},
        CheckCase{"Code26BeforeTheLastByteOfAShortFile",
                  Edited([](std::vector<Line>& lines) { lines.resize(60); }) + "\x1a\x1a",
                  {"60: error: the file ends after 60 lines; the door needs 100",
                   "61: warning: the door stops reading at code 26"}}));

TEST_F(ConfigCheckTest, FindsNothingInACleanFile) {
  // The marker line is written in two pieces because a hex escape takes in all hex digits that
  // follow: "\x01extra" would begin with code 0x1e.
  const std::string clean[] = {
      Bytes(DefaultFile()),
      Bytes(DefaultFile()) + "\x1a",  // the old end-of-file mark
      WithValue(22, "Joe Caller"),    // a stored name keeps its slot
      WithValue(31, ""),              // a text stands, even an empty one
      WithValue(100,
                "\x01"
                "extra"),          // only the marker's code counts
      DefaultConfigFileContent(),  // a new file's two blank lines after line 100 lose nothing
  };
  for (const std::string& bytes : clean) EXPECT_EQ(Check(bytes), std::vector<std::string>{});
}

TEST_F(ConfigCheckTest, TheDefaultsWarnOfTheirDirectoriesOnABareDrive) {
  // Only the directories go; C: itself stays mapped. The warnings therefore say where each
  // directory was looked for, not that the drive stands for nothing.
  fs::remove_all(fs::path(drive_c.path()) / "RA");
  fs::remove_all(fs::path(drive_c.path()) / "MCMAIL");
  // The list is complete, so no other line of the default file may bring a finding when these
  // directories are gone.
  EXPECT_EQ(
      Check(Bytes(DefaultFile())),
      Expected(
          {R"(79: warning: paths.logfile-path: directory "C:\RA\LOGS" does not exist (looked for {C}/RA/LOGS))",
           R"(91: warning: paths.netmails: directory "C:\MCMAIL\NETMAIL\" does not exist (looked for {C}/MCMAIL/NETMAIL))"}));
}

TEST_F(ConfigCheckTest, ReportsSeveralFaultsInTheOrderOfTheirLines) {
  std::vector<Line> lines = DefaultFile();
  // From the bottom up, so that the lines above keep their places.
  lines.push_back(Line{""});
  // Text after the blank line makes both count as dropped. Blank lines alone at the end would
  // bring no finding, as a new file's two do not.
  lines.push_back(Line{"old"});
  lines[85].text = R"(C:\FILES)";
  lines[78].text = R"(c:\ra\logs)";
  // The suffix keeps the part after the NUL, so the line is really longer than "TWT3".
  lines[58].text = "TWT3\0.SND"s;
  lines[44].text = "Bartholomew Q. Longname-Smith";
  // Spoils the value and the line end together, to show that one line can bring two findings: the
  // one about its ending is expected before the one about its value.
  lines[18] = Line{"X", "\r"};
  lines[7].text = "24";
  lines[1].end = "\n";
  lines.insert(lines.begin() + 2, Line{"Rider"});  // every line below moves down one
  // The order is by line and not by severity, and findings about the file stand among those about
  // values. The surplus lines are reported at 102 instead of 101 because of the inserted line.
  EXPECT_EQ(
      Check(Bytes(lines)),
      Expected({
          "2: " + kLfAlone,
          R"(9: error: paging.page-duration: "24" cannot stand; the menus make it "23")",
          "20: warning: line ends in CR alone: the door reads it as a line; saving ends it with CR LF",
          R"(20: error: paging.silent-bell: "X" cannot stand; the menus make it "N")",
          "46: warning: general.black-user-6: longer than the menu's field of 28 characters" + kCut,
          "60: warning: NUL bytes are dropped",
          R"(80: warning: paths.logfile-path: the menus store it as "C:\RA\LOGS")",
          R"(87: warning: paths.receive-dir: directory "C:\FILES" does not exist (looked for {C}/FILES))",
          "102: warning: 2 lines after line 100 are dropped on the next save",
      }));
}

}  // namespace
}  // namespace tw::test
