// How much memory twconfig takes for a TWINTALK.CFG with one huge line (the
// Strings menu's Page-Reason, so every menu is drawn with it about): the peak
// resident size of the menus on a terminal, from start-up through all six
// menus to leaving, and of a --set that saves the file again (which reads it
// once more to merge), each beside the size of the line.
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

long PeakResidentKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string field;
  while (status >> field) {
    if (field == "VmHWM:") {
      long kib = 0;
      status >> kib;
      return kib;
    }
  }
  return 0;
}

long MenusPeakKib(const tw::e2e::Installation& installation) {
  PtyTerminal t;
  t.Start(installation.LaunchOn("xterm-256color"));
  t.WaitFor(tw::e2e::GeneralMenuReady, "the General menu", std::chrono::minutes(5));
  for (int menu = 2; menu <= 6; ++menu) {
    t.SendKey(VTERM_KEY_RIGHT);
    t.WaitFor([menu](const PtyTerminal& screen) { return tw::e2e::MenuReady(screen, menu); }, "the next menu");
  }
  t.SendKey(VTERM_KEY_ESCAPE);  // Exit w/o Save: nothing changed, so it ends at once
  long peak = PeakResidentKib(t.pid());
  while (t.running()) {
    peak = std::max(peak, PeakResidentKib(t.pid()));
    t.ReadFor(std::chrono::milliseconds(20));
  }
  t.WaitForExit();
  return peak;
}

// The peak of `twconfig --set` on the file, from the kernel's account of the child.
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

}  // namespace

int main(int argc, char** argv) try {
  const long megabytes = argc > 1 ? std::atol(argv[1]) : 100;
  tw::e2e::Installation installation;
  installation.WriteDefaultConfig();
  installation.WriteConfig(tw::e2e::ConfigWith(installation.ReadConfig(),
                                               {{kHugeEntry, std::string(megabytes << 20, 'x')}}));
  const long menus = MenusPeakKib(installation);
  const long set = SetPeakKib(installation);
  if (set < 0) {
    std::fprintf(stderr, "reading_memory: --set failed\n");
    return 1;
  }
  const auto times = [&](long kib) { return Mib(kib) / static_cast<double>(megabytes); };
  std::printf("line of %ld MiB: menus peak %.1f MiB (%.2f times the line); "
              "--set peak %.1f MiB (%.2f times the line)\n",
              megabytes, Mib(menus), times(menus), Mib(set), times(set));
  return 0;
} catch (const std::exception& e) {
  std::fprintf(stderr, "reading_memory: %s\n", e.what());
  return 1;
}
