// What twconfig costs on a real terminal: the time to its first screen, the
// bytes it sends for each kind of frame beside those of a full repaint of the
// same screen, how soon a frame follows its key, the CPU it burns while the
// SysOp looks at the menu, and its peak memory. Each terminal type runs in turn.
//
//   terminal_output [--idle SECONDS] [--samples N] [TERM ...]
#include <signal.h>
#include <vterm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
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
// The start-up's own pauses: the title screen and "reading configuration-file".
constexpr double kStartUpWaitsMs = 400 + 500;

const char* const kMenuNames[] = {"General", "Paths", "Toggles", "Paging", "Sound-Setup", "Strings"};

// The bytes of one frame, and of a full repaint of the screen it left.
struct FrameBytes {
  std::uint64_t frame = 0;
  std::uint64_t repaint = 0;
};

struct Latency {
  std::vector<double> ms;
  double Quantile(double q) const {
    if (ms.empty()) return 0;
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    return sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5)];
  }
};

struct Figures {
  std::string term;
  double start_up_ms = 0;  // to the General menu, less the start-up's pauses
  std::uint64_t first_paint = 0;
  double idle_cpu_ms = 0;
  std::uint64_t idle_bytes = 0;
  std::uint64_t ignored_x = 0;
  std::uint64_t ignored_f5 = 0;
  FrameBytes menu_change[6];  // opening menu i+1 from the one before
  FrameBytes highlight_move;
  FrameBytes typed_character;
  std::uint64_t winch_repaint = 0;
  Latency menu_latency;
  Latency typed_latency;
  long peak_resident_kib = 0;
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

// SIGCONT makes the program draw the whole screen again, as after a stop.
std::uint64_t FullRepaint(PtyTerminal& t) {
  return BytesFor(t, [&] { t.Signal(SIGCONT); });
}

FrameBytes FrameAndRepaint(PtyTerminal& t, const std::function<void()>& action) {
  FrameBytes bytes;
  bytes.frame = BytesFor(t, action);
  bytes.repaint = FullRepaint(t);
  return bytes;
}

// Every cell and the cursor, to tell when a frame has fully arrived.
struct Snapshot {
  std::vector<tw::e2e::Cell> cells;
  int cursor_row = 0, cursor_col = 0;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const PtyTerminal& t) {
  Snapshot s;
  for (int row = 1; row <= t.rows(); ++row) {
    for (int col = 1; col <= t.cols(); ++col) s.cells.push_back(t.CellAt(row, col));
  }
  s.cursor_row = t.CursorState().row;
  s.cursor_col = t.CursorState().col;
  return s;
}

// From the key's sending to the screen showing all of the frame it causes.
double MillisecondsUntil(PtyTerminal& t, const std::function<void()>& send,
                         const PtyTerminal::Predicate& drawn, const std::string& what) {
  const auto sent = PtyTerminal::Clock::now();
  send();
  t.WaitFor(drawn, what);
  return std::chrono::duration<double, std::milli>(PtyTerminal::Clock::now() - sent).count();
}

Figures Measure(const std::string& term, std::chrono::milliseconds idle, int samples) {
  Figures f;
  f.term = term;
  tw::e2e::Installation installation;
  installation.WriteDefaultConfig();
  PtyTerminal t;
  const auto start = PtyTerminal::Clock::now();
  t.Start(installation.LaunchOn(term));
  t.WaitFor(tw::e2e::GeneralMenuReady, "the General menu");
  f.start_up_ms =
      std::chrono::duration<double, std::milli>(PtyTerminal::Clock::now() - start).count() - kStartUpWaitsMs;
  t.WaitForQuiet(kQuiet);
  f.first_paint = t.BytesReceived();

  const double cpu_before = t.ChildCpuTime().total;
  const std::uint64_t bytes_before = t.BytesReceived();
  t.ReadFor(idle);
  f.idle_cpu_ms = (t.ChildCpuTime().total - cpu_before) * 1000;
  f.idle_bytes = t.BytesReceived() - bytes_before;

  f.ignored_x = BytesFor(t, [&] { t.Send("x"); });
  f.ignored_f5 = BytesFor(t, [&] { t.SendKey(VTERM_KEY_FUNCTION(5)); });
  f.winch_repaint = BytesFor(t, [&] { t.Signal(SIGWINCH); });

  // Right through all six menus, back to General; each screen kept to know
  // when it stands complete again.
  Snapshot menu_screens[6];
  for (int step = 0; step < 6; ++step) {
    const int opened = (step + 1) % 6;
    f.menu_change[opened] = FrameAndRepaint(t, [&] { t.SendKey(VTERM_KEY_RIGHT); });
    menu_screens[opened] = Take(t);
  }
  for (int i = 0; i < samples; ++i) {
    const int opened = (i + 1) % 6;
    f.menu_latency.ms.push_back(MillisecondsUntil(
        t, [&] { t.SendKey(VTERM_KEY_RIGHT); },
        [&](const PtyTerminal& screen) { return Take(screen) == menu_screens[opened]; },
        std::string("the ") + kMenuNames[opened] + " menu"));
  }
  t.WaitFor([&](const PtyTerminal& screen) { return Take(screen) == menu_screens[samples % 6]; },
            "the last menu");
  while (!tw::e2e::MenuOpen(t, 1)) {
    t.SendKey(VTERM_KEY_RIGHT);
    t.WaitForQuiet(kQuiet);
  }

  f.highlight_move = FrameAndRepaint(t, [&] { t.SendKey(VTERM_KEY_DOWN); });
  t.SendKey(VTERM_KEY_UP);
  t.WaitForQuiet(kQuiet);  // a key that comes while the screen is redrawn is dropped

  // The line editor on the Strings menu's first item (row 4), the text
  // column 28 onwards: a character typed, then taken back with Backspace.
  t.SendKey(VTERM_KEY_LEFT);
  t.WaitFor([](const PtyTerminal& screen) { return tw::e2e::MenuOpen(screen, 6); }, "the Strings menu");
  t.WaitForQuiet(kQuiet);
  t.SendKey(VTERM_KEY_ENTER);
  t.WaitFor([](const PtyTerminal& screen) { return screen.Text(4, 27, 1) == "["; }, "the line editor");
  t.WaitForQuiet(kQuiet);
  const int column = t.CursorState().col;
  const auto typed = [column](const PtyTerminal& screen) {
    return screen.Text(4, column, 1) == "x" && screen.CursorState().col == column + 1;
  };
  const auto taken_back = [column](const PtyTerminal& screen) {
    return screen.Text(4, column, 1) != "x" && screen.CursorState().col == column;
  };
  f.typed_character = FrameAndRepaint(t, [&] { t.Send("x"); });
  t.Send("\b");
  t.WaitFor(taken_back, "Backspace in the line editor");
  for (int i = 0; i < samples; ++i) {
    f.typed_latency.ms.push_back(MillisecondsUntil(
        t, [&] { t.Send("x"); }, typed, "a typed x"));
    t.Send("\b");
    t.WaitFor(taken_back, "Backspace in the line editor");
  }
  t.SendKey(VTERM_KEY_ESCAPE);  // the editor gives back the old text
  t.WaitForQuiet(kQuiet);

  f.peak_resident_kib = t.ChildPeakResidentKib();
  t.SendKey(VTERM_KEY_ESCAPE);
  f.exit = tw::e2e::DescribeExit(t.WaitForExit());
  f.total_cpu_ms = t.ChildCpuTime().total * 1000;
  return f;
}

std::string Format(const char* format, double value) {
  char text[48];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

void PrintTable(const std::vector<Figures>& all, double idle_seconds, int samples) {
  auto row = [&](const std::string& label, const std::function<std::string(const Figures&)>& cell) {
    std::printf("%-52s", label.c_str());
    for (const Figures& f : all) std::printf(" %20s", cell(f).c_str());
    std::printf("\n");
  };
  auto frame = [](const FrameBytes& bytes) {
    return std::to_string(bytes.frame) + " / " + std::to_string(bytes.repaint);
  };
  auto latency = [](const Latency& l) {
    return Format("%.2f", l.Quantile(0.5)) + " / " + Format("%.2f", l.Quantile(0.9)) + " / " +
           Format("%.2f", l.Quantile(1.0));
  };
  const std::string idle = Format("%.0f s", idle_seconds);
  const std::string n = std::to_string(samples);
  row("TERM", [](const Figures& f) { return f.term; });
  row("start-up to the General menu, less 0.9 s of pauses (ms)",
      [](const Figures& f) { return Format("%.1f", f.start_up_ms); });
  row("peak resident memory (KiB)", [](const Figures& f) { return std::to_string(f.peak_resident_kib); });
  row("CPU while waiting " + idle + " for a key (ms)",
      [](const Figures& f) { return Format("%.2f", f.idle_cpu_ms); });
  row("bytes written while waiting " + idle, [](const Figures& f) { return std::to_string(f.idle_bytes); });
  row("first paint (bytes)", [](const Figures& f) { return std::to_string(f.first_paint); });
  row("frame / full repaint (bytes):", [](const Figures&) { return ""; });
  for (int menu : {1, 2, 3, 4, 5, 0}) {
    row(std::string("  open the ") + kMenuNames[menu] + " menu",
        [=](const Figures& f) { return frame(f.menu_change[menu]); });
  }
  row("  move the highlight (Down)", [=](const Figures& f) { return frame(f.highlight_move); });
  row("  a character typed in the line editor", [=](const Figures& f) { return frame(f.typed_character); });
  row("ignored key 'x' (bytes)", [](const Figures& f) { return std::to_string(f.ignored_x); });
  row("ignored key F5 (bytes)", [](const Figures& f) { return std::to_string(f.ignored_f5); });
  row("SIGWINCH, same size (bytes)", [](const Figures& f) { return std::to_string(f.winch_repaint); });
  row("key to end of frame, median / 90% / max (ms):", [](const Figures&) { return ""; });
  row("  change of menu (" + n + " keys)", [=](const Figures& f) { return latency(f.menu_latency); });
  row("  character typed (" + n + " keys)", [=](const Figures& f) { return latency(f.typed_latency); });
  row("CPU of the whole run (ms)", [](const Figures& f) { return Format("%.2f", f.total_cpu_ms); });
  row("end after Esc", [](const Figures& f) { return f.exit; });
}

}  // namespace

int main(int argc, char** argv) {
  double idle_seconds = 60;
  int samples = 60;
  std::vector<std::string> terms;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--idle" && i + 1 < argc) {
      idle_seconds = std::atof(argv[++i]);
    } else if (argument == "--samples" && i + 1 < argc) {
      samples = std::max(1, std::atoi(argv[++i]));
    } else if (!argument.empty() && argument[0] != '-') {
      terms.push_back(argument);
    } else {
      std::fprintf(stderr, "usage: %s [--idle SECONDS] [--samples N] [TERM ...]\n", argv[0]);
      return 2;
    }
  }
  if (terms.empty()) terms = {"xterm-256color", "linux", "tmux-256color"};

  std::vector<Figures> all;
  try {
    for (const std::string& term : terms) {
      all.push_back(
          Measure(term, std::chrono::milliseconds(static_cast<long>(idle_seconds * 1000)), samples));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  PrintTable(all, idle_seconds, samples);
  return 0;
}
