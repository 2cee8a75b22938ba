// --set and --get as a script uses them: every kind of setting goes through
// the menus' rule, lands on its own line byte for byte and reads back; --get
// and --list print the file's values.
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "config/field_table.h"
#include "run_twconfig.h"

namespace tw::cli {
namespace {

namespace fs = std::filesystem;

// A row drives two calls: --set with `set` on a file built from `before`, then --get of `get`. The
// value in `stored` is looked for both in the file and in what --get prints, so printing a value
// that was not saved does not pass.
struct RoundTrip {
  const char* name;
  std::map<int, std::string> before;  // entries that differ from the defaults
  std::vector<std::string> set;       // the --set arguments
  std::string get;                    // the KEY for --get
  // Counted from 1, as the file's lines are; the test uses it as the map key under which the
  // expected value goes.
  int entry;
  // The text after the rule has worked on it, which may differ from the argument: c:\ra\node1 is
  // expected back as C:\RA\NODE1\DOOR.SYS.
  std::string stored;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RoundTrip; failures then show the case's name instead of raw bytes.
void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

class SetThenGet : public CliTest, public testing::WithParamInterface<RoundTrip> {};

TEST_P(SetThenGet, StoresWhatTheMenuWouldAndReadsItBack) {
  const RoundTrip& c = GetParam();
  dir_.WriteConfig(DefaultFileWith(c.before));

  std::vector<std::string> args = c.set;
  args.push_back(cfg());
  const CliRun set = Run(args);
  // Fatal, because after a failed --set the comparisons below would only repeat the same failure
  // in a less readable form.
  ASSERT_EQ(set.status, 0) << testing::PrintToString(set);
  EXPECT_EQ(set.out, "");
  EXPECT_EQ(set.err, "");

  // Starting from `before` and assigning replaces an entry already there. EmptyValueFreesTheSlot
  // begins with 22 = "Lamer Larry" and must end with 22 = "EMPTY SLOT", the other lines staying as
  // they were.
  std::map<int, std::string> after = c.before;
  after[c.entry] = c.stored;
  // The whole file is compared, so a stray change to another line fails too. The 100 is the
  // expected number of lines: the file starts with 102 and a save leaves out the last two.
  EXPECT_EQ(dir_.ReadConfig(), DefaultFileWith(after, 100));
  // A temporary or backup file left behind by the save would show up here.
  EXPECT_EQ(test::FilesIn(dir_.path()), std::vector<std::string>{"TWINTALK.CFG"});

  const CliRun get = Run({"--get", c.get, cfg()});
  EXPECT_EQ(get.status, 0) << testing::PrintToString(get);
  // One line end follows the value even when it is empty, so ReservedLineEmptied expects a lone
  // newline.
  EXPECT_EQ(get.out, c.stored + "\n");
  EXPECT_EQ(get.err, "");
}

// Names must be unique and hold only letters and digits, since they become test names. In
// "--set=8=5" the first '=' ends the option and the next one parts key 8 from value 5; in
// "strings.greeting-string=Hi @, 2+2=4" the later '=' belongs to the value.
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfRule, SetThenGet,
    testing::Values(
        RoundTrip{"Number", {}, {"--set", "paging.page-duration=5"}, "paging.page-duration", 8, "5"},
        RoundTrip{"TimeRange",
                  {},
                  {"--set", "paging.page-times-monday=08:30-20:00"},
                  "paging.page-times-monday",
                  11,
                  "08:30-20:00"},
        RoundTrip{"PathCompletedInCapitals",
                  {},
                  {"--set", "paths.door-sys=c:\\ra\\node1"},
                  "paths.door-sys",
                  1,
                  "C:\\RA\\NODE1\\DOOR.SYS"},
        RoundTrip{
            "SwitchWordInSmallLetters", {}, {"--set=toggles.cap-lamp=off"}, "toggles.cap-lamp", 52, "OFF"},
        RoundTrip{"Colour", {}, {"--set", "toggles.chat-color-user=14"}, "toggles.chat-color-user", 10, "14"},
        RoundTrip{"AddressGetsItsPoint",
                  {},
                  {"--set", "toggles.address=2:240/100"},
                  "toggles.address",
                  89,
                  "2:240/100.0"},
        RoundTrip{"UserListSlot",
                  {},
                  {"--set", "general.quiet-user-3=Lamer Larry"},
                  "general.quiet-user-3",
                  22,
                  "Lamer Larry"},
        RoundTrip{"EmptyValueFreesTheSlot",
                  {{22, "Lamer Larry"}},
                  {"--set", "general.quiet-user-3="},
                  "general.quiet-user-3",
                  22,
                  "EMPTY SLOT"},
        RoundTrip{"ANameInOtherLettersIsThatSpelling",
                  {{22, "LAMER LARRY"}},
                  {"--set", "general.quiet-user-3=Lamer Larry"},
                  "general.quiet-user-3",
                  22,
                  "Lamer Larry"},
        RoundTrip{"ZeroWhereTheMenusPutZero",
                  {},
                  {"--set", "paging.emergency-level=0"},
                  "paging.emergency-level",
                  33,
                  "0"},
        RoundTrip{"SysOpPasswordInCapitals",
                  {},
                  {"--set", "general.sysop-key-password=secret"},
                  "general.sysop-key-password",
                  39,
                  "SECRET"},
        RoundTrip{"EntryNumberAsKey", {}, {"--set=8=5"}, "8", 8, "5"},
        RoundTrip{"ValueHoldingAnEqualsSign",
                  {},
                  {"--set", "strings.greeting-string=Hi @, 2+2=4"},
                  "strings.greeting-string",
                  30,
                  "Hi @, 2+2=4"},
        RoundTrip{"ReservedLineEmptied",
                  {{94, "by hand"}},
                  {"--set", "reserved.line-94="},
                  "reserved.line-94",
                  94,
                  ""},
        RoundTrip{"SongFileTakenAsGiven",
                  {},
                  {"--set", "sound-setup.page-song-1-file=my tune.snd"},
                  "sound-setup.page-song-1-file",
                  55,
                  "my tune.snd"}),
    [](const testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

TEST_F(CliTest, SeveralSetsInOneCallAreAllWritten) {
  dir_.WriteConfig(DefaultFileWith({}));
  // Mixes both spellings of the option, and a number with named keys, so that neither form ends
  // the reading of the arguments after it.
  const CliRun run =
      Run({"--set", "8=5", "--set=paging.sysop-name=Sysop Sam", "--set", "toggles.equalizer=off", cfg()});
  ASSERT_EQ(run.status, 0) << testing::PrintToString(run);
  EXPECT_EQ(dir_.ReadConfig(), DefaultFileWith({{8, "5"}, {2, "Sysop Sam"}, {54, "OFF"}}, 100));
}

// The value already stored changes nothing: the file is not even rewritten
// (a new file keeps its 102 lines), and a user's name given again keeps its slot.
TEST_F(CliTest, SetOfTheStoredValueLeavesTheFile) {
  // Keeps the default 102 lines on purpose: a save would cut them to 100 and so show in the bytes.
  const std::string before = DefaultFileWith({{22, "Lamer Larry"}});
  dir_.WriteConfig(before);
  // Taken after WriteConfig and before the run, so that a difference can only come from the run.
  const FileStamp stamp = StampOf(cfg());
  // 23 is the default of entry 8, so both settings repeat what the file already holds.
  const CliRun run = Run({"--set", "8=23", "--set", "general.quiet-user-3=Lamer Larry", cfg()});
  EXPECT_EQ(run.status, 0) << testing::PrintToString(run);
  EXPECT_EQ(run.out + run.err, "");
  EXPECT_EQ(dir_.ReadConfig(), before);
  // Catches a rewrite with identical bytes, which the comparison of contents cannot see.
  EXPECT_EQ(StampOf(cfg()), stamp);
}

TEST_F(CliTest, GetPrintsEachValueInTheOrderAsked) {
  dir_.WriteConfig(DefaultFileWith({{2, "Sysop Sam"}}));
  const CliRun run =
      Run({"--get", "toggles.cap-lamp", "--get=8", "--get", "paging.sysop-name", "--get", "2", cfg()});
  EXPECT_EQ(run.status, 0) << testing::PrintToString(run);
  // The answers are for entries 52, 8, 2 and 2 again: neither sorted into file order nor stripped
  // of the repeat, though one asks by key and the other by number.
  EXPECT_EQ(run.out, "ON\n23\nSysop Sam\nSysop Sam\n");
  EXPECT_EQ(run.err, "");
}

TEST_F(CliTest, ListPrintsEntries1To99InFileOrder) {
  dir_.WriteConfig(DefaultFileWith({{2, "Sysop Sam"}, {93, "kept"}}));
  std::string expected;
  for (int entry = 1; entry <= 99; ++entry) {
    const std::string value = entry == 2 ? "Sysop Sam" : entry == 93 ? "kept" : DefaultValue(entry);
    expected += std::string(Field(entry).key) + "=" + value + "\n";
  }
  const CliRun run = Run({"--list", cfg()});
  EXPECT_EQ(run.status, 0) << testing::PrintToString(run);
  EXPECT_EQ(run.out, expected);
  EXPECT_EQ(run.err, "");
  // Written out literally, so it does not lean on Field or DefaultValue as `expected` does: an
  // empty value still gets its line, and the leading newline pins the key to a line's start.
  EXPECT_NE(run.out.find("\nreserved.line-94=\n"), std::string::npos);
}

// The file is saved as Save & Exit saves it: 100 lines, the others byte for
// byte (line 100 as loaded), through a link to the file, its mode kept.
TEST_F(CliTest, SetSavesLikeSaveAndExitThroughALinkKeepingTheMode) {
  test::ConfigDir elsewhere;
  const std::string target = elsewhere.path() + "/real.cfg";
  // Bytes above 127, a trailing space and text after the marker's code 1 would each reveal a save
  // that recodes, trims or resets lines it was not asked to change.
  const std::map<int, std::string> own = {
      {2, "J\x94rg"}, {95, "\xb0\xb1\xb2 x "}, {100, "\x01 old marker line"}};
  // Written to the target under its own name; the chmod that follows sets the exact mode whatever
  // the umask was.
  WriteFile(target, DefaultFileWith(own));
  ::chmod(target.c_str(), 0640);
  fs::create_symlink(target, cfg());

  const CliRun run = Run({"--set", "paging.page-duration=7", cfg()});
  ASSERT_EQ(run.status, 0) << testing::PrintToString(run);
  std::map<int, std::string> after = own;
  after[8] = "7";
  // Read from the target and not through the link: had the save put a new file in the link's
  // place, the target would still hold the old value.
  EXPECT_EQ(ReadFile(target), DefaultFileWith(after, 100));
  EXPECT_TRUE(fs::is_symlink(cfg()));
  EXPECT_EQ(test::ModeOf(target), 0640u);
  EXPECT_EQ(test::FilesIn(elsewhere.path()), std::vector<std::string>{"real.cfg"});
}

// A directory that is not there is stored, with a warning that says where it
// was looked for; one that is there (in any letter case) gets none.
TEST_F(CliTest, SetWarnsOfAMissingDirectoryAndStoresIt) {
  test::ConfigDir drive;
  Environment env = ScriptEnvironment();
  env["TWCONFIG_DRIVE_C"] = drive.path();
  dir_.WriteConfig(DefaultFileWith({}));

  const CliRun missing = Run({"--set", "paths.receive-dir=c:\\in", cfg()}, env);
  EXPECT_EQ(missing.status, 0) << testing::PrintToString(missing);
  // Ends before the host path, which differs from run to run and is looked for separately.
  const std::string warning =
      "twconfig: warning: paths.receive-dir: directory \"C:\\IN\" does not exist (looked for ";
  // rfind with position 0 matches only at the start, so nothing may be printed ahead of the
  // warning.
  EXPECT_EQ(missing.err.rfind(warning, 0), 0u) << testing::PrintToString(missing);
  EXPECT_NE(missing.err.find(drive.path()), std::string::npos) << testing::PrintToString(missing);
  EXPECT_EQ(Lines(missing.err).size(), 1u) << testing::PrintToString(missing);
  EXPECT_EQ(dir_.ReadConfig(), DefaultFileWith({{86, "C:\\IN"}}, 100));

  // A call that writes nothing stores no value to warn about.
  const CliRun refused =
      Run({"--set", "paths.netmails=c:\\out", "--set", "paging.page-duration=99", cfg()}, env);
  // 99 is above the bound of 23, so the call fails as a whole. The missing C:\OUT would have
  // earned a warning had it been stored, and the last comparison below shows netmails still at its
  // default.
  EXPECT_EQ(refused.status, 1) << testing::PrintToString(refused);
  EXPECT_EQ(refused.err.find("warning"), std::string::npos) << testing::PrintToString(refused);

  // Made in small letters while the value is stored as C:\IN\, so the lookup has to ignore case.
  fs::create_directory(drive.path() + "/in");
  const CliRun there = Run({"--set", "paths.receive-dir=c:\\in\\", cfg()}, env);
  EXPECT_EQ(there.status, 0) << testing::PrintToString(there);
  EXPECT_EQ(there.err, "");
  EXPECT_EQ(dir_.ReadConfig(), DefaultFileWith({{86, "C:\\IN\\"}}, 100));
}

// ".." at a drive's root stays there, so these all name C:\RA and bring no
// warning, as does RA\; the warning of a path DOS would refuse says so.
TEST_F(CliTest, SetTakesDotDotAtTheRootAsDosDoes) {
  test::ConfigDir drive;
  fs::create_directory(drive.path() + "/RA");
  Environment env = ScriptEnvironment();
  env["TWCONFIG_DRIVE_C"] = drive.path();
  dir_.WriteConfig(DefaultFileWith({}));
  for (const std::string path : {"C:\\..\\RA", "..\\RA", "C:\\RA\\..\\..\\RA"}) {
    const CliRun run = Run({"--set", "paths.logfile-path=" + path, cfg()}, env);
    EXPECT_EQ(run.status, 0) << path << testing::PrintToString(run);
    EXPECT_EQ(run.err, "") << path;
    EXPECT_EQ(dir_.ReadConfig(), DefaultFileWith({{79, path}}, 100)) << path;
  }
  // So does RA with the backslash NetMails gains, or one typed.
  for (const auto& [setting, line] : {std::pair{"paths.netmails=ra", 91}, {"paths.receive-dir=RA\\", 86}}) {
    // Reset here, unlike above: the two settings go to different lines, and the first value would
    // otherwise remain in the second comparison.
    dir_.WriteConfig(DefaultFileWith({}));
    const CliRun run = Run({"--set", setting, cfg()}, env);
    EXPECT_EQ(run.status, 0) << setting << testing::PrintToString(run);
    EXPECT_EQ(run.err, "") << setting;
    EXPECT_EQ(dir_.ReadConfig(), DefaultFileWith({{line, "RA\\"}}, 100)) << setting;
  }
  const CliRun refused = Run({"--set", "paths.receive-dir=C:\\IN|OUT", cfg()}, env);
  EXPECT_EQ(refused.status, 0) << testing::PrintToString(refused);
  // The text can be compared whole, as a path refused by its form is not looked up and no host
  // directory appears in it.
  EXPECT_EQ(refused.err,
            "twconfig: warning: paths.receive-dir: directory \"C:\\IN|OUT\" does not exist: DOS would refuse "
            "that path\n");
}

}  // namespace
}  // namespace tw::cli
