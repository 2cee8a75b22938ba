/*
 * Checks the table of configuration entries from three sides: the lookup from menu, item and slot
 * to an entry number, the facts of single entries, and the default file built from the default
 * values. Entry numbers run from 1 to 102, and a lookup that finds nothing gives 0. The first test
 * walks the whole table, the next two pin chosen rows and the numbering of user lists and page
 * songs, and another measures typed defaults against their limits. The last compares the generated
 * file with a stored one, then parses it again.
 */
#include "config/field_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/config_reader.h"
#include "config/defaults.h"

namespace tw {
namespace {

TEST(FieldTable, EveryMenuItemEditsExactlyOneEntry) {
  // Items of each menu, and slots of each user list, as the menus number them.
  std::map<std::pair<Menu, int>, std::set<int>> slots;
  for (const FieldInfo& field : AllFields()) {
    // Entries without a menu, such as the sound file names of the page songs, must carry no item,
    // label or limit. They skip the checks below, since they share item 0 and have no place in a
    // menu to look up.
    if (field.menu == Menu::kNone) {
      EXPECT_EQ(field.item, 0) << field.index;
      EXPECT_TRUE(field.label.empty()) << field.index;
      EXPECT_EQ(field.limit, 0) << field.index;
      continue;
    }
    EXPECT_FALSE(field.label.empty()) << field.index;
    // The set refuses a slot it already holds, so `second` is false when two entries claim the
    // same menu, item and slot. The reverse lookup could return only one of them.
    const bool first_use = slots[{field.menu, field.item}].insert(field.slot).second;
    EXPECT_TRUE(first_use) << "entry " << field.index << " repeats an item";
    EXPECT_EQ(FieldIndexOf(field.menu, field.item, field.slot), field.index);
  }
  const std::map<Menu, std::vector<int>> items = {
      {Menu::kGeneral, {2, 3, 4}},
      {Menu::kPaths, {1, 2, 3, 4, 5, 6, 7}},
      {Menu::kToggles, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15}},
      {Menu::kPaging, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
      {Menu::kSoundSetup, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
      {Menu::kStrings, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
  };
  std::map<Menu, std::vector<int>> found;
  // The map is ordered by menu and then item, so each vector comes out ascending and can be
  // compared with the lists above. This has to run before the `slots[...]` lookups below, which
  // would add an empty set for a missing key.
  for (const auto& [key, used] : slots) found[key.first].push_back(key.second);
  EXPECT_EQ(found, items);
  const std::set<int> ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_EQ((slots[{Menu::kGeneral, 2}]), ten);
  EXPECT_EQ((slots[{Menu::kGeneral, 3}]), ten);
  EXPECT_EQ((slots[{Menu::kGeneral, 4}]), std::set<int>{0});
  EXPECT_EQ(FieldIndexOf(Menu::kToggles, 13), 0);  // a Toggles item without a setting
  // Many entries have no menu and item 0, yet asking for that pair must not return one of them.
  EXPECT_EQ(FieldIndexOf(Menu::kNone, 0), 0);
}

TEST(FieldTable, FactsOfSomeFields) {
  struct Case {
    int index;
    Menu menu;
    int item;
    const char* label;
    int limit;
    const char* default_value;
  };
  // A limit of 0 does not mean an empty value: entry 6 has limit 0 and the default "REALNAME".
  // Entry 17 shows a default that fills its limit exactly, with 11 characters in "15:00-22:00".
  const Case cases[] = {
      {1, Menu::kPaths, 1, "Door.Sys", 46, "C:\\RA\\NODE*N\\DOOR.SYS"},
      {6, Menu::kToggles, 1, "Name-Type", 0, "REALNAME"},
      {8, Menu::kPaging, 6, "Page-Duration (sec)", 2, "23"},
      {17, Menu::kPaging, 17, "Page-Times (Sunday)", 11, "15:00-22:00"},
      {18, Menu::kPaging, 7, "Emergency-Page-Password", 8, "QZ7KWB"},
      {33, Menu::kPaging, 9, "Emergency-Level", 5, "1"},
      {36, Menu::kPaths, 2, "Exitinfo.Bbs", 45, "C:\\RA\\NODE*N\\"},
      {39, Menu::kGeneral, 4, "SysOp-Key-Password", 8, "KVEX"},
      {82, Menu::kSoundSetup, 2, "Blaster Port", 3, "220"},
      {83, Menu::kSoundSetup, 3, "Blaster IRQ", 2, "7"},
      {84, Menu::kSoundSetup, 4, "Blaster DMA", 1, "1"},
      {86, Menu::kPaths, 6, "Receive-Dir", 46, "C:\\"},
      {88, Menu::kToggles, 12, "Post NetMails", 0, "YES"},
      {89, Menu::kToggles, 15, "Address", 22, "0:0/0.0"},
      {91, Menu::kPaths, 7, "NetMails", 46, "C:\\MCMAIL\\NETMAIL\\"},
      {87, Menu::kStrings, 11, "Upload-String", 44, "SysOp is preparing an Upload for you ..."},
  };
  for (const Case& c : cases) {
    const FieldInfo& field = Field(c.index);
    EXPECT_EQ(field.index, c.index);
    EXPECT_EQ(field.menu, c.menu) << c.index;
    EXPECT_EQ(field.item, c.item) << c.index;
    EXPECT_EQ(field.label, c.label) << c.index;
    EXPECT_EQ(field.limit, c.limit) << c.index;
    EXPECT_EQ(DefaultValue(c.index), c.default_value) << c.index;
  }
  EXPECT_THROW(Field(0), std::out_of_range);
  EXPECT_THROW(Field(103), std::out_of_range);
}

TEST(FieldTable, UserListsAndSongs) {
  for (int slot = 1; slot <= kUserListSlots; ++slot) {
    const FieldInfo& quiet = Field(QuietUserIndex(slot));
    EXPECT_EQ(quiet.label, "Quite User #" + std::to_string(slot));
    EXPECT_EQ(FieldIndexOf(Menu::kGeneral, 2, slot), QuietUserIndex(slot));
    const FieldInfo& black = Field(BlackUserIndex(slot));
    EXPECT_EQ(black.label, "Black User #" + std::to_string(slot));
    EXPECT_EQ(FieldIndexOf(Menu::kGeneral, 3, slot), BlackUserIndex(slot));
    for (const FieldInfo* field : {&quiet, &black}) {
      EXPECT_EQ(field->limit, 28);
      EXPECT_EQ(field->default_value, "EMPTY SLOT");
    }
  }
  // The loop reaches the entries through the index functions themselves, so these two lines tie
  // both lists to fixed entry numbers.
  EXPECT_EQ(QuietUserIndex(1), 20);
  EXPECT_EQ(BlackUserIndex(10), 49);

  const char* titles[] = {"Suicide",          "Rose of Texas", "The Boxer",
                          "Top of the World", "Yankee Doodle", "Part of Starwars",
                          "Equinoxe",         "Sweet Child",   "Popcorn"};
  // File and title entries alternate: song 1 has its file at 55 and its title at 56, song 9 at 71
  // and 72. `titles` holds nine names, so raising `kPageSongs` needs more names here, or
  // `titles[song - 1]` reads past the end.
  for (int song = 1; song <= kPageSongs; ++song) {
    const FieldInfo& file = Field(53 + 2 * song);
    EXPECT_EQ(SongFileIndex(song), 53 + 2 * song);
    EXPECT_EQ(file.menu, Menu::kNone);
    EXPECT_EQ(file.default_value, "TWT" + std::to_string(song) + ".SND");
    const FieldInfo& title = Field(54 + 2 * song);
    EXPECT_EQ(SongTitleIndex(song), 54 + 2 * song);
    EXPECT_EQ(title.menu, Menu::kSoundSetup);
    EXPECT_EQ(title.item, 4 + song);
    EXPECT_EQ(title.label, "Title of Page-Song " + std::to_string(song));
    EXPECT_EQ(title.limit, 17);
    EXPECT_EQ(title.default_value, titles[song - 1]);
  }
}

TEST(FieldTable, TypedDefaultsFitTheirEditor) {
  for (const FieldInfo& field : AllFields()) {
    // Entries with limit 0 are left out, because a default such as "REALNAME" would fail a length
    // check against 0.
    if (field.limit > 0) {
      EXPECT_FALSE(field.default_value.empty()) << field.index;
      EXPECT_LE(field.default_value.size(), static_cast<std::size_t>(field.limit)) << field.index;
    }
  }
  // The sample names are names, not placeholders.
  for (int index : {2, 3, 4, 5, 90}) {
    // One capital letter anywhere is enough to pass; a default made only of blanks, digits or
    // punctuation fails.
    EXPECT_NE(Field(index).default_value.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string_view::npos)
        << index;
  }
}

// A new file, byte for byte: the 102 defaults, each line ended by CR LF, the
// marker alone on line 100 and one blank on lines 101 and 102.
TEST(DefaultConfigFile, HoldsTheDefaultsOnEveryLine) {
  const std::string golden_path = std::string(TW_CONFIG_TESTDATA) + "/default_TWINTALK.CFG";
  std::ifstream golden(golden_path, std::ios::binary);
  ASSERT_TRUE(golden) << golden_path;
  // With parentheses instead of braces this line would declare a function, not a string.
  const std::string expected{std::istreambuf_iterator<char>(golden), std::istreambuf_iterator<char>()};
  const std::string content = DefaultConfigFileContent();
  EXPECT_EQ(content, expected);

  // Read back, it gives the Default column for entries 1-100.
  StringByteSource source(content);
  ConfigTable loaded;
  ASSERT_TRUE(ReadConfigLines(source, loaded).ok());
  const ConfigTable defaults = DefaultConfigTable();
  for (int index = 1; index <= 100; ++index) EXPECT_EQ(loaded[index], defaults[index]) << index;
  // The comparison above stops at entry 100, so the last two entries are checked in the default
  // table itself.
  EXPECT_EQ(defaults[101], " ");
  EXPECT_EQ(defaults[102], " ");
}

}  // namespace
}  // namespace tw
