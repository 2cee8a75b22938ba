// Prints the settings' key names as a man(7) list for the manual page, one
// entry a line of TWINTALK.CFG, straight from the field table, so that the
// page names exactly the keys that --list, --get and --set know.
#include <cstdio>
#include <string>
#include <string_view>

#include "config/field_table.h"
#include "ui/menu_layout.h"
#include "ui/menu_texts.h"

namespace {

// Text as roff shows it literally on a text line: backslashes escaped,
// hyphens as minus signs where the text is something to type, no sentence
// end inside the line, and never a request at the line's start.
std::string Roff(std::string_view text, bool typed) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-' && typed) {
      out += "\\-";
    } else {
      out += c;
    }
    // "e.g. 'C:..." is one sentence: a stop followed by a blank ends none.
    if (c == '.' || c == '!' || c == '?') {
      std::size_t next = i + 1;
      while (next < text.size() && (text[next] == '\'' || text[next] == '"' || text[next] == ')')) {
        out += text[next++];
      }
      i = next - 1;
      if (next < text.size() && text[next] == ' ') out += "\\&";
    }
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

std::string Trimmed(std::string text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string MenuTitle(tw::Menu menu) { return tw::LayoutOf(menu).title; }

// Where the menus edit a field and the help line they show for it, e.g.
// "Paging menu, \(lqPage-Duration (sec)\(rq: Seconds to play the Page-Tune (1-23 sec)".
void PrintPlace(const tw::FieldInfo& field) {
  if (field.menu == tw::Menu::kNone) {
    std::printf("Not in the menus; kept as the file holds it.\n");
    return;
  }
  std::string place = MenuTitle(field.menu) + " menu";
  std::string help(field.help);
  if (field.menu == tw::Menu::kGeneral) {
    // The user lists and the password are tools of the General menu, whose
    // item and help line stand for their fields.
    if (field.slot > 0) place += ", " + Trimmed(tw::MenuLabel(tw::Menu::kGeneral, field.item));
    if (help.empty()) help = Trimmed(tw::HelpLine(tw::Menu::kGeneral, field.item));
  }
  std::printf("%s, \\(lq%s\\(rq%s\n", Roff(place, false).c_str(), Roff(field.label, false).c_str(),
              help.empty() ? "" : ":");
  if (!help.empty()) std::printf("%s\n", Roff(help, false).c_str());
}

}  // namespace

int main() {
  for (const tw::FieldInfo& field : tw::AllFields()) {
    if (field.key.empty()) continue;  // not in the file
    std::printf(".TP\n.BR %s \" (line %d)\"\n", Roff(field.key, true).c_str(), field.index);
    PrintPlace(field);
  }
  return std::ferror(stdout) ? 1 : 0;
}
