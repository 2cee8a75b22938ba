/*
 * Keeps the description of each configuration entry in one constant array and finds rows by entry
 * number, by menu position or by key. The rows share a small set of rule constants, so entries of
 * the same kind follow the same rule and fall back to the same text. Entry n sits at position n -
 * 1, which a compile-time check enforces and Field() uses to index without searching. The other
 * two lookups walk the rows from the front and return the first match. Nothing changes the array
 * at run time, so the references, pointers and span handed out stay valid.
 */
#include "config/field_table.h"

#include <array>
#include <limits>
#include <stdexcept>

namespace tw {

namespace {

using enum Menu;
using enum ValueForm;
using K = RuleKind;

// Default hours of the seven weekday rows, entries 11-17. They are separate from the replacement
// in kPageTimesRule: a new file starts with 15:00-22:00, while an unusable text becomes
// 00:00-00:00.
constexpr std::string_view kPageTimes = "15:00-22:00";
// No number is above infinity, so a rule with this bound turns away only zero. Entry 84, the DMA
// channel, uses it.
constexpr double kNoBound = std::numeric_limits<double>::infinity();

// Only the kind is given, so both words stay empty and the bound stays 0: the rule has no
// replacement text to offer.
constexpr Rule kTextRule{K::kText};
constexpr Rule kUpperCaseRule{K::kUpperCase};
// The order of the two words matters in the switch rules: the first is also what an unrecognised
// text becomes, here REALNAME.
constexpr Rule kNameTypeRule{K::kSwitch, "REALNAME", "HANDLE"};
// The fallback belongs to the rule and not to the row. Entry 75 starts as OFF in a new file, yet
// an unrecognised text there becomes ON like in the other ON/OFF rows.
constexpr Rule kOnOffRule{K::kSwitch, "ON", "OFF"};
// As with ON/OFF, the fallback can differ from a row's default: entry 81 starts as NO, but an
// unrecognised text becomes YES.
constexpr Rule kYesNoRule{K::kSwitch, "YES", "NO"};
// N comes first here, so an unrecognised text means no silent bell. The stored value is a single
// letter; the kNoYes form of entry 19 spells it out in the menu.
constexpr Rule kSilentBellRule{K::kSwitch, "N", "Y"};
constexpr Rule kColourRule{K::kColour};
constexpr Rule kPageTimesRule{K::kPageTimes, "00:00-00:00"};
constexpr Rule kDoorSysRule{K::kDoorSys};
// The replacement repeats the default of entry 36, so an unusable text there ends up as a new file
// would have it. Change both together if they are to stay equal.
constexpr Rule kExitinfoRule{K::kExitinfo, "C:\\RA\\NODE*N\\"};
// Same text as the default of entry 79, written out in both places.
constexpr Rule kLogDirectoryRule{K::kLogDirectory, "C:\\RA\\LOGS"};
constexpr Rule kDirectoryRule{K::kDirectory};
constexpr Rule kNetMailDirectoryRule{K::kNetMailDirectory};
// Matches the default of entry 89, so a new file and a replaced address read the same.
constexpr Rule kAddressRule{K::kAddress, "0:0/0.0"};
// Uses the shared constant that the twenty user-list rows also have as their default, so a slot
// that was never filled and one that was reset compare equal.
constexpr Rule kUserNameRule{K::kUserName, kEmptySlot};
// A number that stands when its numeric reading is neither 0 nor above the bound.
constexpr Rule Number(double upper_bound, std::string_view replacement) {
  // The empty braces fill the unused second word so that the bound lands in the fourth member.
  // Number(23, "23") of entry 8 lets 23 stand and turns 0 or 24 into "23". Number(35, "0") of
  // entry 7 turns 36 into "0"; a 0 is replaced too, but by "0" again, so zero remains a possible
  // value there.
  return Rule{K::kNumber, replacement, {}, upper_bound};
}

// Makes the row of an entry without a menu item. The function shares its name with a RuleKind
// enumerator, which is why the rule kinds are reached through K:: while Menu and ValueForm are
// opened with using enum; opening RuleKind the same way would make the two names clash.
constexpr FieldInfo kNotEdited(int index, std::string_view key, std::string_view default_value) {
  // Menu kNone with item, slot and limit 0 keeps the row out of FieldIndexOf(). Its key still
  // works in FieldOfKey(), except for entries 101 and 102, whose key is empty.
  return FieldInfo{index, key, kNone, 0, 0, {}, 0, default_value, Rule{K::kNotEdited}, kHidden, {}};
}

// One row per entry, in entry order; Field() relies on that. Each row: the
// entry, its key, the menu and item that edit it (and the user-list slot), its
// label, the editor's limit, the default, the rule, how the menu shows the
// value, and the help line.
constexpr std::array<FieldInfo, kFieldCount> kFields{{
    {1, "paths.door-sys", kPaths, 1, 0, "Door.Sys", 46, "C:\\RA\\NODE*N\\DOOR.SYS", kDoorSysRule, kUpper,
     "Path to the Door.Sys Dropfile (*N = Multiline-Node)"},
    {2, "paging.sysop-name", kPaging, 1, 0, "SysOp's Name", 19, "Night Owl", kTextRule, kAsIs,
     "SysOp's Name or Handle"},
    {3, "paging.cosysop-1-name", kPaging, 2, 0, "1. CoSysOp's Name", 19, "Byte Rider", kTextRule, kAsIs,
     "Name or Handle of #1 CoSysOp"},
    {4, "paging.cosysop-2-name", kPaging, 3, 0, "2. CoSysOp's Name", 19, "Modem Mage", kTextRule, kAsIs,
     "Name or Handle of #2 CoSysOp"},
    {5, "paging.cosysop-3-name", kPaging, 4, 0, "3. CoSysOp's Name", 19, "Sandra", kTextRule, kAsIs,
     "Name or Handle of #3 CoSysOp"},
    {6, "toggles.name-type", kToggles, 1, 0, "Name-Type", 0, "REALNAME", kNameTypeRule, kUpper,
     "Use Realname or Handle in Chat-Sessions ?"},
    {7, "paging.min-page-reason-length", kPaging, 5, 0, "Min. Page-Reason-Length", 2, "2", Number(35, "0"),
     kAsIs, "Minimum Length for the Page-Reason to be accepted"},
    {8, "paging.page-duration", kPaging, 6, 0, "Page-Duration (sec)", 2, "23", Number(23, "23"), kAsIs,
     "Seconds to play the Page-Tune (1-23 sec)"},
    {9, "toggles.chat-color-sysop", kToggles, 7, 0, "Chat-Color (SysOp)", 0, "11", kColourRule, kSquare,
     "Normal Chat-Text-Color (SysOp)"},
    {10, "toggles.chat-color-user", kToggles, 6, 0, "Chat-Color (User)", 0, "9", kColourRule, kSquare,
     "Normal Chat-Text-Color (User)"},
    {11, "paging.page-times-monday", kPaging, 11, 0, "Page-Times (Monday)", 11, kPageTimes, kPageTimesRule,
     kAsIs, "Paging-Hours (NOTE: Format is XX:XX-XX:XX  important!)"},
    {12, "paging.page-times-tuesday", kPaging, 12, 0, "Page-Times (Tuesday)", 11, kPageTimes, kPageTimesRule,
     kAsIs, "Paging-Hours (NOTE: Format is XX:XX-XX:XX  important!)"},
    {13, "paging.page-times-wednesday", kPaging, 13, 0, "Page-Times (Wednesday)", 11, kPageTimes,
     kPageTimesRule, kAsIs, "Paging-Hours (NOTE: Format is XX:XX-XX:XX  important!)"},
    {14, "paging.page-times-thursday", kPaging, 14, 0, "Page-Times (Thursday)", 11, kPageTimes,
     kPageTimesRule, kAsIs, "Paging-Hours (NOTE: Format is XX:XX-XX:XX  important!)"},
    {15, "paging.page-times-friday", kPaging, 15, 0, "Page-Times (Friday)", 11, kPageTimes, kPageTimesRule,
     kAsIs, "Paging-Hours (NOTE: Format is XX:XX-XX:XX  important!)"},
    {16, "paging.page-times-saturday", kPaging, 16, 0, "Page-Times (Saturday)", 11, kPageTimes,
     kPageTimesRule, kAsIs, "Paging-Hours (NOTE: Format is XX:XX-XX:XX  important!)"},
    {17, "paging.page-times-sunday", kPaging, 17, 0, "Page-Times (Sunday)", 11, kPageTimes, kPageTimesRule,
     kAsIs, "Paging-Hours (NOTE: Format is XX:XX-XX:XX  important!)"},
    {18, "paging.emergency-page-password", kPaging, 7, 0, "Emergency-Page-Password", 8, "QZ7KWB",
     kUpperCaseRule, kUpper, "Password for Emergency-Page outside Paging-Hours"},
    {19, "paging.silent-bell", kPaging, 8, 0, "Silent Bell", 0, "N", kSilentBellRule, kNoYes,
     "Silent-Page if User pages outside Hours (read manual!)"},
    {20, "general.quiet-user-1", kGeneral, 2, 1, "Quite User #1", 28, kEmptySlot, kUserNameRule, kAsIs, ""},
    {21, "general.quiet-user-2", kGeneral, 2, 2, "Quite User #2", 28, kEmptySlot, kUserNameRule, kAsIs, ""},
    {22, "general.quiet-user-3", kGeneral, 2, 3, "Quite User #3", 28, kEmptySlot, kUserNameRule, kAsIs, ""},
    {23, "general.quiet-user-4", kGeneral, 2, 4, "Quite User #4", 28, kEmptySlot, kUserNameRule, kAsIs, ""},
    {24, "general.quiet-user-5", kGeneral, 2, 5, "Quite User #5", 28, kEmptySlot, kUserNameRule, kAsIs, ""},
    {25, "general.quiet-user-6", kGeneral, 2, 6, "Quite User #6", 28, kEmptySlot, kUserNameRule, kAsIs, ""},
    {26, "general.quiet-user-7", kGeneral, 2, 7, "Quite User #7", 28, kEmptySlot, kUserNameRule, kAsIs, ""},
    {27, "general.quiet-user-8", kGeneral, 2, 8, "Quite User #8", 28, kEmptySlot, kUserNameRule, kAsIs, ""},
    {28, "general.quiet-user-9", kGeneral, 2, 9, "Quite User #9", 28, kEmptySlot, kUserNameRule, kAsIs, ""},
    {29, "general.quiet-user-10", kGeneral, 2, 10, "Quite User #10", 28, kEmptySlot, kUserNameRule, kAsIs,
     ""},
    {30, "strings.greeting-string", kStrings, 6, 0, "Greeting-String", 44, "Hi %, What's up, there ?",
     kTextRule, kFirst45, "Greeting-String '@'=UserName '#'=Handle '%'=ForeName"},
    {31, "strings.page-reason", kStrings, 1, 0, "Page-Reason", 44, "Why do You want to page the Master ?",
     kTextRule, kFirst45, "'Why do you want to Chat?' Reason-Text"},
    {32, "strings.outside-hours", kStrings, 2, 0, "Outside Hours", 44, "You paged outside paging-hours",
     kTextRule, kFirst45, "This Text is shown if the User pages outside Hours"},
    {33, "paging.emergency-level", kPaging, 9, 0, "Emergency-Level", 5, "1", Number(65535, "0"), kAsIs,
     "Minimum Level a User must have to emergency-page SysOp"},
    {34, "strings.sysop-dos-shell", kStrings, 7, 0, "SysOp-Dos-Shell", 44,
     "SysOp has dropped to DoS. Stay cool ...", kTextRule, kFirst45,
     "This Text is shown to User if SysOp is in Dos-Shell"},
    {35, "paging.max-pages-per-call", kPaging, 10, 0, "Max. Pages per Call", 2, "3", Number(99, "1"), kAsIs,
     "Maximum Pages allowed per Call"},
    {36, "paths.exitinfo-bbs", kPaths, 2, 0, "Exitinfo.Bbs", 45, "C:\\RA\\NODE*N\\", kExitinfoRule, kUpper,
     "Enter Path to EXITINFO.BBS  (*N = Multiline-Node)"},
    {37, "strings.sysop-menu", kStrings, 9, 0, "SysOp-Menu", 44, "Viewing SysOp-Menu", kTextRule, kFirst45,
     "This Text is shown to User if SysOp uses his Menu (F1)"},
    {38, "strings.textfile-viewer", kStrings, 8, 0, "TextFile-Viewer", 44, "Preparing to view a text-file",
     kTextRule, kFirst45, "This Text is shown to User if SysOp loads a Text-File"},
    {39, "general.sysop-key-password", kGeneral, 4, 0, "SysOp-Key-Password", 8, "KVEX", kUpperCaseRule,
     kUpper, ""},
    {40, "general.black-user-1", kGeneral, 3, 1, "Black User #1", 28, kEmptySlot, kUserNameRule, kAsIs, ""},
    {41, "general.black-user-2", kGeneral, 3, 2, "Black User #2", 28, kEmptySlot, kUserNameRule, kAsIs, ""},
    {42, "general.black-user-3", kGeneral, 3, 3, "Black User #3", 28, kEmptySlot, kUserNameRule, kAsIs, ""},
    {43, "general.black-user-4", kGeneral, 3, 4, "Black User #4", 28, kEmptySlot, kUserNameRule, kAsIs, ""},
    {44, "general.black-user-5", kGeneral, 3, 5, "Black User #5", 28, kEmptySlot, kUserNameRule, kAsIs, ""},
    {45, "general.black-user-6", kGeneral, 3, 6, "Black User #6", 28, kEmptySlot, kUserNameRule, kAsIs, ""},
    {46, "general.black-user-7", kGeneral, 3, 7, "Black User #7", 28, kEmptySlot, kUserNameRule, kAsIs, ""},
    {47, "general.black-user-8", kGeneral, 3, 8, "Black User #8", 28, kEmptySlot, kUserNameRule, kAsIs, ""},
    {48, "general.black-user-9", kGeneral, 3, 9, "Black User #9", 28, kEmptySlot, kUserNameRule, kAsIs, ""},
    {49, "general.black-user-10", kGeneral, 3, 10, "Black User #10", 28, kEmptySlot, kUserNameRule, kAsIs,
     ""},
    {50, "toggles.ucase-color-sysop", kToggles, 9, 0, "UCase-Color (SysOp)", 0, "9", kColourRule, kSquare,
     "Uppercase Chat-Text-Color (SysOp)"},
    {51, "toggles.ucase-color-user", kToggles, 8, 0, "UCase-Color (User)", 0, "11", kColourRule, kSquare,
     "Uppercase Chat-Text-Color (User)"},
    {52, "toggles.cap-lamp", kToggles, 2, 0, "Cap-Lamp", 0, "ON", kOnOffRule, kUpper,
     "Turn the CAPS-LOCK Lamp on if a User left a Mail"},
    {53, "strings.blacklist-text", kStrings, 3, 0, "Blacklist-Text", 44, "Move'ya fuckin'ass outa'my house!",
     kTextRule, kFirst45, "This Text is shown if a blacklisted User pages SysOp"},
    {54, "toggles.equalizer", kToggles, 3, 0, "Equalizer", 0, "ON", kOnOffRule, kUpper,
     "3-Lamps Flashing on Keyboard if User pages the SysOp"},
    kNotEdited(55, "sound-setup.page-song-1-file", "TWT1.SND"),
    {56, "sound-setup.page-song-1-title", kSoundSetup, 5, 0, "Title of Page-Song 1", 17, "Suicide", kTextRule,
     kFirst17, "Title of the Page-Song in the Lightbar-Selection-List"},
    kNotEdited(57, "sound-setup.page-song-2-file", "TWT2.SND"),
    {58, "sound-setup.page-song-2-title", kSoundSetup, 6, 0, "Title of Page-Song 2", 17, "Rose of Texas",
     kTextRule, kFirst17, "Title of the Page-Song in the Lightbar-Selection-List"},
    kNotEdited(59, "sound-setup.page-song-3-file", "TWT3.SND"),
    {60, "sound-setup.page-song-3-title", kSoundSetup, 7, 0, "Title of Page-Song 3", 17, "The Boxer",
     kTextRule, kFirst17, "Title of the Page-Song in the Lightbar-Selection-List"},
    kNotEdited(61, "sound-setup.page-song-4-file", "TWT4.SND"),
    {62, "sound-setup.page-song-4-title", kSoundSetup, 8, 0, "Title of Page-Song 4", 17, "Top of the World",
     kTextRule, kFirst17, "Title of the Page-Song in the Lightbar-Selection-List"},
    kNotEdited(63, "sound-setup.page-song-5-file", "TWT5.SND"),
    {64, "sound-setup.page-song-5-title", kSoundSetup, 9, 0, "Title of Page-Song 5", 17, "Yankee Doodle",
     kTextRule, kFirst17, "Title of the Page-Song in the Lightbar-Selection-List"},
    kNotEdited(65, "sound-setup.page-song-6-file", "TWT6.SND"),
    {66, "sound-setup.page-song-6-title", kSoundSetup, 10, 0, "Title of Page-Song 6", 17, "Part of Starwars",
     kTextRule, kFirst17, "Title of the Page-Song in the Lightbar-Selection-List"},
    kNotEdited(67, "sound-setup.page-song-7-file", "TWT7.SND"),
    {68, "sound-setup.page-song-7-title", kSoundSetup, 11, 0, "Title of Page-Song 7", 17, "Equinoxe",
     kTextRule, kFirst17, "Title of the Page-Song in the Lightbar-Selection-List"},
    kNotEdited(69, "sound-setup.page-song-8-file", "TWT8.SND"),
    {70, "sound-setup.page-song-8-title", kSoundSetup, 12, 0, "Title of Page-Song 8", 17, "Sweet Child",
     kTextRule, kFirst17, "Title of the Page-Song in the Lightbar-Selection-List"},
    kNotEdited(71, "sound-setup.page-song-9-file", "TWT9.SND"),
    {72, "sound-setup.page-song-9-title", kSoundSetup, 13, 0, "Title of Page-Song 9", 17, "Popcorn",
     kTextRule, kFirst17, "Title of the Page-Song in the Lightbar-Selection-List"},
    {73, "strings.choose-song", kStrings, 4, 0, "Choose Song", 44, "It's time to choose a cool Song",
     kTextRule, kFirst45, "This Text is shown to inform the User to choose a Tune"},
    {74, "strings.choosing-instr", kStrings, 5, 0, "Choosing Instr.", 44,
     "Use Arrow-Keys and ENTER to select !", kTextRule, kFirst45,
     "This fading Text tells how to select a song"},
    {75, "toggles.auto-cap-session", kToggles, 5, 0, "Auto-Cap Session", 0, "OFF", kOnOffRule, kUpper,
     "Auto-Capturing of all Chat-Sessions"},
    {76, "toggles.leave-a-mail", kToggles, 11, 0, "Leave a Mail", 0, "YES", kYesNoRule, kUpper,
     "Allow User to leave a Mail after unsuccessfull Page?"},
    {77, "paths.f2-cmd-line", kPaths, 3, 0, "F2 Cmd-Line", 46, "C:\\RA\\RAMGR.EXE", kUpperCaseRule, kUpper,
     "Command-Line to be executed if SysOp presses F2"},
    {78, "paths.f3-cmd-line", kPaths, 4, 0, "F3 Cmd-Line", 46, "C:\\RA\\RACONFIG.EXE", kUpperCaseRule, kUpper,
     "Command-Line to be executed if SysOp presses F3"},
    {79, "paths.logfile-path", kPaths, 5, 0, "LogFile-Path", 46, "C:\\RA\\LOGS", kLogDirectoryRule, kUpper,
     "Path to the DIR where TWINTALK should create his LOG"},
    {80, "toggles.end-flash", kToggles, 4, 0, "End-Flash", 0, "ON", kOnOffRule, kUpper,
     "Animation at the end of each Chat-Session"},
    {81, "sound-setup.soundblaster", kSoundSetup, 1, 0, "SoundBlaster", 0, "NO", kYesNoRule, kAsIs,
     "Use SoundBlaster for Paging and Effects"},
    {82, "sound-setup.blaster-port", kSoundSetup, 2, 0, "Blaster Port", 3, "220", Number(500, "220"), kAsIs,
     "SoundBlaster Port (This is usually 220)"},
    {83, "sound-setup.blaster-irq", kSoundSetup, 3, 0, "Blaster IRQ", 2, "7", Number(20, "7"), kAsIs,
     "SoundBlaster IRQ (This is usually 7 or 5)"},
    {84, "sound-setup.blaster-dma", kSoundSetup, 4, 0, "Blaster DMA", 1, "1", Number(kNoBound, "1"), kAsIs,
     "SoundBlaster DMA (This is usually 1 or 3)"},
    {85, "strings.soundplayer", kStrings, 10, 0, "SoundPlayer", 44, "SysOp is using the SoundPlayer",
     kTextRule, kFirst45, "This Text is shown if the SysOp chooses a Song in Chat"},
    {86, "paths.receive-dir", kPaths, 6, 0, "Receive-Dir", 46, "C:\\", kDirectoryRule, kUpper,
     "Where incomming Files are stored (MUST EXIST!)"},
    {87, "strings.upload-string", kStrings, 11, 0, "Upload-String", 44,
     "SysOp is preparing an Upload for you ...", kTextRule, kFirst45,
     "This Text is shown if the SysOp selects a file to send"},
    {88, "toggles.post-netmails", kToggles, 12, 0, "Post NetMails", 0, "YES", kYesNoRule, kUpper,
     "Post Msgs left by User into Netmail-Folder ? (.MSG)"},
    {89, "toggles.address", kToggles, 15, 0, "Address", 22, "0:0/0.0", kAddressRule, kAsIs,
     "The fidonet-style Address of your Bbs (Receiver-Addr)"},
    {90, "toggles.name-of-receiver", kToggles, 14, 0, "Name of Receiver", 28, "Tom Miller", kTextRule, kAsIs,
     "Name of the person who receives the Netmails"},
    {91, "paths.netmails", kPaths, 7, 0, "NetMails", 46, "C:\\MCMAIL\\NETMAIL\\", kNetMailDirectoryRule,
     kUpper, "Path to your NetMail-Folder (e.g. 'C:\\MCMAIL\\NETMAIL)"},
    {92, "toggles.random-sound-play", kToggles, 10, 0, "Random-Sound-Play", 0, "YES", kYesNoRule, kUpper,
     "Randomly start playing a Soundblaster Song in Chat ?"},
    // Reserved lines: kept as loaded and saved back.
    kNotEdited(93, "reserved.line-93", ""),
    kNotEdited(94, "reserved.line-94", ""),
    kNotEdited(95, "reserved.line-95", ""),
    kNotEdited(96, "reserved.line-96", ""),
    kNotEdited(97, "reserved.line-97", ""),
    kNotEdited(98, "reserved.line-98", ""),
    kNotEdited(99, "reserved.line-99", ""),
    kNotEdited(100, "reserved.layout-marker", std::string_view(&kFormatMarker, 1)),
    // Never loaded or saved; only a new file carries a blank for each.
    kNotEdited(101, "", " "),
    kNotEdited(102, "", " "),
}};

// Checks the numbers written in the rows against their positions. A duplicated, swapped or skipped
// number fails at the first row that is off. It looks at the numbers only, so a repeated key or
// menu position would pass.
constexpr bool InEntryOrder() {
  for (int i = 0; i < kFieldCount; ++i) {
    // Position 38 must hold entry 39, for example. Rows missing at the end are caught as well: the
    // array would fill them with index 0, and position 101 would then hold 0 instead of 102.
    if (kFields[static_cast<std::size_t>(i)].index != i + 1) return false;
  }
  return true;
}
// Evaluated while compiling, so a row inserted without renumbering those after it stops the build,
// and nothing is checked at run time.
static_assert(InEntryOrder(), "the field table must list entries 1-102 in order");

}  // namespace

const FieldInfo& Field(int index) {
  // Must come before the subscript, which does no range check of its own; index 0 would otherwise
  // turn into a huge unsigned position.
  if (index < 1 || index > kFieldCount) throw std::out_of_range("field index");
  // Entries count from 1 and positions from 0: Field(39) reads position 38, the SysOp key
  // password. The reference points into the array itself, so nothing is copied.
  return kFields[static_cast<std::size_t>(index - 1)];
}

// Copies the view into a string the caller owns. An index outside 1-102 throws from Field(). The
// result can be empty, as for entries 93-99, or a single blank, as for 101 and 102; entry 100
// gives just the one marker character.
std::string DefaultValue(int index) { return std::string(Field(index).default_value); }

// A view of the array, not a copy. DefaultConfigFileContent() writes one line per row in this
// order, so the row order is also the line order of a new file.
std::span<const FieldInfo> AllFields() { return kFields; }

// Menu, item and slot must all match. General item 2 with slot 3 gives entry 22, but the same item
// with the default slot 0 gives 0, because the list rows use slots 1-10. A number without a row,
// such as Toggles item 13, also gives 0.
int FieldIndexOf(Menu menu, int item, int slot) {
  // Without this test, kNone with item 0 and slot 0 would match the first unedited row and return
  // 55.
  if (menu == kNone) return 0;
  for (const FieldInfo& field : kFields) {
    // No two edited rows share the same three values, so the first match is the only one. A new
    // row must keep it that way, or the later one could not be reached from its menu.
    if (field.menu == menu && field.item == item && field.slot == slot) return field.index;
  }
  // Entry numbers start at 1, so 0 cannot be mistaken for one. Passing it on to Field() would
  // throw.
  return 0;
}

// Compares the whole key, letter case included: "paging.page-duration" finds entry 8,
// "Paging.Page-Duration" finds nothing.
const FieldInfo* FieldOfKey(std::string_view key) {
  // Entries 101 and 102 have empty keys, so an empty search would otherwise return entry 101.
  if (key.empty()) return nullptr;
  for (const FieldInfo& field : kFields) {
    // Points into the constant array, so the caller must not free it and may keep it. The loop
    // variable has to be a reference; with a copy, this address would dangle after the return.
    if (field.key == key) return &field;
  }
  return nullptr;
}

}  // namespace tw
