/*
 * Describes the settings of TWINTALK.CFG in one compile-time table and finds its rows by entry
 * number, by place in the menus or by key. The row of entry n sits at position n - 1, which a
 * check during the build enforces, so Field() can index directly while the two searches walk the
 * table from the start. Rows take their rules from the constants above them or from Number(), and
 * rows that no menu edits are built by one helper. The table is constant and lives as long as the
 * program, so the references, pointers and span handed out stay valid and the functions can be
 * called in any order.
 */
#include "config/field_table.h"

#include <array>
#include <limits>
#include <stdexcept>

namespace tw {

namespace {

using enum Menu;
using enum ValueForm;
using enum SettingKind;
using K = RuleKind;

// The default hours of all seven days, entries 11 to 17, so a change here changes the whole week.
// At 11 characters it just fits the editor's limit in those rows. The rule kind has the same name,
// which is why the kind has to be written K::kPageTimes.
constexpr std::string_view kPageTimes = "15:00-22:00";
// As an upper bound, infinity turns the upper test off, since no number is above it. Blaster DMA
// (entry 84) uses it: a reading other than 0 stands there, however large.
constexpr double kNoBound = std::numeric_limits<double>::infinity();

// For free text: names, the strings shown to callers and the song titles. How long a text may be
// is not part of the rule but of each row. Rule kinds are written with K:: because SettingKind
// also has names such as kText, kNumber and kColour; bringing both enums in with using enum would
// make them clash.
constexpr Rule kTextRule{K::kText};
// Used by the two passwords and the F2 and F3 command lines. Their rows also have the display form
// kUpper, but rule and form are separate columns: the ON/OFF switches and the directories are
// shown with kUpper under other rules.
constexpr Rule kUpperCaseRule{K::kUpperCase};
// A switch rule carries the two texts the setting can have. The default in a row must be one of
// them, letter for letter, as REALNAME is in entry 6, the only row with this rule.
constexpr Rule kNameTypeRule{K::kSwitch, "REALNAME", "HANDLE"};
// Shared by entries 52, 54, 75 and 80. The order of the pair does not give the default: three of
// them start as ON, but Auto-Cap Session starts as OFF, and only its row says so.
constexpr Rule kOnOffRule{K::kSwitch, "ON", "OFF"};
// Shared by entries 76, 81, 88 and 92, which hold the whole word: SoundBlaster starts as NO, not
// as N. That sets it apart from the one-letter pair below.
constexpr Rule kYesNoRule{K::kSwitch, "YES", "NO"};
// Only Silent Bell (entry 19) holds single letters, and here the negative comes first, the reverse
// of the ON/OFF and YES/NO pairs. Its row also has a display form that no other row uses, kNoYes,
// so look at both before changing the letters or their order.
constexpr Rule kSilentBellRule{K::kSwitch, "N", "Y"};
// Used by entries 9, 10, 50 and 51. Their defaults cross over: the SysOp writes in 11 with
// capitals in 9, the caller in 9 with capitals in 11, so capitals differ from the text around them
// on both sides. No bound is given here; DoorMisreading looks at such a value as it does at a
// number.
constexpr Rule kColourRule{K::kColour};
// This text is not the default: a new file gets 15:00-22:00 from kPageTimes, while the rule
// carries two equal times. It has the full HH:MM-HH:MM form, so DoorMisreading finds nothing to
// report in it.
constexpr Rule kPageTimesRule{K::kPageTimes, "00:00-00:00"};
// A kind for entry 1 alone, whose value names a file, DOOR.SYS, where the other rules for paths
// below are for directories. It carries no text, so the default path stands only in the row.
constexpr Rule kDoorSysRule{K::kDoorSys};
// The default of entry 36 is the same text written a second time, so change both together. The
// asterisk belongs to the node placeholder *N; ParseDosPath refuses a name that has one, so this
// path cannot be looked up on disk as it stands.
constexpr Rule kExitinfoRule{K::kExitinfo, "C:\\RA\\NODE*N\\"};
// Also written out a second time, as the default of entry 79; a change here does not reach that
// row. Unlike the Exitinfo.Bbs path it has no backslash at the end, and ParseDosPath reads both
// spellings of such a directory alike.
constexpr Rule kLogDirectoryRule{K::kLogDirectory, "C:\\RA\\LOGS"};
// Only Receive-Dir (entry 86) has this rule. It carries no text of its own, unlike the two rules
// above. The default in the row is the root of drive C:, which ParseDosPath reads as a drive with
// no steps after it.
constexpr Rule kDirectoryRule{K::kDirectory};
// A kind apart from kDirectory, so code that switches on the kind can tell the netmail folder of
// entry 91 from the receive directory. Its default ends in a backslash, which ParseDosPath drops,
// leaving the steps MCMAIL and NETMAIL.
constexpr Rule kNetMailDirectoryRule{K::kNetMailDirectory};
// Zeros in all four parts, zone, net, node and point, so the text has the complete form and
// DoorMisreading has nothing to say about it. The default of entry 89 is the same text.
constexpr Rule kAddressRule{K::kAddress, "0:0/0.0"};
// For the twenty slots of the two user lists, entries 20 to 29 and 40 to 49. The rule's text and
// the default of each of those rows come from the one constant kEmptySlot, so the mark of a free
// slot cannot differ between them.
constexpr Rule kUserNameRule{K::kUserName, kEmptySlot};
// A number that stands when its numeric reading is neither 0 nor above the bound.
constexpr Rule Number(double upper_bound, std::string_view replacement) {
  // The replacement need not be the default: Max. Pages per Call starts as 3 but has the
  // replacement 1. With its bound of 99, a reading of 99 stands while 0 and 100 do not. A
  // replacement of 0, as in entries 7 and 33, is itself turned away by the test, but replacing it
  // gives 0 again. The empty third place is where a switch has its second text; it must be filled
  // to reach the bound in the fourth.
  return Rule{K::kNumber, replacement, {}, upper_bound};
}

constexpr std::string_view kReserved = "Reserved: kept as the file holds it.";

// Builds a whole row from the four things that differ between entries no menu edits: the sound
// files (odd entries 55 to 71) and entries 93 to 102. They need rows all the same, because a new
// file is written row by row and a gap would move every later setting up a line. It is a function
// despite its name, and constexpr so that the table can call it while being built during
// compilation. The texts are not copied, so pass literals or other static data.
constexpr FieldInfo kNotEdited(int index, std::string_view key, std::string_view default_value,
                               std::string_view use) {
  // K:: is needed here, since the plain name means this function. Neither text nor bound goes with
  // this kind.
  const Rule rule{K::kNotEdited};
  // All nineteen rows made here share kNone, item 0 and slot 0, so that place does not tell them
  // apart, and FieldIndexOf turns kNone away for that reason. Label, help line and editor's limit
  // stay empty or 0 because the row has no menu item to use them.
  return FieldInfo{index, key, kNone, 0, 0, {}, 0, default_value, rule, kHidden, {}, kText, use};
}

// One row per entry, in entry order; Field() relies on that. Each row: the
// entry, its key, the menu and item that edit it (and the user-list slot), its
// label, the editor's limit, the default, the rule, how the menu shows the
// value, the help line, the kind of value and what the door does with it.
constexpr std::array<FieldInfo, kFieldCount> kFields{{
    {1, "paths.door-sys", kPaths, 1, 0, "Door.Sys", 46, "C:\\RA\\NODE*N\\DOOR.SYS", kDoorSysRule, kUpper,
     "Path to the Door.Sys Dropfile (*N = Multiline-Node)", kPath,
     "The door reads the caller's details from this DOOR.SYS drop file, which the BBS writes; *N stands for "
     "the node number on a multi-line system."},
    {2, "paging.sysop-name", kPaging, 1, 0, "SysOp's Name", 19, "Night Owl", kTextRule, kAsIs,
     "SysOp's Name or Handle", kName, "The SysOp's name or handle."},
    {3, "paging.cosysop-1-name", kPaging, 2, 0, "1. CoSysOp's Name", 19, "Byte Rider", kTextRule, kAsIs,
     "Name or Handle of #1 CoSysOp", kName, "The name or handle of co-SysOp 1."},
    {4, "paging.cosysop-2-name", kPaging, 3, 0, "2. CoSysOp's Name", 19, "Modem Mage", kTextRule, kAsIs,
     "Name or Handle of #2 CoSysOp", kName, "The name or handle of co-SysOp 2."},
    {5, "paging.cosysop-3-name", kPaging, 4, 0, "3. CoSysOp's Name", 19, "Sandra", kTextRule, kAsIs,
     "Name or Handle of #3 CoSysOp", kName, "The name or handle of co-SysOp 3."},
    {6, "toggles.name-type", kToggles, 1, 0, "Name-Type", 0, "REALNAME", kNameTypeRule, kUpper,
     "Use Realname or Handle in Chat-Sessions ?", kSwitch,
     "Which name the chat shows: the caller's real name (REALNAME) or his handle (HANDLE)."},
    {7, "paging.min-page-reason-length", kPaging, 5, 0, "Min. Page-Reason-Length", 2, "2", Number(35, "0"),
     kAsIs, "Minimum Length for the Page-Reason to be accepted", kNumber,
     "The fewest characters the door accepts as a caller's reason for paging."},
    {8, "paging.page-duration", kPaging, 6, 0, "Page-Duration (sec)", 2, "23", Number(23, "23"), kAsIs,
     "Seconds to play the Page-Tune (1-23 sec)", kNumber,
     "How many seconds the page tune plays when a caller pages the SysOp."},
    {9, "toggles.chat-color-sysop", kToggles, 7, 0, "Chat-Color (SysOp)", 0, "11", kColourRule, kSquare,
     "Normal Chat-Text-Color (SysOp)", kColour, "The colour of the SysOp's chat text."},
    {10, "toggles.chat-color-user", kToggles, 6, 0, "Chat-Color (User)", 0, "9", kColourRule, kSquare,
     "Normal Chat-Text-Color (User)", kColour, "The colour of the caller's chat text."},
    {11, "paging.page-times-monday", kPaging, 11, 0, "Page-Times (Monday)", 11, kPageTimes, kPageTimesRule,
     kAsIs, "Paging-Hours (NOTE: Format is XX:XX-XX:XX  important!)", kHours,
     "The hours of Monday in which callers may page the SysOp: from the first time of day to the second."},
    {12, "paging.page-times-tuesday", kPaging, 12, 0, "Page-Times (Tuesday)", 11, kPageTimes, kPageTimesRule,
     kAsIs, "Paging-Hours (NOTE: Format is XX:XX-XX:XX  important!)", kHours,
     "The hours of Tuesday in which callers may page the SysOp: from the first time of day to the second."},
    {13, "paging.page-times-wednesday", kPaging, 13, 0, "Page-Times (Wednesday)", 11, kPageTimes,
     kPageTimesRule, kAsIs, "Paging-Hours (NOTE: Format is XX:XX-XX:XX  important!)", kHours,
     "The hours of Wednesday in which callers may page the SysOp: from the first time of day to the second."},
    {14, "paging.page-times-thursday", kPaging, 14, 0, "Page-Times (Thursday)", 11, kPageTimes,
     kPageTimesRule, kAsIs, "Paging-Hours (NOTE: Format is XX:XX-XX:XX  important!)", kHours,
     "The hours of Thursday in which callers may page the SysOp: from the first time of day to the second."},
    {15, "paging.page-times-friday", kPaging, 15, 0, "Page-Times (Friday)", 11, kPageTimes, kPageTimesRule,
     kAsIs, "Paging-Hours (NOTE: Format is XX:XX-XX:XX  important!)", kHours,
     "The hours of Friday in which callers may page the SysOp: from the first time of day to the second."},
    {16, "paging.page-times-saturday", kPaging, 16, 0, "Page-Times (Saturday)", 11, kPageTimes,
     kPageTimesRule, kAsIs, "Paging-Hours (NOTE: Format is XX:XX-XX:XX  important!)", kHours,
     "The hours of Saturday in which callers may page the SysOp: from the first time of day to the second."},
    {17, "paging.page-times-sunday", kPaging, 17, 0, "Page-Times (Sunday)", 11, kPageTimes, kPageTimesRule,
     kAsIs, "Paging-Hours (NOTE: Format is XX:XX-XX:XX  important!)", kHours,
     "The hours of Sunday in which callers may page the SysOp: from the first time of day to the second."},
    {18, "paging.emergency-page-password", kPaging, 7, 0, "Emergency-Page-Password", 8, "QZ7KWB",
     kUpperCaseRule, kUpper, "Password for Emergency-Page outside Paging-Hours", kPassword,
     "The password with which a caller may page the SysOp outside the paging hours (an emergency page)."},
    {19, "paging.silent-bell", kPaging, 8, 0, "Silent Bell", 0, "N", kSilentBellRule, kNoYes,
     "Silent-Page if User pages outside Hours (read manual!)", kSwitch,
     "Y makes a page from outside the paging hours silent; with N it sounds as any page."},
    {20, "general.quiet-user-1", kGeneral, 2, 1, "Quite User #1", 28, kEmptySlot, kUserNameRule, kAsIs, "",
     kUserList, "A user whose page makes no sound; EMPTY SLOT marks a free slot."},
    {21, "general.quiet-user-2", kGeneral, 2, 2, "Quite User #2", 28, kEmptySlot, kUserNameRule, kAsIs, "",
     kUserList, "A user whose page makes no sound; EMPTY SLOT marks a free slot."},
    {22, "general.quiet-user-3", kGeneral, 2, 3, "Quite User #3", 28, kEmptySlot, kUserNameRule, kAsIs, "",
     kUserList, "A user whose page makes no sound; EMPTY SLOT marks a free slot."},
    {23, "general.quiet-user-4", kGeneral, 2, 4, "Quite User #4", 28, kEmptySlot, kUserNameRule, kAsIs, "",
     kUserList, "A user whose page makes no sound; EMPTY SLOT marks a free slot."},
    {24, "general.quiet-user-5", kGeneral, 2, 5, "Quite User #5", 28, kEmptySlot, kUserNameRule, kAsIs, "",
     kUserList, "A user whose page makes no sound; EMPTY SLOT marks a free slot."},
    {25, "general.quiet-user-6", kGeneral, 2, 6, "Quite User #6", 28, kEmptySlot, kUserNameRule, kAsIs, "",
     kUserList, "A user whose page makes no sound; EMPTY SLOT marks a free slot."},
    {26, "general.quiet-user-7", kGeneral, 2, 7, "Quite User #7", 28, kEmptySlot, kUserNameRule, kAsIs, "",
     kUserList, "A user whose page makes no sound; EMPTY SLOT marks a free slot."},
    {27, "general.quiet-user-8", kGeneral, 2, 8, "Quite User #8", 28, kEmptySlot, kUserNameRule, kAsIs, "",
     kUserList, "A user whose page makes no sound; EMPTY SLOT marks a free slot."},
    {28, "general.quiet-user-9", kGeneral, 2, 9, "Quite User #9", 28, kEmptySlot, kUserNameRule, kAsIs, "",
     kUserList, "A user whose page makes no sound; EMPTY SLOT marks a free slot."},
    {29, "general.quiet-user-10", kGeneral, 2, 10, "Quite User #10", 28, kEmptySlot, kUserNameRule, kAsIs, "",
     kUserList, "A user whose page makes no sound; EMPTY SLOT marks a free slot."},
    {30, "strings.greeting-string", kStrings, 6, 0, "Greeting-String", 44, "Hi %, What's up, there ?",
     kTextRule, kFirst45, "Greeting-String '@'=UserName '#'=Handle '%'=ForeName", kText,
     "The greeting the door shows the caller; @ stands for the user's name, # for his handle, % for his "
     "first name."},
    {31, "strings.page-reason", kStrings, 1, 0, "Page-Reason", 44, "Why do You want to page the Master ?",
     kTextRule, kFirst45, "'Why do you want to Chat?' Reason-Text", kText,
     "The question that asks the caller why he wants to chat."},
    {32, "strings.outside-hours", kStrings, 2, 0, "Outside Hours", 44, "You paged outside paging-hours",
     kTextRule, kFirst45, "This Text is shown if the User pages outside Hours", kText,
     "Shown to a caller who pages outside the paging hours."},
    {33, "paging.emergency-level", kPaging, 9, 0, "Emergency-Level", 5, "1", Number(65535, "0"), kAsIs,
     "Minimum Level a User must have to emergency-page SysOp", kNumber,
     "The lowest user level with which a caller may page the SysOp in an emergency."},
    {34, "strings.sysop-dos-shell", kStrings, 7, 0, "SysOp-Dos-Shell", 44,
     "SysOp has dropped to DoS. Stay cool ...", kTextRule, kFirst45,
     "This Text is shown to User if SysOp is in Dos-Shell", kText,
     "Shown to the caller while the SysOp is in a DOS shell."},
    {35, "paging.max-pages-per-call", kPaging, 10, 0, "Max. Pages per Call", 2, "3", Number(99, "1"), kAsIs,
     "Maximum Pages allowed per Call", kNumber, "How many times a caller may page the SysOp in one call."},
    {36, "paths.exitinfo-bbs", kPaths, 2, 0, "Exitinfo.Bbs", 45, "C:\\RA\\NODE*N\\", kExitinfoRule, kUpper,
     "Enter Path to EXITINFO.BBS  (*N = Multiline-Node)", kPath,
     "The directory in which the door finds EXITINFO.BBS, which the BBS writes; *N stands for the node "
     "number on a multi-line system."},
    {37, "strings.sysop-menu", kStrings, 9, 0, "SysOp-Menu", 44, "Viewing SysOp-Menu", kTextRule, kFirst45,
     "This Text is shown to User if SysOp uses his Menu (F1)", kText,
     "Shown to the caller while the SysOp uses his menu (F1)."},
    {38, "strings.textfile-viewer", kStrings, 8, 0, "TextFile-Viewer", 44, "Preparing to view a text-file",
     kTextRule, kFirst45, "This Text is shown to User if SysOp loads a Text-File", kText,
     "Shown to the caller while the SysOp views a text file."},
    {39, "general.sysop-key-password", kGeneral, 4, 0, "SysOp-Key-Password", 8, "KVEX", kUpperCaseRule,
     kUpper, "", kPassword, "The password the door asks for at the SysOp's keys; OFF switches it off."},
    {40, "general.black-user-1", kGeneral, 3, 1, "Black User #1", 28, kEmptySlot, kUserNameRule, kAsIs, "",
     kUserList, "A user who is put offline when he tries to page the SysOp; EMPTY SLOT marks a free slot."},
    {41, "general.black-user-2", kGeneral, 3, 2, "Black User #2", 28, kEmptySlot, kUserNameRule, kAsIs, "",
     kUserList, "A user who is put offline when he tries to page the SysOp; EMPTY SLOT marks a free slot."},
    {42, "general.black-user-3", kGeneral, 3, 3, "Black User #3", 28, kEmptySlot, kUserNameRule, kAsIs, "",
     kUserList, "A user who is put offline when he tries to page the SysOp; EMPTY SLOT marks a free slot."},
    {43, "general.black-user-4", kGeneral, 3, 4, "Black User #4", 28, kEmptySlot, kUserNameRule, kAsIs, "",
     kUserList, "A user who is put offline when he tries to page the SysOp; EMPTY SLOT marks a free slot."},
    {44, "general.black-user-5", kGeneral, 3, 5, "Black User #5", 28, kEmptySlot, kUserNameRule, kAsIs, "",
     kUserList, "A user who is put offline when he tries to page the SysOp; EMPTY SLOT marks a free slot."},
    {45, "general.black-user-6", kGeneral, 3, 6, "Black User #6", 28, kEmptySlot, kUserNameRule, kAsIs, "",
     kUserList, "A user who is put offline when he tries to page the SysOp; EMPTY SLOT marks a free slot."},
    {46, "general.black-user-7", kGeneral, 3, 7, "Black User #7", 28, kEmptySlot, kUserNameRule, kAsIs, "",
     kUserList, "A user who is put offline when he tries to page the SysOp; EMPTY SLOT marks a free slot."},
    {47, "general.black-user-8", kGeneral, 3, 8, "Black User #8", 28, kEmptySlot, kUserNameRule, kAsIs, "",
     kUserList, "A user who is put offline when he tries to page the SysOp; EMPTY SLOT marks a free slot."},
    {48, "general.black-user-9", kGeneral, 3, 9, "Black User #9", 28, kEmptySlot, kUserNameRule, kAsIs, "",
     kUserList, "A user who is put offline when he tries to page the SysOp; EMPTY SLOT marks a free slot."},
    {49, "general.black-user-10", kGeneral, 3, 10, "Black User #10", 28, kEmptySlot, kUserNameRule, kAsIs, "",
     kUserList, "A user who is put offline when he tries to page the SysOp; EMPTY SLOT marks a free slot."},
    {50, "toggles.ucase-color-sysop", kToggles, 9, 0, "UCase-Color (SysOp)", 0, "9", kColourRule, kSquare,
     "Uppercase Chat-Text-Color (SysOp)", kColour, "The colour of the SysOp's capital letters in chat."},
    {51, "toggles.ucase-color-user", kToggles, 8, 0, "UCase-Color (User)", 0, "11", kColourRule, kSquare,
     "Uppercase Chat-Text-Color (User)", kColour, "The colour of the caller's capital letters in chat."},
    {52, "toggles.cap-lamp", kToggles, 2, 0, "Cap-Lamp", 0, "ON", kOnOffRule, kUpper,
     "Turn the CAPS-LOCK Lamp on if a User left a Mail", kSwitch,
     "ON lights the Caps-Lock lamp when a caller left a mail."},
    {53, "strings.blacklist-text", kStrings, 3, 0, "Blacklist-Text", 44, "Move'ya fuckin'ass outa'my house!",
     kTextRule, kFirst45, "This Text is shown if a blacklisted User pages SysOp", kText,
     "Shown to a black-listed caller who pages the SysOp."},
    {54, "toggles.equalizer", kToggles, 3, 0, "Equalizer", 0, "ON", kOnOffRule, kUpper,
     "3-Lamps Flashing on Keyboard if User pages the SysOp", kSwitch,
     "ON flashes the keyboard's lamps while a caller pages."},
    kNotEdited(55, "sound-setup.page-song-1-file", "TWT1.SND", "The sound file of page song 1."),
    {56, "sound-setup.page-song-1-title", kSoundSetup, 5, 0, "Title of Page-Song 1", 17, "Suicide", kTextRule,
     kFirst17, "Title of the Page-Song in the Lightbar-Selection-List", kText,
     "The title of page song 1 in the door's list of songs."},
    kNotEdited(57, "sound-setup.page-song-2-file", "TWT2.SND", "The sound file of page song 2."),
    {58, "sound-setup.page-song-2-title", kSoundSetup, 6, 0, "Title of Page-Song 2", 17, "Rose of Texas",
     kTextRule, kFirst17, "Title of the Page-Song in the Lightbar-Selection-List", kText,
     "The title of page song 2 in the door's list of songs."},
    kNotEdited(59, "sound-setup.page-song-3-file", "TWT3.SND", "The sound file of page song 3."),
    {60, "sound-setup.page-song-3-title", kSoundSetup, 7, 0, "Title of Page-Song 3", 17, "The Boxer",
     kTextRule, kFirst17, "Title of the Page-Song in the Lightbar-Selection-List", kText,
     "The title of page song 3 in the door's list of songs."},
    kNotEdited(61, "sound-setup.page-song-4-file", "TWT4.SND", "The sound file of page song 4."),
    {62, "sound-setup.page-song-4-title", kSoundSetup, 8, 0, "Title of Page-Song 4", 17, "Top of the World",
     kTextRule, kFirst17, "Title of the Page-Song in the Lightbar-Selection-List", kText,
     "The title of page song 4 in the door's list of songs."},
    kNotEdited(63, "sound-setup.page-song-5-file", "TWT5.SND", "The sound file of page song 5."),
    {64, "sound-setup.page-song-5-title", kSoundSetup, 9, 0, "Title of Page-Song 5", 17, "Yankee Doodle",
     kTextRule, kFirst17, "Title of the Page-Song in the Lightbar-Selection-List", kText,
     "The title of page song 5 in the door's list of songs."},
    kNotEdited(65, "sound-setup.page-song-6-file", "TWT6.SND", "The sound file of page song 6."),
    {66, "sound-setup.page-song-6-title", kSoundSetup, 10, 0, "Title of Page-Song 6", 17, "Part of Starwars",
     kTextRule, kFirst17, "Title of the Page-Song in the Lightbar-Selection-List", kText,
     "The title of page song 6 in the door's list of songs."},
    kNotEdited(67, "sound-setup.page-song-7-file", "TWT7.SND", "The sound file of page song 7."),
    {68, "sound-setup.page-song-7-title", kSoundSetup, 11, 0, "Title of Page-Song 7", 17, "Equinoxe",
     kTextRule, kFirst17, "Title of the Page-Song in the Lightbar-Selection-List", kText,
     "The title of page song 7 in the door's list of songs."},
    kNotEdited(69, "sound-setup.page-song-8-file", "TWT8.SND", "The sound file of page song 8."),
    {70, "sound-setup.page-song-8-title", kSoundSetup, 12, 0, "Title of Page-Song 8", 17, "Sweet Child",
     kTextRule, kFirst17, "Title of the Page-Song in the Lightbar-Selection-List", kText,
     "The title of page song 8 in the door's list of songs."},
    kNotEdited(71, "sound-setup.page-song-9-file", "TWT9.SND", "The sound file of page song 9."),
    {72, "sound-setup.page-song-9-title", kSoundSetup, 13, 0, "Title of Page-Song 9", 17, "Popcorn",
     kTextRule, kFirst17, "Title of the Page-Song in the Lightbar-Selection-List", kText,
     "The title of page song 9 in the door's list of songs."},
    {73, "strings.choose-song", kStrings, 4, 0, "Choose Song", 44, "It's time to choose a cool Song",
     kTextRule, kFirst45, "This Text is shown to inform the User to choose a Tune", kText,
     "Asks the caller to choose a tune."},
    {74, "strings.choosing-instr", kStrings, 5, 0, "Choosing Instr.", 44,
     "Use Arrow-Keys and ENTER to select !", kTextRule, kFirst45,
     "This fading Text tells how to select a song", kText,
     "The fading text that tells the caller how to select a song."},
    {75, "toggles.auto-cap-session", kToggles, 5, 0, "Auto-Cap Session", 0, "OFF", kOnOffRule, kUpper,
     "Auto-Capturing of all Chat-Sessions", kSwitch, "ON captures every chat automatically."},
    {76, "toggles.leave-a-mail", kToggles, 11, 0, "Leave a Mail", 0, "YES", kYesNoRule, kUpper,
     "Allow User to leave a Mail after unsuccessfull Page?", kSwitch,
     "YES lets a caller leave a mail after a page nobody answered."},
    {77, "paths.f2-cmd-line", kPaths, 3, 0, "F2 Cmd-Line", 46, "C:\\RA\\RAMGR.EXE", kUpperCaseRule, kUpper,
     "Command-Line to be executed if SysOp presses F2", kPath,
     "The command line the door runs when the SysOp presses F2."},
    {78, "paths.f3-cmd-line", kPaths, 4, 0, "F3 Cmd-Line", 46, "C:\\RA\\RACONFIG.EXE", kUpperCaseRule, kUpper,
     "Command-Line to be executed if SysOp presses F3", kPath,
     "The command line the door runs when the SysOp presses F3."},
    {79, "paths.logfile-path", kPaths, 5, 0, "LogFile-Path", 46, "C:\\RA\\LOGS", kLogDirectoryRule, kUpper,
     "Path to the DIR where TWINTALK should create his LOG", kPath,
     "The directory the door writes its log into; the door names the log file itself."},
    {80, "toggles.end-flash", kToggles, 4, 0, "End-Flash", 0, "ON", kOnOffRule, kUpper,
     "Animation at the end of each Chat-Session", kSwitch, "ON plays an animation at the end of each chat."},
    {81, "sound-setup.soundblaster", kSoundSetup, 1, 0, "SoundBlaster", 0, "NO", kYesNoRule, kAsIs,
     "Use SoundBlaster for Paging and Effects", kSwitch,
     "YES uses a SoundBlaster card for paging and effects."},
    {82, "sound-setup.blaster-port", kSoundSetup, 2, 0, "Blaster Port", 3, "220", Number(500, "220"), kAsIs,
     "SoundBlaster Port (This is usually 220)", kNumber,
     "The SoundBlaster card's I/O port, written as its usual hexadecimal number without a suffix (220)."},
    {83, "sound-setup.blaster-irq", kSoundSetup, 3, 0, "Blaster IRQ", 2, "7", Number(20, "7"), kAsIs,
     "SoundBlaster IRQ (This is usually 7 or 5)", kNumber, "The SoundBlaster card's interrupt line (IRQ)."},
    {84, "sound-setup.blaster-dma", kSoundSetup, 4, 0, "Blaster DMA", 1, "1", Number(kNoBound, "1"), kAsIs,
     "SoundBlaster DMA (This is usually 1 or 3)", kNumber, "The SoundBlaster card's DMA channel."},
    {85, "strings.soundplayer", kStrings, 10, 0, "SoundPlayer", 44, "SysOp is using the SoundPlayer",
     kTextRule, kFirst45, "This Text is shown if the SysOp chooses a Song in Chat", kText,
     "Shown to the caller while the SysOp chooses a song in chat."},
    {86, "paths.receive-dir", kPaths, 6, 0, "Receive-Dir", 46, "C:\\", kDirectoryRule, kUpper,
     "Where incomming Files are stored (MUST EXIST!)", kPath,
     "The directory where the files a caller sends are stored."},
    {87, "strings.upload-string", kStrings, 11, 0, "Upload-String", 44,
     "SysOp is preparing an Upload for you ...", kTextRule, kFirst45,
     "This Text is shown if the SysOp selects a file to send", kText,
     "Shown to the caller while the SysOp selects a file to send."},
    {88, "toggles.post-netmails", kToggles, 12, 0, "Post NetMails", 0, "YES", kYesNoRule, kUpper,
     "Post Msgs left by User into Netmail-Folder ? (.MSG)", kSwitch,
     "YES posts the messages callers leave into the netmail folder (as .MSG files); the receiver's name and "
     "address then count."},
    {89, "toggles.address", kToggles, 15, 0, "Address", 22, "0:0/0.0", kAddressRule, kAsIs,
     "The fidonet-style Address of your Bbs (Receiver-Addr)", kAddress,
     "The FidoNet-style address of the board, to which the netmails callers leave are addressed."},
    {90, "toggles.name-of-receiver", kToggles, 14, 0, "Name of Receiver", 28, "Tom Miller", kTextRule, kAsIs,
     "Name of the person who receives the Netmails", kName,
     "The name of the person to whom the netmails callers leave are addressed."},
    {91, "paths.netmails", kPaths, 7, 0, "NetMails", 46, "C:\\MCMAIL\\NETMAIL\\", kNetMailDirectoryRule,
     kUpper, "Path to your NetMail-Folder (e.g. 'C:\\MCMAIL\\NETMAIL)", kPath,
     "The netmail folder the door posts callers' messages into."},
    {92, "toggles.random-sound-play", kToggles, 10, 0, "Random-Sound-Play", 0, "YES", kYesNoRule, kUpper,
     "Randomly start playing a Soundblaster Song in Chat ?", kSwitch,
     "YES plays a random SoundBlaster song during chat."},
    // Reserved lines: kept as loaded and saved back.
    kNotEdited(93, "reserved.line-93", "", kReserved),
    kNotEdited(94, "reserved.line-94", "", kReserved),
    kNotEdited(95, "reserved.line-95", "", kReserved),
    kNotEdited(96, "reserved.line-96", "", kReserved),
    kNotEdited(97, "reserved.line-97", "", kReserved),
    kNotEdited(98, "reserved.line-98", "", kReserved),
    kNotEdited(99, "reserved.line-99", "", kReserved),
    kNotEdited(100, "reserved.layout-marker", std::string_view(&kFormatMarker, 1),
               "The layout marker: the code 1 that begins this line tells the door and this program that the "
               "file has the present layout."),
    // Never loaded or saved; only a new file carries a blank for each.
    kNotEdited(101, "", " ", {}),
    kNotEdited(102, "", " ", {}),
}};

// Compares the entry number written in each row with the row's position. If the row of entry 50
// were left out, position 49 would hold entry 51 and the check would fail there. Only the numbers
// are compared: two rows with the same key, or with the same menu, item and slot, would pass, and
// the searches below would then find the one with the lower entry.
constexpr bool InEntryOrder() {
  for (int i = 0; i < kFieldCount; ++i) {
    // Positions count from 0 and entries from 1, hence i + 1.
    if (kFields[static_cast<std::size_t>(i)].index != i + 1) return false;
  }
  return true;
}
// Stops the build instead of the program. Without it a row in the wrong place would make Field()
// hand out another entry's default and rule, and a new file would have its lines in the wrong
// order.
static_assert(InEntryOrder(), "the field table must list entries 1-102 in order");

}  // namespace

// Throws for an index outside 1 to kFieldCount. That includes 0, which FieldIndexOf returns when
// nothing matches, so test its answer before passing it on.
const FieldInfo& Field(int index) {
  // Has to come before the access: operator[] of std::array checks nothing, and index 0 would
  // become a huge unsigned position after the subtraction and the cast.
  if (index < 1 || index > kFieldCount) throw std::out_of_range("field index");
  // No search is needed, as the order check above has proved that entry 1 is at position 0 and
  // entry 102 at position 101.
  return kFields[static_cast<std::size_t>(index - 1)];
}

// Copies the default by its length, not up to a terminator. Entry 100 depends on that: its default
// is a view of the single character kFormatMarker, with no NUL promised behind it. An index out of
// range throws, as in Field().
std::string DefaultValue(int index) { return std::string(Field(index).default_value); }

// Hands out the rows themselves, in entry order; DefaultConfigFileContent relies on that order to
// put each default on its own line of the file. The rows no menu edits are among them, and so are
// entries 101 and 102, so a caller that wants only the lines a file is loaded from must stop at
// 100.
std::span<const FieldInfo> AllFields() { return kFields; }

// Walks the table until menu, item and slot all match. Rows outside the user lists have slot 0,
// those in the lists slots 1 to 10. General item 3 with slot 4 therefore gives entry 43, while the
// same item with slot 0 gives 0, as does Toggles item 13, which no row has.
int FieldIndexOf(Menu menu, int item, int slot) {
  // Otherwise kNone with item 0 and slot 0 would match the first row built by kNotEdited and give
  // 55, the file of page song 1, as if a menu led to it.
  if (menu == kNone) return 0;
  for (const FieldInfo& field : kFields) {
    // The slot has to be compared too, since ten rows share each user-list item: by menu and item
    // alone, every quiet user would come out as entry 20.
    if (field.menu == menu && field.item == item && field.slot == slot) return field.index;
  }
  // 0 can mean that nothing was found because entries start at 1.
  return 0;
}

// Compares keys exactly, letter case included: paging.silent-bell finds the row of entry 19,
// Paging.Silent-Bell finds nothing. The pointer leads into the table, so the caller does not own
// the row and must not delete it.
const FieldInfo* FieldOfKey(std::string_view key) {
  // An empty key is turned away before the search, so asking for nothing finds no row, not even
  // one that carries no key.
  if (key.empty()) return nullptr;
  for (const FieldInfo& field : kFields) {
    // The loop variable is a reference, so this is the address of the row in the table; with a
    // copy the pointer would dangle as soon as the function returned.
    if (field.key == key) return &field;
  }
  // An unknown key is an ordinary answer here, where a wrong index in Field() throws, so callers
  // must test for nullptr before using the row.
  return nullptr;
}

}  // namespace tw
