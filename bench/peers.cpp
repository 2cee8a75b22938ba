// twconfig beside the programs a SysOp might pick for a menu instead, in one
// round-robin run on the same machine: dialog --menu, whiptail --menu and the
// smallest ncursesw menu (minimal_menu, built beside this), and its command
// line beside git config --file. Every program starts on an 80x25
// pseudo-terminal as xterm-256color; the child stops itself before its exec,
// so the CPU counted is the program's own from the exec on. Each figure is
// printed as its median with the quartiles, and each twconfig's ratio to the
// best peer and to dialog.
//
//   peers [--starts N] [--keys N] [--program NAME=PATH ...]
//
// --program adds another build of twconfig under NAME (the portable file,
// one linked with shared libraries).
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "program_screen.h"
#include "pty_terminal.h"

namespace {

namespace fs = std::filesystem;
using tw::e2e::PtyTerminal;

// Each wait gets this limit on its own: the first frame, the frame after every key and the end of
// the program.
constexpr auto kTimeout = std::chrono::milliseconds(20'000);

struct Samples {
  std::vector<double> values;
  // Linear interpolation between the two nearest ranks of a sorted copy, so `values` keeps the
  // order of measurement. For 1, 2, 3, 10 and q = 0.25, `at` is 0.75 and the result is 1 + (2 - 1)
  // * 0.75 = 1.75. No values give 0, which Ratio prints as "-" when it is the divisor.
  double Quantile(double q) const {
    if (values.empty()) return 0;
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const double at = q * static_cast<double>(sorted.size() - 1);
    const auto low = static_cast<std::size_t>(at);
    // With q = 1, or with a single value, `low` is already the last index; the clamp keeps the
    // upper neighbour inside the vector.
    const std::size_t high = std::min(low + 1, sorted.size() - 1);
    return sorted[low] + (sorted[high] - sorted[low]) * (at - static_cast<double>(low));
  }
  double Median() const { return Quantile(0.5); }
};

// The figures of one menu program.
struct MenuFigures {
  Samples start_cpu_ms;  // CPU from exec to the first frame
  Samples peak_kib;      // its peak resident memory then
  Samples pss_kib;       // its proportional share of memory while it waits for a key
  Samples key_ms;        // a highlight move: the key sent to the last byte of its frame
  Samples key_cpu_us;    // CPU for that move
};

// `is_twconfig` decides how MeasureStart recognises the first frame and whether the table treats
// the program as a peer or gives it ratios. `figures` gathers samples over all the rounds.
struct MenuProgram {
  std::string name;
  std::vector<std::string> argv;
  bool is_twconfig = false;
  MenuFigures figures;
};

struct CommandProgram {
  std::string name;
  std::vector<std::string> get, set_a, set_b;  // set_a and set_b alternate, so every --set changes the file
  bool is_twconfig = false;
  Samples get_cpu_ms, set_cpu_ms;
};

// Reads the file word by word and returns the number after the first word equal to `field`, colon
// included, so "Pss:" does not match "Pss_Anon:". A file that cannot be opened, or one without the
// field, gives 0.
long KibField(const std::string& path, const std::string& field) {
  std::ifstream in(path);
  std::string name;
  while (in >> name) {
    if (name == field) {
      long kib = 0;
      in >> kib;
      return kib;
    }
  }
  return 0;
}

tw::e2e::Launch LaunchOf(const std::vector<std::string>& argv, const fs::path& directory) {
  tw::e2e::Launch launch;
  launch.argv = argv;
  launch.env = tw::e2e::TerminalEnvironment("xterm-256color");
  // HOME is the benchmark's own directory, so a start-up file in the user's home, such as
  // dialog's, does not change what is measured.
  launch.env["HOME"] = directory.string();
  launch.directory = directory.string();
  launch.stop_before_exec = true;
  return launch;
}

// One start: to the first frame, then `keys` highlight moves (Down, Up, ...),
// then SIGTERM.
void MeasureStart(MenuProgram& program, const fs::path& directory, int keys) {
  PtyTerminal t;
  t.Start(LaunchOf(program.argv, directory));
  const bool twconfig = program.is_twconfig;
  // twconfig shows a title screen before its menu, so a first byte would come too early for it;
  // the test looks for the General menu itself. For a peer any output passes, and the end of its
  // frame is left to the wait for idle.
  t.WaitForIdle(
      [&](const PtyTerminal& s) { return twconfig ? tw::e2e::GeneralMenuReady(s) : s.BytesReceived() > 0; },
      program.name + "'s first frame", kTimeout);
  MenuFigures& f = program.figures;
  // Taken before any key is sent, so the start's figure holds none of the work for the highlight
  // moves. CpuSinceExec counts in seconds: 1e3 gives milliseconds here, and 1e6 below gives
  // microseconds.
  f.start_cpu_ms.values.push_back(t.CpuSinceExec() * 1e3);
  // The /proc entry can only be read for its memory while the program still runs, so this has to
  // come before the SIGTERM.
  const std::string proc = "/proc/" + std::to_string(t.pid());
  f.peak_kib.values.push_back(static_cast<double>(t.ChildPeakResidentKib()));
  f.pss_kib.values.push_back(static_cast<double>(KibField(proc + "/smaps_rollup", "Pss:")));
  // Down and Up by turns move between the first two items, so the highlight never meets an end of
  // the list and every key calls for a new frame. The wait below relies on that: a key without
  // output would never satisfy it.
  for (int k = 0; k < keys; ++k) {
    const std::uint64_t before = t.BytesReceived();
    const double cpu_before = t.CpuSinceExec();
    // The clock is read last before the key goes out, so the two readings above are not part of
    // the latency.
    const auto sent = PtyTerminal::Clock::now();
    t.SendKey(k % 2 == 0 ? VTERM_KEY_DOWN : VTERM_KEY_UP);
    t.WaitForIdle([&](const PtyTerminal& s) { return s.BytesReceived() > before; },
                  program.name + "'s frame after a key", kTimeout);
    // Counted to the last output received and not to the present moment, which would add the time
    // spent finding out that the program is idle.
    f.key_ms.values.push_back(std::chrono::duration<double, std::milli>(t.LastOutput() - sent).count());
    f.key_cpu_us.values.push_back((t.CpuSinceExec() - cpu_before) * 1e6);
  }
  // A signal ends every program the same way, whatever its own exit key is. The exit status is not
  // looked at, since a program ended by a signal has no exit code of 0 to show.
  t.Signal(SIGTERM);
  t.WaitForExit(kTimeout);
}

// CPU milliseconds of one command run to its end. Anything but an exit with code 0 throws, which
// ends the whole benchmark, so a failed command never adds a sample.
double MeasureCommand(const std::vector<std::string>& argv, const fs::path& directory) {
  PtyTerminal t;
  tw::e2e::Launch launch = LaunchOf(argv, directory);
  launch.stdin_is_terminal = false;
  t.Start(launch);
  const tw::e2e::ExitStatus status = t.WaitForExit(kTimeout);
  if (!status.exited || status.code != 0) {
    throw std::runtime_error(argv[0] + " failed: " + tw::e2e::DescribeExit(status) + "\n" + t.Dump());
  }
  return t.CpuSinceExec() * 1e3;
}

std::string Cell(const Samples& s, const char* format) {
  if (s.values.empty()) return "-";
  char text[96];
  const std::string f = std::string(format) + " [" + format + "-" + format + "]";
  std::snprintf(text, sizeof text, f.c_str(), s.Median(), s.Quantile(0.25), s.Quantile(0.75));
  return text;
}

// 3 against 2 gives "1.50x"; above 1 means `value` is the larger. A divisor of 0 stands for a peer
// without a figure.
std::string Ratio(double value, double to) {
  if (to <= 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.2fx", value / to);
  return text;
}

struct Row {
  std::string label;
  const char* format;
  // Returns a reference into the program's own figures. The lambdas below must spell out their
  // return type: without it they would return a copy, and the reference would outlive it.
  std::function<const Samples&(const MenuProgram&)> of;
};

void PrintMenuTable(const std::vector<MenuProgram>& programs) {
  const Row rows[] = {
      {"CPU, exec to the first frame (ms)", "%.2f",
       [](const MenuProgram& p) -> const Samples& { return p.figures.start_cpu_ms; }},
      {"peak resident memory (KiB)", "%.0f",
       [](const MenuProgram& p) -> const Samples& { return p.figures.peak_kib; }},
      {"own memory (PSS) waiting for a key (KiB)", "%.0f",
       [](const MenuProgram& p) -> const Samples& { return p.figures.pss_kib; }},
      {"key to the last byte of its frame (ms)", "%.3f",
       [](const MenuProgram& p) -> const Samples& { return p.figures.key_ms; }},
      {"CPU per highlight move (us)", "%.0f",
       [](const MenuProgram& p) -> const Samples& { return p.figures.key_cpu_us; }},
  };
  std::printf("%-42s", "median [quartiles]");
  for (const MenuProgram& p : programs) std::printf(" | %-22s", p.name.c_str());
  for (const MenuProgram& p : programs) {
    if (p.is_twconfig) std::printf(" | %s/best peer | %s/dialog", p.name.c_str(), p.name.c_str());
  }
  std::printf("\n");
  for (const Row& row : rows) {
    std::printf("%-42s", row.label.c_str());
    // 0 means that no peer's median has been seen yet.
    double best = 0, dialog = 0;
    for (const MenuProgram& p : programs) {
      std::printf(" | %-22s", Cell(row.of(p), row.format).c_str());
      if (p.is_twconfig) continue;
      const double median = row.of(p).Median();
      // The best peer is chosen anew for each row, so the ratios of two rows may be against
      // different programs.
      if (best == 0 || median < best) best = median;
      if (p.name == "dialog") dialog = median;
    }
    // A second pass, because main puts the twconfig builds ahead of the peers: `best` and `dialog`
    // are known only once the first pass is over. The order matches that of the header's ratio
    // columns.
    for (const MenuProgram& p : programs) {
      if (!p.is_twconfig) continue;
      std::printf(" | %-12s | %-10s", Ratio(row.of(p).Median(), best).c_str(),
                  Ratio(row.of(p).Median(), dialog).c_str());
    }
    std::printf("\n");
  }
}

void PrintCommandTable(const std::vector<CommandProgram>& programs) {
  std::printf("\n%-42s", "command line, CPU exec to exit (ms)");
  for (const CommandProgram& p : programs) std::printf(" | %-22s", p.name.c_str());
  for (const CommandProgram& p : programs) {
    if (p.is_twconfig) std::printf(" | %s/git config", p.name.c_str());
  }
  std::printf("\n");
  for (const bool get : {true, false}) {
    std::printf("%-42s", get ? "--get KEY" : "--set KEY=VALUE");
    double peer = 0;
    for (const CommandProgram& p : programs) {
      const Samples& s = get ? p.get_cpu_ms : p.set_cpu_ms;
      std::printf(" | %-22s", Cell(s, "%.2f").c_str());
      // The one peer here is git config; with several, the last one's median would be kept.
      if (!p.is_twconfig) peer = s.Median();
    }
    for (const CommandProgram& p : programs) {
      if (p.is_twconfig)
        std::printf(" | %-12s", Ratio((get ? p.get_cpu_ms : p.set_cpu_ms).Median(), peer).c_str());
    }
    std::printf("\n");
  }
}

// A door's directory holding a copy of the program and a default TWINTALK.CFG.
fs::path DoorWith(const fs::path& scratch, const std::string& name, const fs::path& program) {
  const fs::path door = scratch / name;
  fs::create_directories(door);
  fs::copy_file(program, door / "twconfig", fs::copy_options::overwrite_existing);
  // The quotes keep a path with spaces as one word for the shell.
  const std::string init = "'" + (door / "twconfig").string() + "' --init '" + door.string() + "' >/dev/null";
  if (std::system(init.c_str()) != 0) throw std::runtime_error("twconfig --init failed in " + door.string());
  return door;
}

// git's file with as many settings as TWINTALK.CFG has lines.
void WriteGitConfig(const fs::path& file) {
  // Ten sections of ten keys make 100 settings, among them the section4.key5 that main reads and
  // sets. The stream closes on return, so the file is complete before git first opens it.
  std::ofstream out(file);
  for (int section = 0; section < 10; ++section) {
    out << "[section" << section << "]\n";
    for (int key = 0; key < 10; ++key) out << "\tkey" << key << " = value of key " << key << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  int starts = 21;
  int keys = 50;
  std::vector<std::pair<std::string, fs::path>> builds = {{"twconfig", TW_RELEASE_PROGRAM}};
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--starts" && i + 1 < argc) {
      // A word that is not a number reads as 0 and so becomes one start; PrintMenuTable and the
      // spread of the keys both need at least one.
      starts = std::max(1, std::atoi(argv[++i]));
    } else if (argument == "--keys" && i + 1 < argc) {
      keys = std::max(0, std::atoi(argv[++i]));
    } else if (argument == "--program" && i + 1 < argc &&
               std::string(argv[i + 1]).find('=') != std::string::npos) {
      const std::string program = argv[++i];
      // Split at the first '=', so the path may hold others: "old=/a/b=c" is the name "old" and
      // the path "/a/b=c".
      const std::size_t equals = program.find('=');
      builds.emplace_back(program.substr(0, equals), fs::absolute(program.substr(equals + 1)));
    } else {
      // An option whose value is missing ends up here too.
      std::fprintf(stderr, "usage: %s [--starts N] [--keys N] [--program NAME=PATH ...]\n", argv[0]);
      return 2;
    }
  }

  try {
    // A writable array, since mkdtemp puts the directory's real name in place of the X's.
    char scratch_template[] = "/tmp/twconfig-peers-XXXXXX";
    if (mkdtemp(scratch_template) == nullptr) throw std::runtime_error("mkdtemp failed");
    const fs::path scratch = scratch_template;
    const fs::path work = scratch / "work";
    fs::create_directories(work);

    std::vector<MenuProgram> menus;
    std::vector<CommandProgram> commands;
    for (const auto& [name, program] : builds) {
      // Copying and --init happen before the rounds begin, so neither is in any figure.
      const fs::path door = DoorWith(scratch, name, program);
      const std::string binary = (door / "twconfig").string();
      menus.push_back({name, {binary}, true, {}});
      commands.push_back({name,
                          {binary, "--get", "paging.sysop-name", door.string()},
                          {binary, "--set", "paging.page-duration=15", door.string()},
                          {binary, "--set", "paging.page-duration=16", door.string()},
                          true,
                          {},
                          {}});
    }
    std::vector<std::string> items;
    for (int i = 1; i <= 10; ++i) items.insert(items.end(), {std::to_string(i), "Item " + std::to_string(i)});
    // Height, width and list rows. Ten rows hold all ten items, so a highlight move never scrolls
    // the list.
    std::vector<std::string> dialog = {"/usr/bin/dialog", "--menu", "Pick one", "20", "50", "10"};
    std::vector<std::string> whiptail = {"/usr/bin/whiptail", "--menu", "Pick one", "20", "50", "10"};
    dialog.insert(dialog.end(), items.begin(), items.end());
    whiptail.insert(whiptail.end(), items.begin(), items.end());
    // PrintMenuTable finds the column for the dialog ratio by this exact name.
    menus.push_back({"dialog", dialog, false, {}});
    menus.push_back({"whiptail", whiptail, false, {}});
    menus.push_back({"minimal ncursesw", {TW_MINIMAL_MENU}, false, {}});

    const fs::path git_file = scratch / "git.config";
    WriteGitConfig(git_file);
    commands.push_back({"git config",
                        {"/usr/bin/git", "config", "--file", git_file.string(), "--get", "section4.key5"},
                        {"/usr/bin/git", "config", "--file", git_file.string(), "section4.key5", "15"},
                        {"/usr/bin/git", "config", "--file", git_file.string(), "section4.key5", "16"},
                        false,
                        {},
                        {}});

    // Each round runs every program once, so a slow spell of the machine falls on all of them
    // rather than on one.
    for (int round = 0; round < starts; ++round) {
      // The keys are spread over the starts: `keys` in all, per program.
      const int these_keys = keys * (round + 1) / starts - keys * round / starts;
      // The shares add up to exactly `keys`. With 50 keys and 21 starts the first three rounds get
      // 2, 2 and 3; with fewer keys than starts some rounds send none.
      for (MenuProgram& program : menus) MeasureStart(program, work, these_keys);
      for (CommandProgram& program : commands) {
        program.get_cpu_ms.values.push_back(MeasureCommand(program.get, work));
        program.set_cpu_ms.values.push_back(
            MeasureCommand(round % 2 == 0 ? program.set_a : program.set_b, work));
      }
      // Progress goes to stderr, and only to a terminal, so tables redirected from stdout stay
      // free of it.
      if (isatty(STDERR_FILENO)) std::fprintf(stderr, "\rround %d of %d", round + 1, starts);
    }
    if (isatty(STDERR_FILENO)) std::fprintf(stderr, "\n");
    fs::remove_all(scratch);

    std::printf("%d starts and %d highlight moves each, 80x25, xterm-256color\n\n", starts, keys);
    PrintMenuTable(menus);
    PrintCommandTable(commands);
  } catch (const std::exception& e) {
    // The leading line break leaves a half-written progress line standing above the message.
    std::fprintf(stderr, "\n%s\n", e.what());
    return 1;
  }
  return 0;
}
