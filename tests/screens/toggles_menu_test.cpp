// Enter on the Toggles menu: switches that flip, colours that cycle, the
// netmail switch that dims or shows its two items, and the two typed netmail
// settings, checked in the table and where the SysOp sees them.
#include "screens/toggles_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "support/headless_run.h"
#include "support/key_scripts.h"
#include "support/setting_menu_fixture.h"
#include "ui/effects.h"
#include "ui/menu_view.h"

namespace tw::test {
namespace {

constexpr char kFill = '\xB0';
// Stands at column 55 beside the switches and at column 77 beside the two typed netmail items.
constexpr char kBorder = '\xB3';

// Reduces a recording to the pitches of its tones, in order. Other events and the lengths of the
// tones are dropped, so a comparison made with this says nothing about timing.
std::vector<int> Hertz(const std::vector<SoundEvent>& sounds) {
  std::vector<int> hertz;
  for (const SoundEvent& s : sounds) {
    if (s.kind == SoundEvent::Kind::kTone) hertz.push_back(s.hertz);
  }
  return hertz;
}

// Records PlayChirp on a separate machine at the first call and keeps the pitches in a static, so
// later calls reuse them and the returned reference stays valid.
const std::vector<int>& ChirpHertz() {
  static const std::vector<int> chirp = [] {
    HeadlessMachine machine;
    PlayChirp(machine);
    return Hertz(machine.sounds());
  }();
  return chirp;
}

// Looks for the chirp as one unbroken run of pitches, so other tones before or after it do not
// matter.
bool ChirpPlayed(const std::vector<SoundEvent>& sounds) {
  const std::vector<int> hertz = Hertz(sounds);
  return std::search(hertz.begin(), hertz.end(), ChirpHertz().begin(), ChirpHertz().end()) != hertz.end();
}

// The default settings; Open() shows the Toggles menu as the main loop leaves it.
class TogglesMenuTest : public SettingMenuTest {
 protected:
  TogglesMenuTest() : SettingMenuTest(Menu::kToggles) {}
  // Checks the given number of cells from the column on, with black as the background. The text in
  // where goes into the failure message to tell the cases apart.
  void ExpectColours(int row, int column, int length, int foreground, const std::string& where) {
    for (int i = 0; i < length; ++i) {
      EXPECT_EQ(screen().At(row, column + i).attribute, MakeAttribute(foreground, 0))
          << where << " row " << row << " column " << column + i;
    }
  }
};

// --- Switches -------------------------------------------------------------

struct SwitchCase {
  const char* name;
  int item;
  int entry;
  std::string stored;
  std::string flipped;
  friend std::ostream& operator<<(std::ostream& out, const SwitchCase& c) { return out << c.name; }
};

class SwitchTest : public TogglesMenuTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchTest, FlipsChirpsAndRedrawsTheWord) {
  const SwitchCase& c = GetParam();
  program.config.Set(c.entry, c.stored);
  Open();
  // Copied after the stored word went in, with just the switch's own entry changed. Comparing
  // whole tables then shows a switch that touched a second setting.
  ConfigTable expected = program.config;
  expected.Set(c.entry, c.flipped);

  Edit(c.item);

  EXPECT_EQ(program.config, expected);
  const int row = c.item + 3;
  // The whole value cell up to the border is redrawn, so no tail of a longer word stays.
  EXPECT_EQ(TextAt(screen(), row, 46, 10), Padded(c.flipped, 9) + kBorder);
  ExpectColours(row, 46, static_cast<int>(c.flipped.size()), 15, c.name);
  EXPECT_EQ(screen().At(row, 55).attribute, MakeAttribute(1, 0));
  EXPECT_TRUE(ChirpPlayed(machine.sounds()));
  EXPECT_EQ(machine.bells(), 0);
  // None of these switches may change how far the menu reaches; with netmails on, as in the
  // default settings, that is item 15.
  EXPECT_EQ(LastItemOf(program.config, Menu::kToggles), 15);
}

// A switch is on when the stored word equals its on-word, whatever the letter case: "on" turns to
// OFF and "realname" to HANDLE. The whole word has to match, so "ON " with a blank, "0N" with a
// zero, "1" and "Y" count as off and turn to ON or YES. "SOMETHING LONGER" is wider than the nine
// value cells, and REALNAME must leave nothing of it behind.
INSTANTIATE_TEST_SUITE_P(Words, SwitchTest,
                         ::testing::Values(SwitchCase{"NameTypeHandle", 1, 6, "HANDLE", "REALNAME"},
                                           SwitchCase{"NameTypeRealname", 1, 6, "REALNAME", "HANDLE"},
                                           SwitchCase{"NameTypeLowerCase", 1, 6, "realname", "HANDLE"},
                                           SwitchCase{"NameTypeEmpty", 1, 6, "", "REALNAME"},
                                           SwitchCase{"NameTypeTooLongForTheBox", 1, 6, "SOMETHING LONGER",
                                                      "REALNAME"},
                                           SwitchCase{"CapLampLowerCaseOn", 2, 52, "on", "OFF"},
                                           SwitchCase{"CapLampOff", 2, 52, "OFF", "ON"},
                                           SwitchCase{"CapLampDigit", 2, 52, "1", "ON"},
                                           SwitchCase{"EqualizerOn", 3, 54, "ON", "OFF"},
                                           SwitchCase{"EqualizerZeroForO", 3, 54, "0N", "ON"},
                                           SwitchCase{"EndFlashMixedCaseOff", 4, 80, "Off", "ON"},
                                           SwitchCase{"EndFlashOn", 4, 80, "ON", "OFF"},
                                           SwitchCase{"AutoCapOff", 5, 75, "OFF", "ON"},
                                           SwitchCase{"AutoCapOnWithTrailingBlank", 5, 75, "ON ", "ON"},
                                           SwitchCase{"RandomSoundYes", 10, 92, "YES", "NO"},
                                           SwitchCase{"RandomSoundLowerCaseNo", 10, 92, "no", "YES"},
                                           SwitchCase{"LeaveAMailLowerCaseYes", 11, 76, "yes", "NO"},
                                           SwitchCase{"LeaveAMailY", 11, 76, "Y", "YES"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Colours --------------------------------------------------------------

// Which colour setting each preview letter shows: 'U' the party's upper-case
// colour, '.' its normal colour.
constexpr const char* kSysOpWord = "SysOp-Window";
// Has one mark for each character of the word above. S, O and W at offsets 0, 3 and 6 take the
// upper-case colour, and the hyphen counts as normal.
constexpr const char* kSysOpLetters = "U..U..U.....";
constexpr const char* kUserWord = "User-Window";
constexpr const char* kUserLetters = "U....U.....";

struct PreviewColours {
  // The order counts, because the tests fill this with plain braces: {11, 7, 9, 11} gives the
  // SysOp's capitals colour 7.
  int sysop_normal, sysop_upper, user_normal, user_upper;
};

// Reads the two sample words at column 62 of rows 10 and 12 and picks the expected colour
// character by character from the patterns above.
void ExpectPreview(const Screen& screen, const PreviewColours& colours, const std::string& where) {
  EXPECT_EQ(TextAt(screen, 10, 62, 12), kSysOpWord) << where;
  EXPECT_EQ(TextAt(screen, 12, 62, 11), kUserWord) << where;
  for (int i = 0; i < 12; ++i) {
    const int colour = kSysOpLetters[i] == 'U' ? colours.sysop_upper : colours.sysop_normal;
    EXPECT_EQ(screen.At(10, 62 + i).attribute, MakeAttribute(colour, 0)) << where << " SysOp +" << i;
  }
  for (int i = 0; i < 11; ++i) {
    const int colour = kUserLetters[i] == 'U' ? colours.user_upper : colours.user_normal;
    EXPECT_EQ(screen.At(12, 62 + i).attribute, MakeAttribute(colour, 0)) << where << " User +" << i;
  }
}

// The defaults: SysOp 11 and 9, User 9 and 11.
constexpr PreviewColours kDefaultPreview{11, 9, 9, 11};

struct ColourCase {
  const char* name;
  int item;
  std::string stored;
  int next;
  friend std::ostream& operator<<(std::ostream& out, const ColourCase& c) { return out << c.name; }
};

class ColourTest : public TogglesMenuTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourTest, StepsToTheNextColourAndRedrawsSquareAndPreview) {
  const ColourCase& c = GetParam();
  // Starts from the defaults and changes one of the four colours below, so the preview check also
  // shows that the other three stayed.
  PreviewColours preview = kDefaultPreview;
  int entry = 0;
  // The entries do not follow the items: 6 goes with entry 10, 7 with 9, 8 with 51 and 9 with 50.
  // Another item would leave entry at 0, so the cases must keep to items 6 to 9.
  switch (c.item) {
    case 6:
      entry = 10;
      preview.user_normal = c.next;
      break;
    case 7:
      entry = 9;
      preview.sysop_normal = c.next;
      break;
    case 8:
      entry = 51;
      preview.user_upper = c.next;
      break;
    case 9:
      entry = 50;
      preview.sysop_upper = c.next;
      break;
  }
  program.config.Set(entry, c.stored);
  Open();
  ConfigTable expected = program.config;
  // The new colour is stored as a plain number: "07" becomes "8", not "08".
  expected.Set(entry, std::to_string(c.next));

  Edit(c.item);

  EXPECT_EQ(program.config, expected);
  const int row = c.item + 3;
  EXPECT_EQ(TextAt(screen(), row, 46, 2), "\xFE ");
  EXPECT_EQ(screen().At(row, 46).attribute, MakeAttribute(c.next, 0));
  ExpectPreview(screen(), preview, c.name);
  EXPECT_TRUE(ChirpPlayed(machine.sounds()));
  EXPECT_EQ(machine.bells(), 0);
}

// Colours run from 1 to 15 and then start at 1 again, so a step never gives black. A leading
// number counts even with a blank or a zero before it or letters behind it: " 5" gives 6, and "07"
// and "7abc" both give 8. An empty value, a word, 0, -3 and 16 give 1. So does 7.5, which is not
// cut down to 7; that would have given 8.
INSTANTIATE_TEST_SUITE_P(
    Cycle, ColourTest,
    ::testing::Values(
        ColourCase{"UserChat15WrapsTo1", 6, "15", 1}, ColourCase{"UserChat7To8", 6, "7", 8},
        ColourCase{"UserChat14To15", 6, "14", 15}, ColourCase{"UserChatEmptyTo1", 6, "", 1},
        ColourCase{"UserChatWordTo1", 6, "blue", 1}, ColourCase{"UserChatBlackTo1", 6, "0", 1},
        ColourCase{"SysOpChat11To12", 7, "11", 12}, ColourCase{"UserUpper11To12", 8, "11", 12},
        ColourCase{"SysOpUpper9To10", 9, "9", 10},
        // What only a hand-edited file holds.
        ColourCase{"Above15StartsAgain", 6, "16", 1}, ColourCase{"NegativeStartsAgain", 7, "-3", 1},
        ColourCase{"FractionStartsAgain", 8, "7.5", 1}, ColourCase{"LeadingZeroIsDropped", 9, "07", 8},
        ColourCase{"LeadingBlankIsDropped", 9, " 5", 6}, ColourCase{"TextAfterTheNumber", 6, "7abc", 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TogglesMenuTest, FifteenPressesVisitEveryColourOnceAndReturnToTheStart) {
  Open();
  for (int start = 1; start <= 15; ++start) {
    // Set without opening the menu again, so the action has to take the colour from the table at
    // the time of the press.
    program.config.Set(9, std::to_string(start));
    std::set<std::string> seen;
    for (int press = 0; press < 15; ++press) {
      Edit(7);
      seen.insert(program.config[9]);
    }
    EXPECT_EQ(program.config[9], std::to_string(start));
    // Fifteen presses that give fifteen different values leave no room for a repeat, and the next
    // line rules out 0.
    EXPECT_EQ(seen.size(), 15u) << start;
    EXPECT_EQ(seen.count("0"), 0u) << start;
    EXPECT_EQ(screen().At(10, 46).attribute, MakeAttribute(start, 0)) << start;
  }
}

TEST_F(TogglesMenuTest, AHandEditedColourShowsGreyUntilItIsStepped) {
  program.config.Set(50, "16");
  Open();
  // The square cannot show 16 as a colour, so a question mark takes its place, and the preview
  // draws the SysOp's capitals in 7 for as long as that value is stored.
  EXPECT_EQ(screen().At(12, 46).character, '?');
  ExpectPreview(screen(), {11, 7, 9, 11}, "before");

  // One press takes 16 to 1 and has to put the table, the square and the preview right together.
  Edit(9);

  EXPECT_EQ(program.config[50], "1");
  EXPECT_EQ(screen().At(12, 46).character, 0xFE);
  EXPECT_EQ(screen().At(12, 46).attribute, MakeAttribute(1, 0));
  ExpectPreview(screen(), {11, 1, 9, 11}, "after");
}

// --- Post NetMails --------------------------------------------------------

struct NetMailCase {
  const char* name;
  std::string stored;
  std::string flipped;
  // The last item the highlight can reach afterwards: 12 with netmails off, 15 with them on.
  int item_count;
  int label_colour, value_colour;  // of items 14 and 15 afterwards
  friend std::ostream& operator<<(std::ostream& out, const NetMailCase& c) { return out << c.name; }
};

class PostNetMailsTest : public TogglesMenuTest, public ::testing::WithParamInterface<NetMailCase> {};

// The switch on row 15 also affects rows 17 and 18, which belong to other items. The test
// therefore checks the word, the reach of the menu, and the labels and values of both dependent
// items.
TEST_P(PostNetMailsTest, SetsTheItemCountAndDimsOrShowsTheReceiverItems) {
  const NetMailCase& c = GetParam();
  program.config.Set(88, c.stored);
  program.config.Set(90, "tom Miller");  // shown as stored, never upper-cased
  Open();

  Edit(12);

  EXPECT_EQ(program.config[88], c.flipped);
  EXPECT_EQ(LastItemOf(program.config, Menu::kToggles), c.item_count);
  EXPECT_EQ(TextAt(screen(), 15, 46, 10), Padded(c.flipped, 9) + kBorder);
  ExpectColours(15, 46, static_cast<int>(c.flipped.size()), 15, c.name);
  EXPECT_TRUE(ChirpPlayed(machine.sounds()));
  struct Shown {
    int item;
    std::string value;
  };
  // The name was set above, and 0:0/0.0 is the address in the default settings. Both texts must
  // stay readable when dimmed, since the switch recolours them and clears nothing.
  for (const Shown& s : {Shown{14, "tom Miller"}, Shown{15, "0:0/0.0"}}) {
    const int row = s.item + 3;
    // The label takes the 23 columns 22 to 44. Column 45 stays blank, and the value starts at 46.
    EXPECT_EQ(TextAt(screen(), row, 22, 23), MenuLabel(Menu::kToggles, s.item));
    ExpectColours(row, 22, 23, c.label_colour, c.name);
    EXPECT_EQ(TextAt(screen(), row, 45, 1 + static_cast<int>(s.value.size())), " " + s.value);
    ExpectColours(row, 46, static_cast<int>(s.value.size()), c.value_colour, c.name);
  }
}

// A stored YES in capitals or small letters turns netmails off. "JA" is not the on-word, so it
// counts as off and turns to YES, which brings the two items back.
INSTANTIATE_TEST_SUITE_P(Switch, PostNetMailsTest,
                         ::testing::Values(NetMailCase{"YesTurnsOff", "YES", "NO", 12, 8, 8},
                                           NetMailCase{"LowerCaseYesTurnsOff", "yes", "NO", 12, 8, 8},
                                           NetMailCase{"NoTurnsOn", "NO", "YES", 15, 11, 15},
                                           NetMailCase{"MisspeltTurnsOn", "JA", "YES", 15, 11, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NetMailJourney {
  const char* name;
  std::string post_netmails;  // in the file at start-up
  std::vector<std::string> keys;
  std::string stored;
  int item;  // highlighted at the end
  bool receivers_dimmed;
  friend std::ostream& operator<<(std::ostream& out, const NetMailJourney& j) { return out << j.name; }
};

// Has no menu fixture behind it, because each case starts the whole program on a config file of
// its own.
class NetMailJourneyTest : public ::testing::TestWithParam<NetMailJourney> {};

// Through the main loop: the switch decides where the highlight can go next.
TEST_P(NetMailJourneyTest, TheMenuWrapsAsTheSwitchSays) {
  const NetMailJourney& j = GetParam();
  ConfigDir dir;
  std::vector<std::string> lines = DefaultLines();
  lines[87] = j.post_netmails;
  dir.WriteConfig(JoinLines(lines));
  HeadlessMachine machine(dir.executable());
  for (const std::string& k : j.keys) machine.Type(k);
  Program program(machine.machine());
  ASSERT_FALSE(RunHeadless(program).end);

  EXPECT_EQ(program.config[88], j.stored);
  EXPECT_EQ(program.menu_bar.item(), j.item);
  const Screen& screen = machine.screen();
  EXPECT_EQ(screen.At(j.item + 3, 22).attribute, MakeAttribute(15, 1));
  EXPECT_EQ(TextAt(screen, 23, 1, 54), HelpLine(Menu::kToggles, j.item));
  const int label = j.receivers_dimmed ? 8 : 11, value = j.receivers_dimmed ? 8 : 15;
  for (int row : {17, 18}) {
    // The highlighted row has its label in the highlight's colours, so the dimmed or normal label
    // colour cannot be expected there. The value at column 46 lies outside the highlight and is
    // checked on both rows.
    if (row != j.item + 3) {
      EXPECT_EQ(screen.At(row, 24).attribute, MakeAttribute(label, 0)) << row;
    }
    EXPECT_EQ(screen.At(row, 46).attribute, MakeAttribute(value, 0)) << row;
  }
}

// Right twice goes from General to Toggles, and eleven Downs go from item 1 to item 12, the
// netmail switch.
std::vector<std::string> ToItem12() {
  std::vector<std::string> keys = {key::kRight, key::kRight};
  keys.insert(keys.end(), 11, key::kDown);
  return keys;
}

// With netmails off, item 12 is the last one: Down wraps to 1, and Up from 1 goes to 12. With them
// on, Down from 12 skips the junction row 13 and lands on 14. The last case starts with them off,
// so a single Up from item 1 reaches the switch; after Enter, two Downs lead to 14 and 15.
INSTANTIATE_TEST_SUITE_P(
    Keys, NetMailJourneyTest,
    ::testing::Values(
        NetMailJourney{"OffThenDownWrapsTo1", "YES", Then(ToItem12(), {key::kEnter, key::kDown}), "NO", 1,
                       true},
        NetMailJourney{"OffThenUpFrom1GoesTo12", "YES", Then(ToItem12(), {key::kEnter, key::kDown, key::kUp}),
                       "NO", 12, true},
        NetMailJourney{"OffAndOnAgainReaches14", "YES",
                       Then(ToItem12(), {key::kEnter, key::kEnter, key::kDown}), "YES", 14, false},
        NetMailJourney{"OnFromAFileWithoutNetMails",
                       "NO",
                       {key::kRight, key::kRight, key::kUp, key::kEnter, key::kDown, key::kDown},
                       "YES",
                       15,
                       false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Name of Receiver and Address -----------------------------------------

struct TypedCase {
  const char* name;
  int item;  // 14 receiver, 15 address
  std::string stored;
  bool esc;           // Esc after typing something, else the field is retyped
  std::string typed;  // what replaces the stored text before Enter
  // For an address this can differ from what was typed, since the rule may complete it or replace
  // it.
  std::string result;
  friend std::ostream& operator<<(std::ostream& out, const TypedCase& c) { return out << c.name; }
};

class TypedItemTest : public TogglesMenuTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedItemTest, StoresTheRuleResultAndRedrawsTheValue) {
  const TypedCase& c = GetParam();
  // The two entries run against the order of the items: item 14 is entry 90 and item 15 is entry
  // 89.
  const int entry = c.item == 14 ? 90 : 89;
  const int row = c.item + 3;
  const int other_row = c.item == 14 ? 18 : 17;
  program.config.Set(entry, c.stored);
  Open();
  const std::string other_row_before = TextAt(screen(), other_row, 1, 80);
  ConfigTable expected = program.config;
  expected.Set(entry, c.result);
  // The keys must be queued before Edit is called, because the field reads them while it is open.
  // After Esc the "x9" has to be gone, but an old address is still checked: 1:234/56 comes out as
  // 1:234/56.0.
  if (c.esc) {
    machine.TypeText("x9").Type(key::kEsc);
  } else {
    // One backspace for each stored character empties the field, also for the 31-character name
    // that is wider than its 28 cells.
    for (std::size_t i = 0; i < c.stored.size(); ++i) machine.Type(key::kBackspace);
    machine.TypeText(c.typed).Type(key::kEnter);
  }

  Edit(c.item);

  EXPECT_EQ(program.config, expected);
  // The field is gone; the value stands from column 46 up to the border, whole or cut.
  EXPECT_EQ(TextAt(screen(), row, 45, 33), " " + Padded(c.result, 31) + kBorder);
  ExpectColours(row, 46, std::min(static_cast<int>(c.result.size()), 31), 15, c.name);
  EXPECT_EQ(TextAt(screen(), other_row, 1, 80), other_row_before);
  // The chirp belongs to the switches and colours, so a typed value makes no sound. The bell stays
  // silent too, even when an address is replaced, unlike the numbers on the Sound-Setup menu.
  EXPECT_FALSE(ChirpPlayed(machine.sounds()));
  EXPECT_EQ(machine.bells(), 0);
}

// An address needs both a colon and a slash, or 0:0/0.0 takes its place: 234/56 lacks the colon
// and 1:234 the slash. If both are there, a missing point is added as .0 and a final dot gets its
// 0; what the parts contain is not looked at, so "Fido:net/Node" passes. An emptied address is
// replaced, while an emptied receiver keeps the old name. Typing past 22 or 28 characters is not
// taken.
INSTANTIATE_TEST_SUITE_P(
    Rules, TypedItemTest,
    ::testing::Values(
        TypedCase{"AddressWithoutPointGetsPoint0", 15, "0:0/0.0", false, "1:234/56", "1:234/56.0"},
        TypedCase{"AddressEndingInDotGets0", 15, "0:0/0.0", false, "1:234/56.", "1:234/56.0"},
        TypedCase{"AddressCompleteStaysAsTyped", 15, "0:0/0.0", false, "1:234/56.7", "1:234/56.7"},
        TypedCase{"AddressWithoutZoneIsReplaced", 15, "2:345/6.7", false, "234/56", "0:0/0.0"},
        TypedCase{"AddressWithoutNetIsReplaced", 15, "2:345/6.7", false, "1:234", "0:0/0.0"},
        TypedCase{"AddressEndingInDotWithoutZone", 15, "2:345/6.7", false, "234/56.", "0:0/0.0"},
        TypedCase{"AddressEmptiedIsReplaced", 15, "2:345/6.7", false, "", "0:0/0.0"},
        TypedCase{"AddressPartsAreNotChecked", 15, "0:0/0.0", false, "Fido:net/Node", "Fido:net/Node.0"},
        TypedCase{"AddressTakes22Characters", 15, "0:0/0.0", false, "12:3456/7890.123456789012",
                  "12:3456/7890.123456789"},
        TypedCase{"AddressEscCompletesTheOld", 15, "1:234/56", true, "", "1:234/56.0"},
        TypedCase{"AddressEscCompletesATrailingDot", 15, "1:234/56.", true, "", "1:234/56.0"},
        TypedCase{"AddressEscKeepsACompleteOne", 15, "1:234/56.7", true, "", "1:234/56.7"},
        TypedCase{"AddressEscReplacesOneWithoutZone", 15, "234/56.7", true, "", "0:0/0.0"},
        TypedCase{"AddressEscReplacesOneWithoutNet", 15, "1:234.5", true, "", "0:0/0.0"},
        TypedCase{"AddressEscReplacesAnEmptyOne", 15, "", true, "", "0:0/0.0"},
        TypedCase{"ReceiverKeepsTheCaseAsTyped", 14, "Tom Miller", false, "sysop SAM", "sysop SAM"},
        TypedCase{"ReceiverEscKeepsTheOldName", 14, "Tom Miller", true, "", "Tom Miller"},
        TypedCase{"ReceiverCannotBeEmptied", 14, "Tom Miller", false, "", "Tom Miller"},
        TypedCase{"ReceiverTakes28Characters", 14, "Tom Miller", false, "Abcdefghij Klmnopqrst Uvwxyz 123",
                  "Abcdefghij Klmnopqrst Uvwxyz"},
        TypedCase{"ReceiverShortAfterALongOne", 14, std::string(31, 'n'), false, "Bob", "Bob"},
        // A line feed is no code the file can carry in a value; a bell is, drawn as its glyph.
        TypedCase{"ReceiverControlCodeStaysOnItsRow", 14, "Tom Miller", false, "a\nb\x07c", "ab\x07c"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TogglesMenuTest, TheFieldIsABracketOfFillersAfterTheLabel) {
  struct Field {
    int item;
    int width;
  };
  // Both values are shorter than their fields, so there are fillers to see. The address is already
  // complete, so Enter leaves it as it is.
  program.config.Set(90, "Tom");
  program.config.Set(89, "1:2/3.4");
  for (const Field& f : {Field{14, 28}, Field{15, 22}}) {
    Open();
    // This count is also the index of the first frame that Edit adds, and that frame must show the
    // open field.
    const std::size_t frames_before = machine.frames().size();
    machine.Type(key::kEnter);
    Edit(f.item);
    ASSERT_GT(machine.frames().size(), frames_before);
    Screen editing;
    editing.page() = machine.frames()[frames_before].page;
    const int row = f.item + 3;
    // Read after the edit, which changed neither value. The lengths are 3 and 7, so 25 fillers are
    // expected in the receiver's field and 15 in the address field.
    const int text = static_cast<int>(program.config[f.item == 14 ? 90 : 89].size());
    EXPECT_EQ(TextAt(editing, row, 45, 1), "[");
    EXPECT_EQ(TextAt(editing, row, 46 + text, f.width - text),
              std::string(static_cast<std::size_t>(f.width - text), kFill));
    EXPECT_EQ(TextAt(editing, row, 46 + f.width, 1), "]");
    EXPECT_EQ(editing.At(row, 45).attribute, MakeAttribute(8, 0));
    EXPECT_EQ(editing.At(row, 46 + f.width).attribute, MakeAttribute(8, 0));
    EXPECT_EQ(editing.At(row, 46).attribute, MakeAttribute(12, 0));  // the editor's text
  }
}

TEST_F(TogglesMenuTest, HandEditedLongValuesStayWholeButNeverCrossTheBorder) {
  // Both values are 40 characters long, nine more than the 31 cells before the border, and the
  // address is complete, so its rule has nothing to add.
  const std::string long_name(40, 'n');
  const std::string long_address = "1:234/56.7" + std::string(30, '8');
  program.config.Set(90, long_name);
  program.config.Set(89, long_address);
  Open();
  // One Esc for each of the two fields. The switch on item 12 asks for no key.
  machine.Type(key::kEsc).Type(key::kEsc);
  Edit(14);
  Edit(15);
  Edit(12);  // and dimmed by the netmail switch
  EXPECT_EQ(program.config[90], long_name);
  EXPECT_EQ(program.config[89], long_address);
  for (int row : {17, 18}) {
    const std::string shown = row == 17 ? long_name : long_address;
    // Reads up to column 79, two cells past the border. An uncut value would run on to column 85
    // and show up here.
    EXPECT_EQ(TextAt(screen(), row, 45, 35), " " + shown.substr(0, 31) + kBorder + "  ") << row;
    ExpectColours(row, 46, 31, 8, "dimmed");
    EXPECT_EQ(screen().At(row, 77).attribute, MakeAttribute(1, 0)) << row;
    EXPECT_EQ(screen().At(row, 79).attribute, MakeAttribute(1, 0)) << row;
  }
}

TEST_F(TogglesMenuTest, TheJunctionRowAndUnknownItemsDoNothing) {
  Open();
  const Page before = screen().page();
  const ConfigTable config = program.config;
  // Items 0 and 16 lie just outside the menu, and 13 is the junction row between the switches and
  // the typed items. No key is queued, so none of them may open a field.
  for (int item : {0, 13, 16}) Edit(item);
  EXPECT_EQ(screen().page(), before);
  EXPECT_EQ(program.config, config);
  // A chirp would tell the SysOp that something had changed, so silence is part of doing nothing.
  EXPECT_TRUE(machine.sounds().empty());
}

}  // namespace
}  // namespace tw::test
