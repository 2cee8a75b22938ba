// The settings' rules without a screen: what a typed text over a stored one
// becomes, and whether it stood, was converted or was replaced.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "config/config_table.h"
#include "config/field_table.h"
#include "config/setting_rules.h"

namespace tw::test {
namespace {

using Verdict = RuleResult::Verdict;

struct RuleCase {
  const char* key;
  std::string stored;
  std::string typed;  // "" is an emptied field
  std::string value;
  Verdict verdict;
};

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
    {"strings.page-reason", "Why?", "  Hi @ # %  ", "  Hi @ # %  ", Verdict::kStands},
    {"strings.page-reason", "Why?", "", "Why?", Verdict::kStands},
    {"paging.sysop-name", "Night Owl", "night owl", "night owl", Verdict::kStands},
    // Upper case; an emptied field keeps even a hand-edited lower-case password.
    {"paging.emergency-page-password", "QZ7KWB", "secret", "SECRET", Verdict::kConverted},
    {"paging.emergency-page-password", "lower", "", "lower", Verdict::kStands},
    {"general.sysop-key-password", "KVEX", "OFF", "OFF", Verdict::kStands},
    // Numbers: 0 or above the bound is replaced by the usual value.
    {"paging.page-duration", "23", "5", "5", Verdict::kStands},
    {"paging.page-duration", "23", "24", "23", Verdict::kReplaced},
    {"paging.page-duration", "23", "0", "23", Verdict::kReplaced},
    {"paging.min-page-reason-length", "2", "5x", "5x", Verdict::kStands},
    {"paging.max-pages-per-call", "3", "abc", "1", Verdict::kReplaced},
    {"sound-setup.blaster-port", "220", "501", "220", Verdict::kReplaced},
    {"sound-setup.blaster-dma", "1", "99999", "99999", Verdict::kStands},
    // Paging hours need their colon and hyphen in place.
    {"paging.page-times-monday", "15:00-22:00", "08:00-12:00", "08:00-12:00", Verdict::kStands},
    {"paging.page-times-monday", "15:00-22:00", "8:00-12:00", "00:00-00:00", Verdict::kReplaced},
    {"paging.page-times-monday", "bad", "", "00:00-00:00", Verdict::kReplaced},
    // Paths: upper case, then each completed to the form the door reads.
    {"paths.door-sys", "", "c:\\ra\\node1", "C:\\RA\\NODE1\\DOOR.SYS", Verdict::kConverted},
    {"paths.door-sys", "", "C:\\RA\\DOOR.SYS", "C:\\RA\\DOOR.SYS", Verdict::kStands},
    {"paths.exitinfo-bbs", "", "c:\\ra\\exitinfo.bbs", "C:\\RA\\", Verdict::kConverted},
    {"paths.exitinfo-bbs", "", "\\RA\\NODE1", "C:\\RA\\NODE*N\\", Verdict::kReplaced},
    {"paths.logfile-path", "", "C:\\RA\\LOGS\\", "C:\\RA\\LOGS", Verdict::kConverted},
    {"paths.logfile-path", "", "C:\\RA\\TWT.LOG", "C:\\RA\\LOGS", Verdict::kReplaced},
    {"paths.netmails", "", "c:\\mail", "C:\\MAIL\\", Verdict::kConverted},
    {"paths.netmails", "C:\\MAIL", "", "C:\\MAIL", Verdict::kStands},
    {"paths.f2-cmd-line", "", "ramgr.exe /x", "RAMGR.EXE /X", Verdict::kConverted},
    // Switches: one of their words in any case; anything else is unusable.
    {"toggles.cap-lamp", "ON", "off", "OFF", Verdict::kConverted},
    {"toggles.name-type", "REALNAME", "HANDLE", "HANDLE", Verdict::kStands},
    {"toggles.post-netmails", "YES", "maybe", "YES", Verdict::kReplaced},
    {"paging.silent-bell", "N", "y", "Y", Verdict::kConverted},
    // Colours 1-15.
    {"toggles.chat-color-user", "9", "15", "15", Verdict::kStands},
    {"toggles.chat-color-user", "9", "0", "1", Verdict::kReplaced},
    // Addresses are completed; without zone and net/node they are unusable.
    {"toggles.address", "0:0/0.0", "2:240/100", "2:240/100.0", Verdict::kConverted},
    {"toggles.address", "0:0/0.0", "2:240/100.", "2:240/100.0", Verdict::kConverted},
    {"toggles.address", "0:0/0.0", "2:240/100.5", "2:240/100.5", Verdict::kStands},
    {"toggles.address", "2:240/100.5", "", "0:0/0.0", Verdict::kReplaced},
    // User-list slots: an emptied or unchanged name frees the slot.
    {"general.quiet-user-1", "EMPTY SLOT", "Lamer", "Lamer", Verdict::kStands},
    {"general.quiet-user-1", "Lamer", "LAMER", "EMPTY SLOT", Verdict::kConverted},
    {"general.black-user-10", "Lamer", "", "EMPTY SLOT", Verdict::kConverted},
    // Lines no menu edits are kept as they are.
    {"sound-setup.page-song-1-file", "TWT1.SND", "OTHER.SND", "OTHER.SND", Verdict::kStands},
};

INSTANTIATE_TEST_SUITE_P(Rules, SettingRuleTest, ::testing::ValuesIn(kRuleCases));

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
      EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.')
          << field.key;
    }
  }
  EXPECT_EQ(keys.size(), 100u);
  EXPECT_EQ(FieldOfKey("paging.page-duration")->index, 8);
  EXPECT_EQ(FieldOfKey("nonsense"), nullptr);
  EXPECT_EQ(FieldOfKey(""), nullptr);
}

}  // namespace
}  // namespace tw::test
