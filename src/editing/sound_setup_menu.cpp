#include "editing/sound_setup_menu.h"

#include <limits>
#include <string>

#include "config/setting_text.h"
#include "editing/menu_field.h"
#include "editing/paging_menu.h"
#include "frame/effects.h"
#include "frame/menu_bar.h"

namespace tw {

namespace {

constexpr int kValueColumn = ValueColumn(kSoundSetupMenu);
constexpr int kLastColumnInBox = LastValueColumn(kSoundSetupMenu, 1);
constexpr int kSoundBlasterItem = 1;
constexpr int kFirstTitleItem = 5;
constexpr int kLastItem = 13;

// What the card's settings must satisfy; a value that cannot stand becomes the
// usual one, with a bell.
struct NumberRule {
  double upper_bound;
  const char* replacement;
};
// Items 2-4: port, IRQ and DMA channel (any channel but 0).
constexpr NumberRule kCardRules[] = {
    {500, "220"}, {20, "7"}, {std::numeric_limits<double>::infinity(), "1"}};

MenuField FieldOf(int item, int cells) { return {item + 3, kValueColumn, cells, kLastColumnInBox}; }

void StoreTitles(Program& program, const std::array<std::string_view, kPageSongs>& titles) {
  for (int song = 1; song <= kPageSongs; ++song) {
    program.config[SongTitleIndex(song)] = std::string(titles[static_cast<std::size_t>(song - 1)]);
  }
}

void SwitchSoundBlaster(Program& program, std::string& entry) {
  entry = ToUpper(entry) == "YES" ? "NO" : "YES";
  PlayChirp(program.machine.speaker);
  ShowMenuValue(program, FieldOf(kSoundBlasterItem, 0), entry);
  // A file made in this run still holds the stock titles: give it the set
  // that suits the sound now chosen (titles edited since are replaced too).
  if (program.new_config_created) {
    StoreTitles(program, entry == "YES" ? BlasterTitleSet : SpeakerTitleSet);
    OpenMenu(program, kSoundSetupMenu);
  }
}

}  // namespace

void EditSoundSetupItem(Program& program, int item) {
  if (item < 1 || item > kLastItem) return;
  const int entry_index = FieldIndexOf(Menu::kSoundSetup, item);
  std::string& entry = program.config[entry_index];
  if (item == kSoundBlasterItem) return SwitchSoundBlaster(program, entry);

  const MenuField field = FieldOf(item, Field(entry_index).limit);
  EditInMenuField(program, field, entry);
  // The card's numbers are checked after Esc too, so a bad value from the file is caught here.
  if (item < kFirstTitleItem) {
    const NumberRule& rule = kCardRules[item - 2];
    if (!NumberStands(entry, rule.upper_bound)) {
      program.console.Bell();
      entry = rule.replacement;
    }
  }
  ShowMenuValue(program, field, entry);
}

}  // namespace tw
