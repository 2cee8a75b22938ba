// Prints twconfig's completion for one shell (bash, zsh or fish), straight
// from the field table, so that the shell offers exactly the keys that --get,
// --set and --reset know, and for a switch or a colour the values it takes.
//
//   tw_completions bash|zsh|fish > FILE
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_options.h"
#include "config/field_table.h"
#include "config/setting_description.h"
#include "config/setting_keys.h"

namespace {

using tw::CommandOption, tw::CommandOptions, tw::OneLineHelp, tw::OptionTakes;

// Names, help and values are held raw; quoting is left to the printers. PrintBash writes names and
// values bare in its case arms, and values are later joined and split again at blanks, so a value
// with a blank in it would be offered as two words.
struct Key {
  std::string name;
  std::string help;                 // its label in the menus
  std::vector<std::string> values;  // what a switch or a colour takes; empty for free text
};

std::vector<Key> Keys() {
  std::vector<Key> keys;
  // By reference, since the check below compares addresses: a copy of the field would match
  // nothing and the list would come out empty.
  for (const tw::FieldInfo& field : tw::AllFields()) {
    // The keys that name a setting: lines 1-99.
    if (field.key.empty() || tw::FieldOfSettingKey(field.key) != &field) continue;
    const tw::SettingDescription description = tw::DescribeSetting(field);
    // A setting without a label is one the menus don't show; its place then serves as the help.
    Key key{description.key, description.label.empty() ? description.place : description.label, {}};
    // Other kinds of rule leave the values empty, and the printers then write no values for that
    // key.
    if (field.rule.kind == tw::RuleKind::kSwitch) {
      key.values = {std::string(field.rule.first), std::string(field.rule.second)};
    } else if (field.rule.kind == tw::RuleKind::kColour) {
      // As decimal text, "1" to "15"; 0 is not offered.
      for (int colour = 1; colour <= 15; ++colour) key.values.push_back(std::to_string(colour));
    }
    keys.push_back(std::move(key));
  }
  return keys;
}

// Text inside single quotes, for sh and zsh ('\'' closes, quotes, reopens).
std::string ShQuoted(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  return out + "'";
}

// Text inside single quotes for fish, where \' and \\ are escapes.
std::string FishQuoted(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'' || c == '\\') out += '\\';
    out += c;
  }
  return out + "'";
}

// One blank between words and none at the ends; no words give an empty string. The shells split
// the result at its blanks again.
std::string Joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& word : words) out += (out.empty() ? "" : " ") + word;
  return out;
}

// The lists and _twconfig_values come first, as the fixed function printed last reads them by
// name.
void PrintBash(const std::vector<Key>& keys) {
  std::printf("# bash completion of twconfig, written by its build from the table of settings.\n\n");
  std::string names;
  for (const Key& key : keys) names += (names.empty() ? "" : " ") + key.name;
  // Quoted as one word: bare, the shell would assign the first name only and run the second as a
  // command.
  std::printf("_twconfig_keys=%s\n", ShQuoted(names).c_str());
  std::vector<std::string> options;
  for (const CommandOption& option : CommandOptions()) {
    options.emplace_back(option.name);
    // Names and aliases share one list, so a lone "-" offers both.
    if (!option.alias.empty()) options.emplace_back(option.alias);
  }
  std::printf("_twconfig_options=%s\n\n", ShQuoted(Joined(options)).c_str());
  std::printf("# The values a setting takes, where they are few.\n_twconfig_values() {\n    case $1 in\n");
  for (const Key& key : keys) {
    // A key without values gets no arm, so _twconfig_values prints nothing for it and no value is
    // offered.
    if (!key.values.empty())
      std::printf("        %s) echo %s ;;\n", key.name.c_str(), Joined(key.values).c_str());
  }
  std::printf("    esac\n}\n\n");
  // Printed through "%s" because the script has % signs of its own. For a colour KEY, --set=KEY=1
  // splits at its first '=' into option --set and value KEY=1; compgen then gives KEY=1 and KEY=10
  // to KEY=15. `before` is "--set=", which makes each reply the whole word again, and where '='
  // breaks words `cut` is "--set=KEY=", so that readline gets just 1, 10 ... 15. For --set-from,
  // "-" is offered only while nothing is typed.
  std::printf("%s",
              "_twconfig() {\n"
              "    local cur prev words cword\n"
              "    _init_completion -n = || return\n"
              "    # The option whose value is typed, and the value typed so far.\n"
              "    local word=$cur option='' value=$cur\n"
              "    if [[ $cur == --*=* ]]; then\n"
              "        option=${cur%%=*} value=${cur#*=}\n"
              "    elif [[ $cur != -* ]]; then\n"
              "        case $prev in --get | --reset | --set | --set-from) option=$prev ;; esac\n"
              "    fi\n"
              "    local -a replies=()\n"
              "    case $option in\n"
              "        --get | --reset)\n"
              "            mapfile -t replies < <(compgen -W \"$_twconfig_keys\" -- \"$value\") ;;\n"
              "        --set)\n"
              "            if [[ $value == *=* ]]; then\n"
              "                local key=${value%%=*}\n"
              "                mapfile -t replies < <(compgen -P \"$key=\" -W \"$(_twconfig_values "
              "\"$key\")\" -- \"${value#*=}\")\n"
              "            else\n"
              "                mapfile -t replies < <(compgen -S = -W \"$_twconfig_keys\" -- \"$value\")\n"
              "                compopt -o nospace\n"
              "            fi ;;\n"
              "        --set-from)\n"
              "            cur=$value\n"
              "            _filedir\n"
              "            replies=(\"${COMPREPLY[@]}\")\n"
              "            [[ -z $value ]] && replies+=(-) ;;\n"
              "        *)\n"
              "            if [[ $cur == -* ]]; then\n"
              "                mapfile -t replies < <(compgen -W \"$_twconfig_options\" -- \"$cur\")\n"
              "            else\n"
              "                _filedir\n"
              "                replies=(\"${COMPREPLY[@]}\")\n"
              "            fi ;;\n"
              "    esac\n"
              "    # Each reply as the whole word; readline replaces only what follows\n"
              "    # the word's last '=' when '=' separates words.\n"
              "    local before=${word:0:${#word}-${#value}} cut=''\n"
              "    [[ $COMP_WORDBREAKS == *=* && $word == *=* ]] && cut=${word%\"${word##*=}\"}\n"
              "    COMPREPLY=()\n"
              "    local reply\n"
              "    for reply in \"${replies[@]}\"; do\n"
              "        reply=$before$reply\n"
              "        COMPREPLY+=(\"${reply#\"$cut\"}\")\n"
              "    done\n"
              "} &&\n"
              "    complete -F _twconfig twconfig\n");
}

void PrintZsh(const std::vector<Key>& keys) {
  // compinit looks for #compdef on the file's first line, so nothing may be printed before it. The
  // file's body runs as a function, hence the `local` arrays, which the helpers called from it can
  // see.
  std::printf(
      "#compdef twconfig\n# zsh completion of twconfig, written by its build from the table of "
      "settings.\n\n");
  std::printf("local -a twconfig_keys=(\n");
  // _describe splits each entry at the first plain colon, so a key's name must have none.
  for (const Key& key : keys) std::printf("  %s\n", ShQuoted(key.name + ":" + key.help).c_str());
  std::printf(")\n# The values a setting takes, where they are few.\nlocal -A twconfig_values=(\n");
  for (const Key& key : keys) {
    // The values are quoted into one word because the array is read as pairs: bare, 1 2 3 would
    // turn into further keys and values.
    if (!key.values.empty()) std::printf("  %s %s\n", key.name.c_str(), ShQuoted(Joined(key.values)).c_str());
  }
  // Each helper is defined only if no function of that name exists. After compset, IPREFIX ends in
  // "KEY=", with or without "--set=" before it; dropping the last '=' and then all up to the one
  // before leaves KEY. The text ends in a backslash, so the specs printed below are arguments of
  // _arguments.
  std::printf("%s",
              ")\n\n"
              "(( $+functions[_twconfig_settings_file] )) || _twconfig_settings_file() {\n"
              "  _files\n"
              "  [[ -z $PREFIX ]] && compadd -- -\n"
              "}\n"
              "(( $+functions[_twconfig_key] )) || _twconfig_key() {\n"
              "  _describe -t keys setting twconfig_keys\n"
              "}\n"
              "# KEY=VALUE: the key with its '=', then the values a switch or colour takes.\n"
              "(( $+functions[_twconfig_setting] )) || _twconfig_setting() {\n"
              "  if compset -P '*='; then\n"
              "    local key=${${IPREFIX%=}##*=}\n"
              "    local -a values=(${=twconfig_values[$key]})\n"
              "    # In the table's order (-V): colours 1 2 ... 15, not 1 10 11 ...\n"
              "    (( $#values )) && _wanted -V values expl \"value of $key\" compadd -a values\n"
              "  else\n"
              "    _describe -t keys setting twconfig_keys -S =\n"
              "  fi\n"
              "}\n\n"
              "_arguments -S \\\n");
  for (const CommandOption& option : CommandOptions()) {
    // An option that works on no file stands alone.
    const char* exclusive = option.mode != tw::Invocation::Mode::kMenus && !option.takes_path ? "(- *)" : "";
    const std::string help = "[" + OneLineHelp(option) + "]";
    // The order is fixed by _arguments: exclusions, '*' for an option that may be repeated, name,
    // '=' if a value follows, help, then message and action. One that takes a key ends as
    // --NAME=[HELP]:setting:_twconfig_key.
    std::string argument = std::string(exclusive) + (option.repeats ? "*" : "") + std::string(option.name) +
                           (option.takes == OptionTakes::kNothing ? "" : "=") + help;
    switch (option.takes) {
      case OptionTakes::kNothing: break;
      case OptionTakes::kKey: argument += ":setting:_twconfig_key"; break;
      case OptionTakes::kSetting: argument += ":setting=value:_twconfig_setting"; break;
      case OptionTakes::kFile:
        argument += ":settings file (- for standard input):_twconfig_settings_file";
        break;
    }
    std::printf("  %s \\\n", ShQuoted(argument).c_str());
    if (!option.alias.empty()) {
      // The alias gets no '*', '=' or action, so this spec describes one that takes no value and
      // is given once.
      std::printf("  %s \\\n", ShQuoted(std::string(exclusive) + std::string(option.alias) + help).c_str());
    }
  }
  // No backslash here: this line ends the _arguments command.
  std::printf("  ':TWINTALK.CFG or its directory:_files'\n");
}

void PrintFish(const std::vector<Key>& keys) {
  std::printf("# fish completion of twconfig, written by its build from the table of settings.\n\n");
  // This text is itself a format, so %% prints the single % of fish's own printf, which repeats
  // its format for each argument: one key a line.
  std::printf("function __twconfig_keys\n    printf '%%s\\n' \\\n");
  // fish shows what follows the tab as the description.
  for (const Key& key : keys) std::printf("        %s \\\n", FishQuoted(key.name + "\t" + key.help).c_str());
  // The newline at the start is needed: the last key's line ends in a backslash, and without an
  // empty line after it `end` would be one more argument of printf. In __twconfig_setting,
  // --set=KEY=1 loses its "--set=" and gives the key KEY; a token with no '=' yet gets the keys,
  // each with '=' put before its tab.
  std::printf("%s",
              "\nend\n\n"
              "# KEY= for each key, then the values of a switch or colour after its '='.\n"
              "function __twconfig_setting\n"
              "    set -l token (string replace -r -- '^--set=' '' (commandline -ct))\n"
              "    if not string match -q -- '*=*' $token\n"
              "        __twconfig_keys | string replace -r -- '^([^\\t]*)' '$1='\n"
              "        return\n"
              "    end\n"
              "    set -l key (string split -m 1 -- = $token)[1]\n"
              "    set -l values\n"
              "    switch $key\n");
  for (const Key& key : keys) {
    if (key.values.empty()) continue;
    std::printf("        case %s\n            set values %s\n", FishQuoted(key.name).c_str(),
                Joined(key.values).c_str());
  }
  // fish expands $key=$values once for each value: KEY=1, KEY=2 and so on.
  std::printf("    end\n    printf '%%s\\n' $key=$values\nend\n\n");
  for (const CommandOption& option : CommandOptions()) {
    // fish names a long option without its dashes, a short one by its letter.
    std::string line = "complete -c twconfig -l " + std::string(option.name.substr(2));
    if (!option.alias.empty()) line += " -s " + std::string(option.alias.substr(1));
    // -x asks for a value and offers no files; for a file, -r asks for one, -F keeps the file
    // names and -a adds "-" for standard input.
    switch (option.takes) {
      case OptionTakes::kNothing: break;
      case OptionTakes::kKey: line += " -x -a '(__twconfig_keys)'"; break;
      // -k: a switch's words and the colours in the table's order.
      case OptionTakes::kSetting: line += " -x -k -a '(__twconfig_setting)'"; break;
      case OptionTakes::kFile: line += " -r -F -a -"; break;
    }
    std::printf("%s -d %s\n", line.c_str(), FishQuoted(OneLineHelp(option)).c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Any other count of arguments gives the empty name, which matches no shell and ends in the
  // usage message.
  const std::string_view shell = argc == 2 ? argv[1] : "";
  const std::vector<Key> keys = Keys();
  if (shell == "bash") {
    PrintBash(keys);
  } else if (shell == "zsh") {
    PrintZsh(keys);
  } else if (shell == "fish") {
    PrintFish(keys);
  } else {
    std::fprintf(stderr, "usage: tw_completions bash|zsh|fish\n");
    return 2;
  }
  // The results of printf go unchecked above; the stream keeps its error flag, so one test here
  // reports a write that has failed by now.
  return std::ferror(stdout) ? 1 : 0;
}
