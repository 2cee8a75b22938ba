// The quiet-user list and the black list: the box, the highlight, the rules
// that fill and free a slot, and the way back to the General menu.
#include "screens/user_lists.h"

#include <gtest/gtest.h>

#include "screens/leaving.h"
#include "support/general_menu_fixture.h"
#include "support/headless_run.h"

namespace tw::test {
namespace {

// Bright white (15) on blue (1): 1 * 16 + 15 = 0x1F, the same pair that the label test gives to
// ColoursAre as 15 and 1.
constexpr int kHighlight = 0x1F;  // white on blue

// One of the two lists as a test parameter. Each test below that uses the fixture runs once per
// list, with the other list's slots watched for changes.
struct UserList {
  const char* name;
  Outcome (*editor)(ScreenIo&, ConfigTable&);
  int item;         // on the General menu
  int first_entry;  // slot 1
  int other_first;  // slot 1 of the other list
  // Compared byte for byte with the labels on the screen, so it must be spelled as the screen
  // spells it, whatever the name field says.
  std::string label_word;
  // Lets GoogleTest print the list's name in a failure message instead of the raw bytes of the
  // struct.
  friend std::ostream& operator<<(std::ostream& out, const UserList& l) { return out << l.name; }
};

// Ten slots per list: the quiet list takes entries 20 to 29 and the black list 40 to 49. Each list
// names the other's first entry as other_first.
const UserList kQuiet{"Quiet", QuietUserEditor, 2, 20, 40, "Quite"};
const UserList kBlack{"Black", BlackListEditor, 3, 40, 20, "Black"};

class UserListTest : public GeneralMenuTest, public ::testing::WithParamInterface<UserList> {
 protected:
  UserListTest() : GeneralMenuTest(GetParam().item) {}

  // Slots count from 1, so slot 10 of the quiet list is entry 20 + 10 - 1 = 29.
  const std::string& Slot(int n) { return program.config[GetParam().first_entry + n - 1]; }
  const std::string& OtherSlot(int n) { return program.config[GetParam().other_first + n - 1]; }
  void SetSlot(int n, std::string name) {
    program.config.Set(GetParam().first_entry + n - 1, std::move(name));
  }
  void SetOtherSlot(int n, std::string name) {
    program.config.Set(GetParam().other_first + n - 1, std::move(name));
  }

  // Opens the editor, types the keys, and runs until the script ends.
  void Edit(const std::vector<std::string>& keys) {
    OpenMenuOnItem();
    TypeEach(keys);
    // False means that the keys ran out with the editor still open, so the screen can be examined
    // in mid-edit. A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_FALSE(Run(GetParam().editor));
  }

  // The slot whose label is highlighted; 0 when none is, -1 when several are.
  int HighlightedSlot() {
    int found = 0;
    for (int slot = 1; slot <= 10; ++slot) {
      // Slot n stands on row 9 + n, between the borders on rows 9 and 20. Column 27 is the first
      // cell of its label, and the highlight covers the whole label, so one cell is enough.
      if (screen().At(9 + slot, 27).attribute != kHighlight) continue;
      // The first hit stores its slot. Any further hit makes it -1, which counts as true and so
      // stays -1.
      found = found ? -1 : slot;
    }
    return found;
  }
};

TEST_P(UserListTest, ShowsTheListsOwnSlotsAndLabelsInABox) {
  for (int n = 1; n <= 10; ++n) {
    SetSlot(n, "User " + std::to_string(n));
    // The other list gets a different text, so an editor that read the wrong entries would show
    // it.
    SetOtherSlot(n, "Other list");
  }
  SetSlot(7, "EMPTY SLOT");
  Edit({});
  const Screen& s = screen();

  // A corner, 48 double lines and a corner make 50 cells, columns 26 to 75. The checks below also
  // cover the blank strip beside and under the box: columns 76 and 77, and row 21 from column 28
  // to 77.
  EXPECT_EQ(TextAt(s, 9, 26, 50), "\xD5" + std::string(48, '\xCD') + "\xB8");
  EXPECT_EQ(TextAt(s, 20, 26, 52), "\xD4" + std::string(48, '\xCD') + "\xBE  ");
  EXPECT_EQ(TextAt(s, 21, 28, 50), std::string(50, ' '));
  EXPECT_TRUE(ColoursAre(s, 9, 26, 50, 1, 0));
  EXPECT_TRUE(ColoursAre(s, 20, 26, 52, 1, 0));
  EXPECT_TRUE(ColoursAre(s, 21, 28, 50, 1, 0));
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE("slot " + std::to_string(n));
    const int row = 9 + n;
    const std::string number = std::to_string(n);
    // The label is 18 cells wide for each slot: 2 + 5 + 7 + 1 + 3 with one digit, 2 + 5 + 7 + 2 +
    // 2 for slot 10, which gives up the blank before its colon.
    const std::string label = "  " + GetParam().label_word + " User #" + number + (n < 10 ? " : " : ": ");
    EXPECT_EQ(TextAt(s, row, 26, 1), "\xB3");
    EXPECT_EQ(TextAt(s, row, 75, 3), "\xB3  ");
    EXPECT_EQ(TextAt(s, row, 27, 18), label);
    EXPECT_TRUE(ColoursAre(s, row, 27, 18, n == 1 ? 15 : 11, n == 1 ? 1 : 0));
    const std::string name = n == 7 ? "EMPTY SLOT" : "User " + number;
    // One leading blank and 29 cells for the value fill columns 45 to 74, up to the border in
    // column 75. "User 10" has 7 characters and leaves 22 blanks.
    const int blanks = 29 - static_cast<int>(name.size());
    EXPECT_EQ(TextAt(s, row, 45, 30), " " + name + std::string(static_cast<std::size_t>(blanks), ' '));
    EXPECT_TRUE(ColoursAre(s, row, 45, 1 + static_cast<int>(name.size()), 15, 0));
  }
}

struct MoveCase {
  const char* name;
  std::vector<std::string> keys;
  // The slot that must hold the highlight once the keys are used up.
  int slot;
};

TEST_P(UserListTest, TheHighlightFollowsUpAndDownAndWrapsAround) {
  // Each case starts on slot 1. Up twice then Down goes 1, 10, 9, 10. In the last case six keys
  // are ignored and only the final Down moves, from 1 to 2.
  const std::vector<MoveCase> cases = {
      {"opens on slot 1", {}, 1},
      {"Up on slot 1 goes to slot 10", {key::kUp}, 10},
      {"Down on slot 10 goes to slot 1", Keys({Times(9, key::kDown), {key::kDown}}), 1},
      {"Down nine times", Times(9, key::kDown), 10},
      {"Up twice then Down", {key::kUp, key::kUp, key::kDown}, 10},
      {"other keys do nothing",
       {key::kLeft, key::kRight, key::kHome, key::kPageDown, "x", key::kTab, key::kDown},
       2},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so the settings are put back before each.
    LoadDefaults(program);
    Edit(c.keys);
    EXPECT_EQ(HighlightedSlot(), c.slot);
    // The slot that lost the highlight is drawn as a plain label again.
    for (int slot = 1; slot <= 10; ++slot) {
      if (slot == c.slot) continue;
      EXPECT_TRUE(ColoursAre(screen(), 9 + slot, 27, 18, 11, 0)) << slot;
    }
  }
}

struct SlotEdit {
  const char* name;
  std::string before;
  std::vector<std::string> keys;  // in the line editor, after Enter on the slot
  std::string after;
};

const std::string kName = "Joe Caller";
// Exactly as long as the field: 10 + 1 + 10 + 1 + 6 = 28 characters.
const std::string k28 = "Abcdefghij Klmnopqrst Uvwxyz";

TEST_P(UserListTest, AnEditKeepsANewNameAsTypedAndFreesTheSlotOtherwise) {
  // A result is kept only when it is not empty and differs from the slot's old value by more than
  // letter case; otherwise the slot reads "EMPTY SLOT". Ten backspaces clear "Joe Caller", and six
  // leave "Joe " for "Bloggs". On a free slot they have nothing to delete, as its field opens
  // empty.
  const std::vector<SlotEdit> cases = {
      {"Esc frees the slot", kName, {"x", key::kEsc}, "EMPTY SLOT"},
      {"Enter on the unchanged name frees the slot", kName, {key::kEnter}, "EMPTY SLOT"},
      {"the same name in other letter case frees the slot", kName,
       Keys({Times(10, key::kBackspace), Chars("jOE cALLER"), {key::kEnter}}), "EMPTY SLOT"},
      {"an emptied field frees the slot", kName, Keys({Times(10, key::kBackspace), {key::kEnter}}),
       "EMPTY SLOT"},
      {"a free slot takes a name as typed", "EMPTY SLOT",
       Keys({Times(10, key::kBackspace), Chars("jOe cAller"), {key::kEnter}}), "jOe cAller"},
      {"a changed name is kept", kName, Keys({Times(6, key::kBackspace), Chars("Bloggs"), {key::kEnter}}),
       "Joe Bloggs"},
      {"28 characters fit, the 29th is not taken", "EMPTY SLOT",
       Keys({Times(10, key::kBackspace), Chars(k28 + "!"), {key::kEnter}}), k28},
      {"Esc on a free slot leaves it free", "EMPTY SLOT", {key::kEsc}, "EMPTY SLOT"},
      {"a free slot opens empty: what is typed is the name", "EMPTY SLOT",
       Keys({Chars("Lamer"), {key::kEnter}}), "Lamer"},
      {"Enter on a free slot leaves it free", "EMPTY SLOT", {key::kEnter}, "EMPTY SLOT"},
      {"EMPTY SLOT typed into a free slot leaves it free", "EMPTY SLOT",
       Keys({Chars("empty slot"), {key::kEnter}}), "EMPTY SLOT"},
  };
  for (const SlotEdit& c : cases) {
    SCOPED_TRACE(c.name);
    LoadDefaults(program);
    SetSlot(3, c.before);
    // Two Downs from slot 1 reach slot 3, and Enter opens its field.
    Edit(Keys({{key::kDown, key::kDown, key::kEnter}, c.keys}));
    EXPECT_EQ(Slot(3), c.after);
    // The defaults leave these slots free, so any other text here would come from an edit that hit
    // the wrong entry.
    for (int n : {1, 2, 4, 10}) EXPECT_EQ(Slot(n), "EMPTY SLOT") << n;
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(OtherSlot(n), "EMPTY SLOT") << n;

    // The box is drawn again around the same slot: no field left, the value in white.
    const std::string shown = c.after + std::string(29 - c.after.size(), ' ');
    EXPECT_EQ(TextAt(screen(), 12, 45, 31), " " + shown + "\xB3");
    EXPECT_TRUE(ColoursAre(screen(), 12, 46, static_cast<int>(c.after.size()), 15, 0));
    EXPECT_EQ(HighlightedSlot(), 3);
  }
}

// The field of a free slot shows only its fillers, the cursor on the first;
// a taken slot's field holds the name, the cursor after it.
TEST_P(UserListTest, AFreeSlotOpensItsFieldEmpty) {
  // Slot 1 is free by default and slot 2 is given a name, so one loop covers both ways a field can
  // open.
  for (const auto& [slot, text] : {std::pair(1, std::string()), std::pair(2, kName)}) {
    SCOPED_TRACE(slot);
    LoadDefaults(program);
    SetSlot(2, kName);
    Edit(Keys({Times(slot - 1, key::kDown), {key::kEnter}}));
    const int row = 9 + slot;
    // Name and fillers together are 28 cells, and the brackets make 30, columns 45 to 74. For "Joe
    // Caller" that is 10 letters and 18 fillers, with the cursor in column 56.
    const std::string fillers(28 - text.size(), '\xB0');
    EXPECT_EQ(TextAt(screen(), row, 45, 30), "[" + text + fillers + "]");
    EXPECT_TRUE(ColoursAre(screen(), row, 46, static_cast<int>(text.size()), 12, 0));
    EXPECT_TRUE(ColoursAre(screen(), row, 46 + static_cast<int>(text.size()),
                           static_cast<int>(fillers.size()), 8, 0));
    EXPECT_EQ(screen().cursor_row(), row);
    EXPECT_EQ(screen().cursor_column(), 46 + static_cast<int>(text.size()));
    EXPECT_TRUE(screen().cursor_visible());
  }
}

TEST_P(UserListTest, TheSameNameMayStandInSeveralSlotsAndInBothLists) {
  SetOtherSlot(5, "Twin");
  SetSlot(1, "Twin");
  // The typed name is compared only with the old value of slot 2, so "Twin" in slot 1 or in the
  // other list does not free it.
  Edit(Keys({{key::kDown, key::kEnter}, Times(10, key::kBackspace), Chars("Twin"), {key::kEnter}}));
  EXPECT_EQ(Slot(1), "Twin");
  EXPECT_EQ(Slot(2), "Twin");
  EXPECT_EQ(OtherSlot(5), "Twin");
}

TEST_P(UserListTest, EscLeavesTheSlotsAndReopensTheGeneralMenuOnItem1) {
  SetSlot(4, "Kept");
  const ConfigTable before = program.config;
  OpenMenuOnItem();
  TypeEach({key::kDown, key::kDown, key::kEsc});
  // True here: Esc ends the editor by itself, whereas Edit expects the keys to run out first.
  ASSERT_TRUE(Run(GetParam().editor));
  EXPECT_EQ(program.config, before);
  // The menu was opened on item 2 or 3, so item 1 shows that the position is reset rather than
  // restored.
  EXPECT_EQ(program.menu_bar.item(), 1);
  EXPECT_EQ(program.menu_bar.drawn_item(), 1);
  EXPECT_EQ(screen().page(), GeneralMenuPage(1));
}

TEST_P(UserListTest, ALongHandEditedNameStaysInsideTheBoxAndIsKept) {
  const std::string long_name = std::string(30, 'n') + std::string(10, 'N');  // 40 characters
  SetSlot(4, long_name);
  Edit({});
  // Of the 40 characters the box shows 29, columns 46 to 74. The border in column 75 and the two
  // blanks after it must survive.
  EXPECT_EQ(TextAt(screen(), 13, 46, 32), std::string(29, 'n') + "\xB3  ");
  EXPECT_TRUE(ColoursAre(screen(), 13, 75, 3, 1, 0));
  EXPECT_EQ(Slot(4), long_name);

  // Opened in the editor it is shown in full; once edited, the box and the
  // backdrop beside it come back.
  LoadDefaults(program);
  SetSlot(4, long_name);
  // Three Downs reach slot 4, and 15 backspaces cut 40 characters to 25. The limit of 28 stops
  // typing, but does not shorten a name that is already longer.
  Edit(Keys({Times(3, key::kDown), {key::kEnter}, Times(15, key::kBackspace), {key::kEnter}}));
  EXPECT_EQ(Slot(4), long_name.substr(0, 25));
  EXPECT_EQ(TextAt(screen(), 13, 46, 32), long_name.substr(0, 25) + "    \xB3  ");
  const Page backdrop = GeneralMenuPage(1);
  Screen plain;
  plain.page() = backdrop;
  // Forty characters from column 46 run past the box and its blank strip, so the menu page behind
  // columns 78 to 80 has to be drawn again.
  for (int column = 78; column <= 80; ++column) EXPECT_EQ(screen().At(13, column), plain.At(13, column));
}

// The generator names each run after its list. GoogleTest needs these names to be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(BothLists, UserListTest, ::testing::Values(kQuiet, kBlack),
                         [](const auto& info) { return std::string(info.param.name); });

// From start-up through both lists to the saved file.
TEST(UserListJourney, NamesReachTheFileAsTypedInTheirOwnLists) {
  ConfigDir dir;
  dir.WriteConfig(JoinLines(DefaultLines()));
  HeadlessMachine machine(dir.executable());
  // Each Esc returns to item 1, and the Downs are counted from there: two to the black list, four
  // to Save & Exit. The two names differ only in letter case, and both must be saved as typed.
  const std::vector<std::string> keys = Keys({
      // Quiet list: Up wraps to slot 10.
      {key::kDown, key::kEnter, key::kUp, key::kEnter},
      Times(10, key::kBackspace),
      Chars("Night Owl"),
      {key::kEnter, key::kEsc},
      // Black list: Down from 10 wraps to slot 1.
      {key::kDown, key::kDown, key::kEnter},
      Times(10, key::kDown),
      {key::kEnter},
      Times(10, key::kBackspace),
      Chars("night owl"),
      {key::kEnter, key::kEsc},
      // Save & Exit.
      Times(4, key::kDown),
      {key::kEnter},
  });
  for (const std::string& k : keys) machine.Type(k);
  Program program(machine.machine());
  const RunResult result = RunHeadless(program);
  ASSERT_TRUE(result.end);
  EXPECT_EQ(result.end->status, 0);

  std::vector<std::string> lines = DefaultLines();
  // The default file has lines beyond entry 100, but the saved file ends there.
  lines.resize(100);
  lines[28] = "Night Owl";  // entry 29, quiet slot 10
  lines[39] = "night owl";  // entry 40, black slot 1
  EXPECT_EQ(dir.ReadConfig(), JoinLines(lines));
}

}  // namespace
}  // namespace tw::test
