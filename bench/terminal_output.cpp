// What twconfig costs on a real terminal: the bytes it sends for the first
// screen, for a key that changes nothing and for a full repaint, and the CPU it
// burns while the SysOp looks at the menu. Each terminal type runs in turn.
//
//   terminal_output [--idle SECONDS] [TERM ...]
#include <signal.h>
#include <vterm.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "installation.h"
#include "program_screen.h"
#include "pty_terminal.h"

namespace {

using namespace std::chrono_literals;
using tw::e2e::PtyTerminal;

// Output that stops for this long is taken as finished.
constexpr auto kQuiet = 300ms;

struct Figures {
  std::string term;
  double ms_to_menu = 0;
  std::uint64_t first_paint = 0;
  double idle_cpu_ms = 0;
  std::uint64_t idle_bytes = 0;
  std::uint64_t ignored_x = 0;
  std::uint64_t ignored_f5 = 0;
  std::uint64_t menu_change = 0;
  std::uint64_t winch_repaint = 0;
  std::uint64_t cont_repaint = 0;
  double total_cpu_ms = 0;
  std::string exit;
};

// Bytes the program writes in answer to `action`, until it is quiet again.
std::uint64_t BytesFor(PtyTerminal& t, const std::function<void()>& action) {
  t.WaitForQuiet(kQuiet);
  const std::uint64_t before = t.BytesReceived();
  action();
  t.WaitForQuiet(kQuiet);
  return t.BytesReceived() - before;
}

Figures Measure(const std::string& term, std::chrono::milliseconds idle) {
  Figures f;
  f.term = term;
  tw::e2e::Installation installation;
  installation.WriteDefaultConfig();
  PtyTerminal t;
  const auto start = PtyTerminal::Clock::now();
  t.Start(installation.LaunchOn(term));
  t.WaitFor(tw::e2e::GeneralMenuReady, "the General menu");
  f.ms_to_menu = std::chrono::duration<double, std::milli>(PtyTerminal::Clock::now() - start).count();
  t.WaitForQuiet(kQuiet);
  f.first_paint = t.BytesReceived();

  const double cpu_before = t.ChildCpuTime().total;
  const std::uint64_t bytes_before = t.BytesReceived();
  t.ReadFor(idle);
  f.idle_cpu_ms = (t.ChildCpuTime().total - cpu_before) * 1000;
  f.idle_bytes = t.BytesReceived() - bytes_before;

  f.ignored_x = BytesFor(t, [&] { t.Send("x"); });
  f.ignored_f5 = BytesFor(t, [&] { t.SendKey(VTERM_KEY_FUNCTION(5)); });
  f.menu_change = BytesFor(t, [&] { t.SendKey(VTERM_KEY_RIGHT); });
  f.winch_repaint = BytesFor(t, [&] { t.Signal(SIGWINCH); });
  f.cont_repaint = BytesFor(t, [&] { t.Signal(SIGCONT); });

  t.SendKey(VTERM_KEY_ESCAPE);
  f.exit = tw::e2e::DescribeExit(t.WaitForExit());
  f.total_cpu_ms = t.ChildCpuTime().total * 1000;
  return f;
}

void PrintTable(const std::vector<Figures>& all, double idle_seconds) {
  auto row = [&](const std::string& label, const std::function<std::string(const Figures&)>& cell) {
    std::printf("%-44s", label.c_str());
    for (const Figures& f : all) std::printf(" %16s", cell(f).c_str());
    std::printf("\n");
  };
  auto bytes = [](std::uint64_t Figures::*field) {
    return [field](const Figures& f) { return std::to_string(f.*field); };
  };
  auto ms = [](double Figures::*field) {
    return [field](const Figures& f) {
      char text[32];
      std::snprintf(text, sizeof text, "%.2f", f.*field);
      return std::string(text);
    };
  };
  char idle[64];
  std::snprintf(idle, sizeof idle, "%.0f s", idle_seconds);
  row("TERM", [](const Figures& f) { return f.term; });
  row("start to General menu (ms, with the waits)", ms(&Figures::ms_to_menu));
  row("first full paint (bytes)", bytes(&Figures::first_paint));
  row(std::string("CPU while idle at the menu for ") + idle + " (ms)", ms(&Figures::idle_cpu_ms));
  row(std::string("bytes written while idle for ") + idle, bytes(&Figures::idle_bytes));
  row("ignored key 'x' (bytes)", bytes(&Figures::ignored_x));
  row("ignored key F5 (bytes)", bytes(&Figures::ignored_f5));
  row("Right: Paths menu replaces General (bytes)", bytes(&Figures::menu_change));
  row("SIGWINCH, same size (bytes)", bytes(&Figures::winch_repaint));
  row("SIGCONT (bytes)", bytes(&Figures::cont_repaint));
  row("CPU of the whole run (ms)", ms(&Figures::total_cpu_ms));
  row("end after Esc", [](const Figures& f) { return f.exit; });
}

}  // namespace

int main(int argc, char** argv) {
  double idle_seconds = 10;
  std::vector<std::string> terms;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--idle" && i + 1 < argc) {
      idle_seconds = std::atof(argv[++i]);
    } else if (!argument.empty() && argument[0] != '-') {
      terms.push_back(argument);
    } else {
      std::fprintf(stderr, "usage: %s [--idle SECONDS] [TERM ...]\n", argv[0]);
      return 2;
    }
  }
  if (terms.empty()) terms = {"xterm-256color", "linux", "tmux-256color"};

  std::vector<Figures> all;
  try {
    for (const std::string& term : terms) {
      all.push_back(Measure(term, std::chrono::milliseconds(static_cast<long>(idle_seconds * 1000))));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  PrintTable(all, idle_seconds);
  return 0;
}
