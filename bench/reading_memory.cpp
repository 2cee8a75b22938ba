// How much memory twconfig takes for a TWINTALK.CFG with one huge line (the
// Strings menu's Page-Reason, so every menu is drawn with it about): the peak
// resident size of the menus on a terminal, from start-up through all six
// menus, and of a --set that saves the file again (which reads it once more to
// merge); each beside the same on the default file, the difference beside the
// size of the line.
//
//   reading_memory [MEGABYTES]   (100 by default)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

#include "installation.h"
#include "program_screen.h"
#include "pty_terminal.h"

namespace {

using tw::e2e::PtyTerminal;

constexpr int kHugeEntry = 31;  // strings.page-reason

long MenusPeakKib(const tw::e2e::Installation& installation) {
  PtyTerminal t;
  t.Start(installation.LaunchOn("xterm-256color"));
  t.WaitFor(tw::e2e::GeneralMenuReady, "the General menu", std::chrono::minutes(5));
  for (int menu = 2; menu <= 6; ++menu) {
    t.SendKey(VTERM_KEY_RIGHT);
    t.WaitFor([menu](const PtyTerminal& screen) { return tw::e2e::MenuReady(screen, menu); },
              "the next menu");
  }
  // Of the program alone: its peak once it ended would count what it
  // inherited from this process before it was started.
  const long peak = t.ChildPeakResidentKib();
  t.SendKey(VTERM_KEY_ESCAPE);  // Exit w/o Save: nothing changed, so it ends at once
  t.WaitForExit();
  return peak;
}

// The peak of `twconfig --set` on the file, from the kernel's account of the
// child (which counts what it inherited from this process: kept small).
long SetPeakKib(const tw::e2e::Installation& installation) {
  const std::string program = (installation.directory() / "twconfig").string();
  const std::string file = installation.config_path().string();
  const pid_t child = fork();
  if (child == 0) {
    execl(program.c_str(), program.c_str(), "--set", "general.quiet-user-1=Bob", file.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return -1;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

double Mib(long kib) { return static_cast<double>(kib) / 1024.0; }

// The default file with the huge entry, written a megabyte at a time so that
// this process stays small.
void WriteHugeConfig(const tw::e2e::Installation& installation, const std::string& defaults, long megabytes) {
  std::ofstream file(installation.config_path(), std::ios::binary | std::ios::trunc);
  std::size_t line_start = 0;
  for (int line = 1; line <= 100; ++line) {
    const std::size_t line_end = defaults.find("\r\n", line_start);
    if (line == kHugeEntry) {
      const std::string megabyte(1 << 20, 'x');
      for (long i = 0; i < megabytes; ++i) file << megabyte;
    } else {
      file << defaults.substr(line_start, line_end - line_start);
    }
    file << "\r\n";
    line_start = line_end + 2;
  }
}

}  // namespace

int main(int argc, char** argv) try {
  const long megabytes = argc > 1 ? std::atol(argv[1]) : 100;
  tw::e2e::Installation installation;
  installation.WriteDefaultConfig();
  const std::string defaults = installation.ReadConfig();
  const long plain_menus = MenusPeakKib(installation);
  const long plain_set = SetPeakKib(installation);
  WriteHugeConfig(installation, defaults, megabytes);
  const long menus = MenusPeakKib(installation);
  const long set = SetPeakKib(installation);
  if (set < 0 || plain_set < 0) {
    std::fprintf(stderr, "reading_memory: --set failed\n");
    return 1;
  }
  const auto report = [&](const char* what, long peak, long plain) {
    std::printf(
        "%s: peak %.1f MiB, with the default file %.1f MiB: the line costs %.1f MiB, %.2f times its size\n",
        what, Mib(peak), Mib(plain), Mib(peak - plain), Mib(peak - plain) / static_cast<double>(megabytes));
  };
  std::printf("a line of %ld MiB\n", megabytes);
  report("the menus", menus, plain_menus);
  report("--set", set, plain_set);
  return 0;
} catch (const std::exception& e) {
  std::fprintf(stderr, "reading_memory: %s\n", e.what());
  return 1;
}
