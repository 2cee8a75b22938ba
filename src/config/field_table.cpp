#include "config/field_table.h"

#include <array>
#include <stdexcept>

namespace tw {

namespace {

using enum Menu;

constexpr std::string_view kEmptySlot = "EMPTY SLOT";
constexpr std::string_view kPageTimes = "15:00-22:00";

constexpr FieldInfo kNotEdited(int index, std::string_view default_value) {
  return FieldInfo{index, kNone, 0, 0, {}, 0, default_value};
}

// One row per entry, in entry order; Field() relies on that.
constexpr std::array<FieldInfo, kFieldCount> kFields{{
    {1, kPaths, 1, 0, "Door.Sys", 46, "C:\\RA\\NODE*N\\DOOR.SYS"},
    {2, kPaging, 1, 0, "SysOp's Name", 19, "Night Owl"},
    {3, kPaging, 2, 0, "1. CoSysOp's Name", 19, "Byte Rider"},
    {4, kPaging, 3, 0, "2. CoSysOp's Name", 19, "Modem Mage"},
    {5, kPaging, 4, 0, "3. CoSysOp's Name", 19, "Sandra"},
    {6, kToggles, 1, 0, "Name-Type", 0, "REALNAME"},
    {7, kPaging, 5, 0, "Min. Page-Reason-Length", 2, "2"},
    {8, kPaging, 6, 0, "Page-Duration (sec)", 2, "23"},
    {9, kToggles, 7, 0, "Chat-Color (SysOp)", 0, "11"},
    {10, kToggles, 6, 0, "Chat-Color (User)", 0, "9"},
    {11, kPaging, 11, 0, "Page-Times (Monday)", 11, kPageTimes},
    {12, kPaging, 12, 0, "Page-Times (Tuesday)", 11, kPageTimes},
    {13, kPaging, 13, 0, "Page-Times (Wednesday)", 11, kPageTimes},
    {14, kPaging, 14, 0, "Page-Times (Thursday)", 11, kPageTimes},
    {15, kPaging, 15, 0, "Page-Times (Friday)", 11, kPageTimes},
    {16, kPaging, 16, 0, "Page-Times (Saturday)", 11, kPageTimes},
    {17, kPaging, 17, 0, "Page-Times (Sunday)", 11, kPageTimes},
    {18, kPaging, 7, 0, "Emergency-Page-Password", 8, "QZ7KWB"},
    {19, kPaging, 8, 0, "Silent Bell", 0, "N"},
    {20, kGeneral, 2, 1, "Quite User #1", 28, kEmptySlot},
    {21, kGeneral, 2, 2, "Quite User #2", 28, kEmptySlot},
    {22, kGeneral, 2, 3, "Quite User #3", 28, kEmptySlot},
    {23, kGeneral, 2, 4, "Quite User #4", 28, kEmptySlot},
    {24, kGeneral, 2, 5, "Quite User #5", 28, kEmptySlot},
    {25, kGeneral, 2, 6, "Quite User #6", 28, kEmptySlot},
    {26, kGeneral, 2, 7, "Quite User #7", 28, kEmptySlot},
    {27, kGeneral, 2, 8, "Quite User #8", 28, kEmptySlot},
    {28, kGeneral, 2, 9, "Quite User #9", 28, kEmptySlot},
    {29, kGeneral, 2, 10, "Quite User #10", 28, kEmptySlot},
    {30, kStrings, 6, 0, "Greeting-String", 44, "Hi %, What's up, there ?"},
    {31, kStrings, 1, 0, "Page-Reason", 44, "Why do You want to page the Master ?"},
    {32, kStrings, 2, 0, "Outside Hours", 44, "You paged outside paging-hours"},
    {33, kPaging, 9, 0, "Emergency-Level", 5, "1"},
    {34, kStrings, 7, 0, "SysOp-Dos-Shell", 44, "SysOp has dropped to DoS. Stay cool ..."},
    {35, kPaging, 10, 0, "Max. Pages per Call", 2, "3"},
    {36, kPaths, 2, 0, "Exitinfo.Bbs", 45, "C:\\RA\\NODE*N\\"},
    {37, kStrings, 9, 0, "SysOp-Menu", 44, "Viewing SysOp-Menu"},
    {38, kStrings, 8, 0, "TextFile-Viewer", 44, "Preparing to view a text-file"},
    {39, kGeneral, 4, 0, "SysOp-Key-Password", 8, "KVEX"},
    {40, kGeneral, 3, 1, "Black User #1", 28, kEmptySlot},
    {41, kGeneral, 3, 2, "Black User #2", 28, kEmptySlot},
    {42, kGeneral, 3, 3, "Black User #3", 28, kEmptySlot},
    {43, kGeneral, 3, 4, "Black User #4", 28, kEmptySlot},
    {44, kGeneral, 3, 5, "Black User #5", 28, kEmptySlot},
    {45, kGeneral, 3, 6, "Black User #6", 28, kEmptySlot},
    {46, kGeneral, 3, 7, "Black User #7", 28, kEmptySlot},
    {47, kGeneral, 3, 8, "Black User #8", 28, kEmptySlot},
    {48, kGeneral, 3, 9, "Black User #9", 28, kEmptySlot},
    {49, kGeneral, 3, 10, "Black User #10", 28, kEmptySlot},
    {50, kToggles, 9, 0, "UCase-Color (SysOp)", 0, "9"},
    {51, kToggles, 8, 0, "UCase-Color (User)", 0, "11"},
    {52, kToggles, 2, 0, "Cap-Lamp", 0, "ON"},
    {53, kStrings, 3, 0, "Blacklist-Text", 44, "Move'ya fuckin'ass outa'my house!"},
    {54, kToggles, 3, 0, "Equalizer", 0, "ON"},
    kNotEdited(55, "TWT1.SND"),
    {56, kSoundSetup, 5, 0, "Title of Page-Song 1", 17, "Suicide"},
    kNotEdited(57, "TWT2.SND"),
    {58, kSoundSetup, 6, 0, "Title of Page-Song 2", 17, "Rose of Texas"},
    kNotEdited(59, "TWT3.SND"),
    {60, kSoundSetup, 7, 0, "Title of Page-Song 3", 17, "The Boxer"},
    kNotEdited(61, "TWT4.SND"),
    {62, kSoundSetup, 8, 0, "Title of Page-Song 4", 17, "Top of the World"},
    kNotEdited(63, "TWT5.SND"),
    {64, kSoundSetup, 9, 0, "Title of Page-Song 5", 17, "Yankee Doodle"},
    kNotEdited(65, "TWT6.SND"),
    {66, kSoundSetup, 10, 0, "Title of Page-Song 6", 17, "Part of Starwars"},
    kNotEdited(67, "TWT7.SND"),
    {68, kSoundSetup, 11, 0, "Title of Page-Song 7", 17, "Equinoxe"},
    kNotEdited(69, "TWT8.SND"),
    {70, kSoundSetup, 12, 0, "Title of Page-Song 8", 17, "Sweet Child"},
    kNotEdited(71, "TWT9.SND"),
    {72, kSoundSetup, 13, 0, "Title of Page-Song 9", 17, "Popcorn"},
    {73, kStrings, 4, 0, "Choose Song", 44, "It's time to choose a cool Song"},
    {74, kStrings, 5, 0, "Choosing Instr.", 44, "Use Arrow-Keys and ENTER to select !"},
    {75, kToggles, 5, 0, "Auto-Cap Session", 0, "OFF"},
    {76, kToggles, 11, 0, "Leave a Mail", 0, "YES"},
    {77, kPaths, 3, 0, "F2 Cmd-Line", 46, "C:\\RA\\RAMGR.EXE"},
    {78, kPaths, 4, 0, "F3 Cmd-Line", 46, "C:\\RA\\RACONFIG.EXE"},
    {79, kPaths, 5, 0, "LogFile-Path", 46, "C:\\RA\\LOGS"},
    {80, kToggles, 4, 0, "End-Flash", 0, "ON"},
    {81, kSoundSetup, 1, 0, "SoundBlaster", 0, "NO"},
    {82, kSoundSetup, 2, 0, "Blaster Port", 3, "220"},
    {83, kSoundSetup, 3, 0, "Blaster IRQ", 2, "7"},
    {84, kSoundSetup, 4, 0, "Blaster DMA", 1, "1"},
    {85, kStrings, 10, 0, "SoundPlayer", 44, "SysOp is using the SoundPlayer"},
    {86, kPaths, 6, 0, "Receive-Dir", 46, "C:\\"},
    {87, kStrings, 11, 0, "Upload-String", 44, "SysOp is preparing an Upload for you ..."},
    {88, kToggles, 12, 0, "Post NetMails", 0, "YES"},
    {89, kToggles, 15, 0, "Address", 22, "0:0/0.0"},
    {90, kToggles, 14, 0, "Name of Receiver", 28, "Tom Miller"},
    {91, kPaths, 7, 0, "NetMails", 46, "C:\\MCMAIL\\NETMAIL\\"},
    {92, kToggles, 10, 0, "Random-Sound-Play", 0, "YES"},
    // Reserved lines: kept as loaded and saved back.
    kNotEdited(93, ""),
    kNotEdited(94, ""),
    kNotEdited(95, ""),
    kNotEdited(96, ""),
    kNotEdited(97, ""),
    kNotEdited(98, ""),
    kNotEdited(99, ""),
    kNotEdited(100, std::string_view(&kFormatMarker, 1)),
    // Never loaded or saved; only a new file carries a blank for each.
    kNotEdited(101, " "),
    kNotEdited(102, " "),
}};

constexpr bool InEntryOrder() {
  for (int i = 0; i < kFieldCount; ++i) {
    if (kFields[static_cast<std::size_t>(i)].index != i + 1) return false;
  }
  return true;
}
static_assert(InEntryOrder(), "the field table must list entries 1-102 in order");

}  // namespace

const FieldInfo& Field(int index) {
  if (index < 1 || index > kFieldCount) throw std::out_of_range("field index");
  return kFields[static_cast<std::size_t>(index - 1)];
}

std::string DefaultValue(int index) { return std::string(Field(index).default_value); }

std::span<const FieldInfo> AllFields() { return kFields; }

int FieldIndexOf(Menu menu, int item, int slot) {
  if (menu == kNone) return 0;
  for (const FieldInfo& field : kFields) {
    if (field.menu == menu && field.item == item && field.slot == slot) return field.index;
  }
  return 0;
}

}  // namespace tw
