// Prints the settings as a man(7) list for the manual page, one entry a line
// of TWINTALK.CFG, each the setting's description (as --explain prints it)
// made from the field table, so that the page names exactly the keys that
// --list, --get and --set know, with their rules, widths and defaults.
#include <cstdio>
#include <string>
#include <string_view>

#include "config/field_table.h"
#include "config/setting_description.h"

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

// Text as lines of at most 72 characters (mandoc wants input lines of 80
// bytes at most, escapes included), broken at blanks.
void PrintText(std::string_view text) {
  constexpr std::size_t kWidth = 72;
  while (!text.empty()) {
    std::size_t cut = text.size();
    if (cut > kWidth) {
      cut = text.rfind(' ', kWidth);
      if (cut == std::string_view::npos || cut == 0) cut = text.find(' ');
      if (cut == std::string_view::npos) cut = text.size();
    }
    std::printf("%s\n", Roff(text.substr(0, cut), false).c_str());
    text.remove_prefix(cut);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
}

// One key's entry: where the menus edit it and their help line, what the
// door does with it, its kind and field, its rule, its default.
void PrintEntry(const tw::FieldInfo& field) {
  const tw::SettingDescription d = tw::DescribeSetting(field);
  std::printf(".TP\n.BR %s \" (line %d)\"\n", Roff(d.key, true).c_str(), d.line);
  if (d.label.empty()) {
    std::printf("Not in the menus.\n");
  } else {
    std::printf("%s, \\(lq%s\\(rq%s\n", Roff(d.place, false).c_str(), Roff(d.label, false).c_str(),
                d.help.empty() ? "." : ":");
    if (!d.help.empty()) PrintText(d.help);
  }
  std::printf(".br\n");
  PrintText(d.use);
  std::printf(".br\n");
  std::string kind = d.kind;
  if (d.width > 0) kind += ", at most " + std::to_string(d.width) + " characters";
  PrintText("Kind: " + kind + ".");
  PrintText("Takes " + d.form + "; stored " + d.stored + ".");
  // "--set" is written as an option is, with minus signs.
  if (!d.replaced.empty()) {
    PrintText("In the menus " + d.replaced + ";");
    std::printf("\\-\\-set refuses it.\n");
  }
  if (!d.warned.empty()) PrintText("Stored with a warning: " + d.warned + ".");
  if (!d.words.empty()) PrintText("Words: " + d.words + ".");
  std::printf("Default: \\(lq%s\\(rq.\n", Roff(tw::ShownValue(d.default_value), true).c_str());
}

}  // namespace

int main() {
  for (const tw::FieldInfo& field : tw::AllFields()) {
    if (!field.key.empty()) PrintEntry(field);  // the two lines not in the file have no key
  }
  return std::ferror(stdout) ? 1 : 0;
}
