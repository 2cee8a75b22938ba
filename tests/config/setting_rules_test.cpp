// The settings' rules without a screen: what a typed text over a stored one
// becomes, and whether it stood, was converted or was replaced.
#include "config/setting_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "config/config_table.h"
#include "config/field_table.h"

namespace tw::test {
namespace {

using Verdict = RuleResult::Verdict;

struct RuleCase {
  const char* name;
  const char* key;
  std::string stored;
  std::string typed;  // "" is an emptied field
  std::string value;
  Verdict verdict;
};
void PrintTo(const RuleCase& c, std::ostream* os) {
  *os << c.key << " stored \"" << c.stored << "\" typed \"" << c.typed << "\"";
}

class SettingRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(SettingRuleTest, GivesTheValueAndSaysWhatBecameOfTheText) {
  const RuleCase& c = GetParam();
  const FieldInfo* field = FieldOfKey(c.key);
  ASSERT_NE(field, nullptr) << c.key;
  const RuleResult result = ApplyRule(*field, c.stored, c.typed);
  EXPECT_EQ(result.value, c.value) << c.key << " typed \"" << c.typed << "\"";
  EXPECT_EQ(result.verdict, c.verdict) << c.key << " typed \"" << c.typed << "\"";
  EXPECT_FALSE(result.directory_missing);  // no lookup given
}

const RuleCase kRuleCases[] = {
    // Texts stand as typed; an emptied field keeps the stored one.
    {"TextStandsAsTyped", "strings.page-reason", "Why?", "  Hi @ # %  ", "  Hi @ # %  ", Verdict::kStands},
    {"EmptiedTextKeepsTheStored", "strings.page-reason", "Why?", "", "Why?", Verdict::kStands},
    {"NameKeepsItsCase", "paging.sysop-name", "Night Owl", "night owl", "night owl", Verdict::kStands},
    // Upper case; an emptied field keeps even a hand-edited lower-case password.
    {"PasswordInUpperCase", "paging.emergency-page-password", "QZ7KWB", "secret", "SECRET",
     Verdict::kConverted},
    {"EmptiedPasswordKeepsLowerCase", "paging.emergency-page-password", "lower", "", "lower",
     Verdict::kStands},
    {"KeyPasswordOffStands", "general.sysop-key-password", "KVEX", "OFF", "OFF", Verdict::kStands},
    // Numbers: 0 or above the bound is replaced by the usual value.
    {"NumberWithinBound", "paging.page-duration", "23", "5", "5", Verdict::kStands},
    {"NumberAboveBound", "paging.page-duration", "23", "24", "23", Verdict::kReplaced},
    {"NumberZero", "paging.page-duration", "23", "0", "23", Verdict::kReplaced},
    {"NumberWithTrailingText", "paging.min-page-reason-length", "2", "5x", "5x", Verdict::kStands},
    {"NumberWithoutDigits", "paging.max-pages-per-call", "3", "abc", "1", Verdict::kReplaced},
    {"PortNotOfTheList", "sound-setup.blaster-port", "220", "501", "220", Verdict::kReplaced},
    {"DmaWithoutBound", "sound-setup.blaster-dma", "1", "99999", "99999", Verdict::kStands},
    // Paging hours need their colon and hyphen in place.
    {"PageHours", "paging.page-times-monday", "15:00-22:00", "08:00-12:00", "08:00-12:00", Verdict::kStands},
    {"PageHoursWithoutLeadingZero", "paging.page-times-monday", "15:00-22:00", "8:00-12:00", "00:00-00:00",
     Verdict::kReplaced},
    {"EmptiedMalformedPageHours", "paging.page-times-monday", "bad", "", "00:00-00:00", Verdict::kReplaced},
    // Paths: upper case, then each completed to the form the door reads.
    {"DoorSysDirectoryCompleted", "paths.door-sys", "", "c:\\ra\\node1", "C:\\RA\\NODE1\\DOOR.SYS",
     Verdict::kConverted},
    {"DoorSysFileStands", "paths.door-sys", "", "C:\\RA\\DOOR.SYS", "C:\\RA\\DOOR.SYS", Verdict::kStands},
    {"ExitinfoFileCutToItsDirectory", "paths.exitinfo-bbs", "", "c:\\ra\\exitinfo.bbs", "C:\\RA\\",
     Verdict::kConverted},
    {"ExitinfoWithoutDrive", "paths.exitinfo-bbs", "", "\\RA\\NODE1", "C:\\RA\\NODE*N\\", Verdict::kReplaced},
    {"LogPathTrailingBackslashDropped", "paths.logfile-path", "", "C:\\RA\\LOGS\\", "C:\\RA\\LOGS",
     Verdict::kConverted},
    {"LogPathNamingALogFile", "paths.logfile-path", "", "C:\\RA\\TWT.LOG", "C:\\RA\\LOGS",
     Verdict::kReplaced},
    {"NetMailsUpperCaseWithBackslash", "paths.netmails", "", "c:\\mail", "C:\\MAIL\\", Verdict::kConverted},
    {"EmptiedNetMailsKeepsTheStored", "paths.netmails", "C:\\MAIL", "", "C:\\MAIL", Verdict::kStands},
    {"CmdLineInUpperCase", "paths.f2-cmd-line", "", "ramgr.exe /x", "RAMGR.EXE /X", Verdict::kConverted},
    // Switches: one of their words in any case; anything else is unusable.
    {"SwitchWordInLowerCase", "toggles.cap-lamp", "ON", "off", "OFF", Verdict::kConverted},
    {"SwitchOtherWord", "toggles.name-type", "REALNAME", "HANDLE", "HANDLE", Verdict::kStands},
    {"SwitchNeitherWord", "toggles.post-netmails", "YES", "maybe", "YES", Verdict::kReplaced},
    {"YesNoLetterInLowerCase", "paging.silent-bell", "N", "y", "Y", Verdict::kConverted},
    // Colours 1-15.
    {"ColourWithinRange", "toggles.chat-color-user", "9", "15", "15", Verdict::kStands},
    {"ColourBlack", "toggles.chat-color-user", "9", "0", "1", Verdict::kReplaced},
    // Addresses are completed; without zone and net/node they are unusable.
    {"AddressPointCompleted", "toggles.address", "0:0/0.0", "2:240/100", "2:240/100.0", Verdict::kConverted},
    {"AddressEmptyPointCompleted", "toggles.address", "0:0/0.0", "2:240/100.", "2:240/100.0",
     Verdict::kConverted},
    {"AddressWithPoint", "toggles.address", "0:0/0.0", "2:240/100.5", "2:240/100.5", Verdict::kStands},
    {"EmptiedAddress", "toggles.address", "2:240/100.5", "", "0:0/0.0", Verdict::kReplaced},
    // User-list slots: an emptied or unchanged name frees the slot.
    {"UserNameInFreeSlot", "general.quiet-user-1", "EMPTY SLOT", "Lamer", "Lamer", Verdict::kStands},
    {"UnchangedUserNameFreesTheSlot", "general.quiet-user-1", "Lamer", "LAMER", "EMPTY SLOT",
     Verdict::kConverted},
    {"EmptiedUserNameFreesTheSlot", "general.black-user-10", "Lamer", "", "EMPTY SLOT", Verdict::kConverted},
    // Lines no menu edits are kept as they are.
    {"LineNoMenuEdits", "sound-setup.page-song-1-file", "TWT1.SND", "OTHER.SND", "OTHER.SND",
     Verdict::kStands},
};

INSTANTIATE_TEST_SUITE_P(Rules, SettingRuleTest, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingRuleTest, DirectoriesAreLookedUpAfterTheRuleEvenWhenReplaced) {
  std::vector<std::string> asked;
  const DirectoryLookup lookup = [&](const std::string& path) {
    asked.push_back(path);
    return path == "C:\\RA\\LOGS";
  };
  const RuleResult log = ApplyRule(*FieldOfKey("paths.logfile-path"), "", "C:\\RA\\TWT.LOG", lookup);
  EXPECT_TRUE(log.replaced());
  EXPECT_FALSE(log.directory_missing);
  const RuleResult receive = ApplyRule(*FieldOfKey("paths.receive-dir"), "", "c:\\files", lookup);
  EXPECT_EQ(receive.verdict, Verdict::kConverted);
  EXPECT_TRUE(receive.directory_missing);
  // The drop files are files, never looked up.
  ApplyRule(*FieldOfKey("paths.door-sys"), "", "C:\\RA", lookup);
  EXPECT_EQ(asked, (std::vector<std::string>{"C:\\RA\\LOGS", "C:\\FILES"}));
}

// What the menus store can be longer than the field lets one type: that
// value, and only that, is what a field of its length completes to.
TEST(SettingRuleTest, AValueLongerThanItsFieldIsOneTheRuleCompleted) {
  const std::string path46 = "C:\\BBS\\NODES\\NODE1\\DROPFILES\\TODAY\\TONIGHT\\ABC";
  ASSERT_EQ(path46.size(), 46u);
  const std::string path45 = path46.substr(0, 45);
  struct Case {
    int entry;
    std::string value;
    bool completed;
  } const cases[] = {
      {1, path46 + "\\DOOR.SYS", true},    // the file name added to a full field
      {1, path46 + "X\\DOOR.SYS", false},  // from a path one longer than the field
      {1, path46 + "\\door.sys", false},   // the rule writes it in capitals
      {36, path45 + "\\", true},           // the directory's backslash
      {36, path45 + "X\\", false},
      {91, path46 + "\\", true},
      {89, "21:2400/10000000000000.0", true},  // 22 characters and the point
      {89, "21:2400/100000000000000", false},
      {2, "Sysop Samuel Samples", false},  // a name stands as typed: never longer
      {77, "C:\\RA\\RAMGR.EXE /A /B /C /D /E /F /G /H /I /J /K", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompletesTypedText(Field(c.entry), c.value), c.completed) << c.entry << " " << c.value;
  }
}

// A value given whole, as a script gives it: refused for what would break the
// file, a missing value, a length the field cannot take and a rule that would
// replace it; otherwise what the rule makes of it stands.
TEST(AdmitValueTest, SaysWhetherAGivenValueMayStandAndWhatItBecomes) {
  using Refusal = ValueAdmission::Refusal;
  struct Case {
    const char* key;
    std::string stored;
    std::string given;
    Refusal refusal;
    std::string value;  // kNone only
  } const cases[] = {
      {"paging.sysop-name", "Sysop", "Sam\nSmith", Refusal::kCodeNotCarried, ""},
      {"sound-setup.page-song-1-file", "TWT1.SND", "TWT1.SND\x1a", Refusal::kCodeNotCarried, ""},
      {"paging.sysop-name", "Sysop", std::string("Sam\0", 4), Refusal::kCodeNotCarried, ""},
      {"paging.sysop-name", "Sysop", "", Refusal::kEmpty, ""},
      {"paging.sysop-name", "Sysop", std::string(100, 'x'), Refusal::kTooLong, ""},
      {"paging.page-duration", "30", "0", Refusal::kAgainstRule, ""},
      {"toggles.cap-lamp", "ON", "maybe", Refusal::kAgainstRule, ""},
      {"paging.page-duration", "30", "20", Refusal::kNone, "20"},
      {"toggles.cap-lamp", "ON", "off", Refusal::kNone, "OFF"},
      {"paths.netmails", "C:\\MAIL\\", "c:\\net", Refusal::kNone, "C:\\NET\\"},
      // A value that is its own replacement stands, as the menus store it.
      {"paging.min-page-reason-length", "5", "0", Refusal::kNone, "0"},
      // What is stored stands, even where the rule would not take it.
      {"paging.page-duration", "0", "0", Refusal::kNone, "0"},
      // A listed user named again in other letters keeps that spelling; an
      // emptied slot is freed.
      {"general.quiet-user-1", "John Doe", "JOHN DOE", Refusal::kNone, "JOHN DOE"},
      {"general.quiet-user-1", "John Doe", "", Refusal::kNone, "EMPTY SLOT"},
      // A line the menus never edit takes anything the file can carry.
      {"sound-setup.page-song-1-file", "TWT1.SND", "", Refusal::kNone, ""},
  };
  for (const Case& c : cases) {
    const FieldInfo* field = FieldOfKey(c.key);
    ASSERT_NE(field, nullptr) << c.key;
    const ValueAdmission admission = AdmitValue(*field, c.stored, c.given);
    EXPECT_EQ(admission.refusal, c.refusal) << c.key << " given \"" << c.given << "\"";
    EXPECT_EQ(admission.stands(), c.refusal == Refusal::kNone) << c.key;
    if (admission.stands()) {
      EXPECT_EQ(admission.result.value, c.value) << c.key << " given \"" << c.given << "\"";
    }
  }
}

TEST(SettingRuleTest, SwitchesFlipAndColoursStepRoundWithoutBlack) {
  const Rule& on_off = FieldOfKey("toggles.cap-lamp")->rule;
  EXPECT_EQ(FlipSwitch(on_off, "on"), "OFF");
  EXPECT_EQ(FlipSwitch(on_off, "OFF"), "ON");
  EXPECT_EQ(FlipSwitch(on_off, "maybe"), "ON");
  EXPECT_EQ(FlipSwitch(FieldOfKey("paging.silent-bell")->rule, "n"), "Y");
  EXPECT_EQ(NextChatColour("14"), 15);
  EXPECT_EQ(NextChatColour("15"), 1);
  EXPECT_EQ(NextChatColour("0"), 1);
  EXPECT_EQ(NextChatColour("7.5"), 1);
}

TEST(FieldTableTest, KeysAreUniqueAndNameEveryLineOfTheFile) {
  std::set<std::string_view> keys;
  for (const FieldInfo& field : AllFields()) {
    if (field.index > ConfigTable::kFileLines) {
      EXPECT_TRUE(field.key.empty()) << field.index;
      continue;
    }
    EXPECT_TRUE(keys.insert(field.key).second) << field.key;
    EXPECT_EQ(FieldOfKey(field.key), &field);
    for (const char c : field.key) {
      EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.') << field.key;
    }
  }
  EXPECT_EQ(keys.size(), 100u);
  EXPECT_EQ(FieldOfKey("paging.page-duration")->index, 8);
  EXPECT_EQ(FieldOfKey("nonsense"), nullptr);
  EXPECT_EQ(FieldOfKey(""), nullptr);
}

}  // namespace
}  // namespace tw::test
