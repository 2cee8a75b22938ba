/*
 * Holds the fixed wording of the menus and the config entry behind each item, and prepares the
 * strings that are drawn. MenuDefinitionOf gives access to the table, which is built on first use
 * and not changed afterwards. InitMenuTexts makes padded copies of its labels and help lines for
 * the drawing code, and InitUserListLabels builds the numbered labels of the two user lists. Both
 * fill structures owned by the caller and have to run before those texts are looked up.
 */
#include "frame/menu_texts.h"

#include <stdexcept>

namespace tw {

namespace {

using F = ValueForm;

// Shared by the seven Page-Times items, Monday to Sunday. It is exactly 54 characters long, the
// full help line width, so PadTo adds nothing and any longer wording would stick out past the
// other help lines.
const char* const kPageTimesHelp = "Paging-Hours (NOTE: Format is XX:XX-XX:XX  important!)";
// Shared by the nine song titles of Sound-Setup. Those are items 5 to 13 and show every second
// entry from 56 to 72, so item n shows entry 2n + 46.
const char* const kSongTitleHelp = "Title of the Page-Song in the Lightbar-Selection-List";

// Position carries meaning throughout this table. Menu m is element m - 1, so the order must match
// the menu constants in the header. Within a menu, item n is drawn on row n + 3 and its number is
// what RunMenuAction passes to the editors, so inserting or moving an item shifts rows and actions
// alike. In Toggles, the empty item 13 and the receiver items 14 and 15 are also tested by number
// in the drawing code.
const std::array<MenuDefinition, kMenuCount>& Menus() {
  // Built once, on the first call. Later calls return the same object, so references into it stay
  // valid while the menus are in use.
  static const std::array<MenuDefinition, kMenuCount> menus = {{
      {"General", 5, 23,
       {
           {"  Program-Information", "Information about the Software", 0, F::kNone},
           {"  Quiet-User-Editor", "Disable paging with sound for certain Users", 0, F::kNone},
           {"  Black-List-Editor", "Kick all listed Users offline if they try to page you", 0,
            F::kNone},
           {"  SysOp-Key-Password", "View and edit SysOp-Password  'OFF' disables Pwd", 0,
            F::kNone},
           {"  Save & Exit", "Save the Config and Exit to Dos", 0, F::kNone},
           {"  Exit w/o Save", "Exit to Dos without saving", 0, F::kNone},
       }},
      {"Paths", 17, 17,
       {
           {"  Door.Sys     : ", "Path to the Door.Sys Dropfile (*N = Multiline-Node)", 1,
            F::kUpperCase},
           {"  Exitinfo.Bbs : ", "Enter Path to EXITINFO.BBS  (*N = Multiline-Node)", 36,
            F::kUpperCase},
           {"  F2 Cmd-Line  : ", "Command-Line to be executed if SysOp presses F2", 77,
            F::kUpperCase},
           {"  F3 Cmd-Line  : ", "Command-Line to be executed if SysOp presses F3", 78,
            F::kUpperCase},
           {"  LogFile-Path : ", "Path to the DIR where TWINTALK should create his LOG", 79,
            F::kUpperCase},
           {"  Receive-Dir  : ", "Where incomming Files are stored (MUST EXIST!)", 86,
            F::kUpperCase},
           {"  NetMails     : ", "Path to your NetMail-Folder (e.g. 'C:\\MCMAIL\\NETMAIL)", 91,
            F::kUpperCase},
       }},
      {"Toggles", 28, 23,
       {
           {"  Name-Type          : ", "Use Realname or Handle in Chat-Sessions ?", 6,
            F::kUpperCase},
           {"  Cap-Lamp           : ", "Turn the CAPS-LOCK Lamp on if a User left a Mail", 52,
            F::kUpperCase},
           {"  Equalizer          : ", "3-Lamps Flashing on Keyboard if User pages the SysOp", 54,
            F::kUpperCase},
           {"  End-Flash          : ", "Animation at the end of each Chat-Session", 80,
            F::kUpperCase},
           {"  Auto-Cap Session   : ", "Auto-Capturing of all Chat-Sessions", 75, F::kUpperCase},
           {"  Chat-Color (User)  : ", "Normal Chat-Text-Color (User)", 10, F::kColour},
           {"  Chat-Color (SysOp) : ", "Normal Chat-Text-Color (SysOp)", 9, F::kColour},
           {"  UCase-Color (User) : ", "Uppercase Chat-Text-Color (User)", 51, F::kColour},
           {"  UCase-Color (SysOp): ", "Uppercase Chat-Text-Color (SysOp)", 50, F::kColour},
           {"  Random-Sound-Play  : ", "Randomly start playing a Soundblaster Song in Chat ?", 92,
            F::kUpperCase},
           {"  Leave a Mail       : ", "Allow User to leave a Mail after unsuccessfull Page?", 76,
            F::kUpperCase},
           {"  Post NetMails      : ", "Post Msgs left by User into Netmail-Folder ? (.MSG)", 88,
            F::kUpperCase},
           {"", "", 0, F::kNone},  // the junction row between the two parts of the box
           {"  Name of Receiver   : ", "Name of the person who receives the Netmails", 90,
            F::kAsStored},
           {"  Address            : ", "The fidonet-style Address of your Bbs (Receiver-Addr)", 89,
            F::kAsStored},
       }},
      {"Paging", 41, 28,
       {
           {"  SysOp's Name            : ", "SysOp's Name or Handle", 2, F::kAsStored},
           {"  1. CoSysOp's Name       : ", "Name or Handle of #1 CoSysOp", 3, F::kAsStored},
           {"  2. CoSysOp's Name       : ", "Name or Handle of #2 CoSysOp", 4, F::kAsStored},
           {"  3. CoSysOp's Name       : ", "Name or Handle of #3 CoSysOp", 5, F::kAsStored},
           {"  Min. Page-Reason-Length : ", "Minimum Length for the Page-Reason to be accepted", 7,
            F::kAsStored},
           {"  Page-Duration (sec)     : ", "Seconds to play the Page-Tune (1-23 sec)", 8,
            F::kAsStored},
           {"  Emergency-Page-Password : ", "Password for Emergency-Page outside Paging-Hours", 18,
            F::kUpperCase},
           {"  Silent Bell             : ",
            "Silent-Page if User pages outside Hours (read manual!)", 19, F::kSilentBell},
           {"  Emergency-Level         : ",
            "Minimum Level a User must have to emergency-page SysOp", 33, F::kAsStored},
           {"  Max. Pages per Call     : ", "Maximum Pages allowed per Call", 35, F::kAsStored},
           {"  Page-Times (Monday)     : ", kPageTimesHelp, 11, F::kAsStored},
           {"  Page-Times (Tuesday)    : ", kPageTimesHelp, 12, F::kAsStored},
           {"  Page-Times (Wednesday)  : ", kPageTimesHelp, 13, F::kAsStored},
           {"  Page-Times (Thursday)   : ", kPageTimesHelp, 14, F::kAsStored},
           {"  Page-Times (Friday)     : ", kPageTimesHelp, 15, F::kAsStored},
           {"  Page-Times (Saturday)   : ", kPageTimesHelp, 16, F::kAsStored},
           {"  Page-Times (Sunday)     : ", kPageTimesHelp, 17, F::kAsStored},
       }},
      {"Sound-Setup", 53, 25,
       {
           {"  SoundBlaster         : ", "Use SoundBlaster for Paging and Effects", 81,
            F::kAsStored},
           {"  Blaster Port         : ", "SoundBlaster Port (This is usually 220)", 82,
            F::kAsStored},
           {"  Blaster IRQ          : ", "SoundBlaster IRQ (This is usually 7 or 5)", 83,
            F::kAsStored},
           {"  Blaster DMA          : ", "SoundBlaster DMA (This is usually 1 or 3)", 84,
            F::kAsStored},
           {"  Title of Page-Song 1 : ", kSongTitleHelp, 56, F::kFirst17},
           {"  Title of Page-Song 2 : ", kSongTitleHelp, 58, F::kFirst17},
           {"  Title of Page-Song 3 : ", kSongTitleHelp, 60, F::kFirst17},
           {"  Title of Page-Song 4 : ", kSongTitleHelp, 62, F::kFirst17},
           {"  Title of Page-Song 5 : ", kSongTitleHelp, 64, F::kFirst17},
           {"  Title of Page-Song 6 : ", kSongTitleHelp, 66, F::kFirst17},
           {"  Title of Page-Song 7 : ", kSongTitleHelp, 68, F::kFirst17},
           {"  Title of Page-Song 8 : ", kSongTitleHelp, 70, F::kFirst17},
           {"  Title of Page-Song 9 : ", kSongTitleHelp, 72, F::kFirst17},
       }},
      {"Strings", 71, 20,
       {
           {"  Page-Reason     : ", "'Why do you want to Chat?' Reason-Text", 31, F::kFirst45},
           {"  Outside Hours   : ", "This Text is shown if the User pages outside Hours", 32,
            F::kFirst45},
           {"  Blacklist-Text  : ", "This Text is shown if a blacklisted User pages SysOp", 53,
            F::kFirst45},
           {"  Choose Song     : ", "This Text is shown to inform the User to choose a Tune",
            73, F::kFirst45},
           {"  Choosing Instr. : ", "This fading Text tells how to select a song", 74,
            F::kFirst45},
           {"  Greeting-String : ", "Greeting-String '@'=UserName '#'=Handle '%'=ForeName", 30,
            F::kFirst45},
           {"  SysOp-Dos-Shell : ", "This Text is shown to User if SysOp is in Dos-Shell", 34,
            F::kFirst45},
           {"  TextFile-Viewer : ", "This Text is shown to User if SysOp loads a Text-File", 38,
            F::kFirst45},
           {"  SysOp-Menu      : ", "This Text is shown to User if SysOp uses his Menu (F1)",
            37, F::kFirst45},
           {"  SoundPlayer     : ", "This Text is shown if the SysOp chooses a Song in Chat",
            85, F::kFirst45},
           {"  Upload-String   : ", "This Text is shown if the SysOp selects a file to send",
            87, F::kFirst45},
       }},
  }};
  return menus;
}

// Only lengthens: "  Save & Exit" has 13 characters and gets 10 blanks to reach General's width of
// 23, while a text already at or over the width comes back unchanged.
std::string PadTo(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

}  // namespace

const MenuDefinition& MenuDefinitionOf(int menu_number) {
  // The range check has to come first, as the array access below is unchecked and menu number 0
  // would turn into a huge index. Numbers such as 0 or 7 throw instead.
  if (menu_number < 1 || menu_number > kMenuCount) throw std::out_of_range("menu number");
  return Menus()[static_cast<std::size_t>(menu_number - 1)];
}

// Padding the labels makes the highlight bar equally wide on each row of a menu and lets the
// values start in one column, since DrawValue continues where the label ended. The label width,
// the label column and ValueColumn therefore belong together: for Paging, 27 + 28 + 1 = 56.
void InitMenuTexts(MenuTexts& texts) {
  for (int m = 1; m <= kMenuCount; ++m) {
    const MenuDefinition& menu = MenuDefinitionOf(m);
    auto& labels = texts.labels[static_cast<std::size_t>(m - 1)];
    auto& help = texts.help_lines[static_cast<std::size_t>(m - 1)];
    // Emptying both lists first lets a repeated call replace the texts instead of appending a
    // second set behind them.
    labels.clear();
    help.clear();
    // Each item adds one label and one help line, the junction row included, so that item n stays
    // at index n - 1 in both lists. Skipping the junction row would shift the receiver items by
    // one.
    for (const MenuItemDefinition& item : menu.items) {
      // The junction row of the Toggles menu has no label to draw.
      labels.push_back(*item.label ? PadTo(item.label, static_cast<std::size_t>(menu.label_width))
                                   : std::string());
      // Help lines share row 23, and the padding lets a short one cover the remains of a longer
      // one drawn before it.
      help.push_back(PadTo(item.help, kHelpLineWidth));
    }
  }
}

// Fills all ten places of both arrays by assignment, so calling it again does no harm.
void InitUserListLabels(UserListLabels& labels) {
  for (int n = 1; n <= 10; ++n) {
    // The blank before the colon is dropped for 10 to keep the width: "#9 : " and "#10: " both
    // have 5 characters, which makes each finished label 18 long.
    const std::string number = "#" + std::to_string(n) + (n < 10 ? " : " : ": ");
    labels.quiet[static_cast<std::size_t>(n - 1)] = "  Quite User " + number;
    labels.black[static_cast<std::size_t>(n - 1)] = "  Black User " + number;
  }
}

}  // namespace tw
