// The presenter on a terminal with very few colour pairs: when the pairs of
// earlier frames fill the table, it starts the table afresh with every cell
// put again, so that no cell still on the screen keeps a pair that now means
// other colours; a frame sends only the cells whose look changed.
#include "platform/terminal/presenter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <ncurses.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/config_dir.h"

namespace tw::terminal {
namespace {

// Eight colours but only eight pairs (pair 0 is curses' own, so seven to
// use); 80x25 by its entry, so that the output can go to a plain file.
constexpr const char* kFewPairsEntry =
    "tw-few-pairs|a terminal with eight colours and eight colour pairs,\n"
    "\tcols#80, lines#25, colors#8, pairs#8,\n"
    "\tclear=\\E[H\\E[2J, cup=\\E[%i%p1%d;%p2%dH, el=\\E[K, sgr0=\\E[m, bold=\\E[1m,\n"
    "\trev=\\E[7m, blink=\\E[5m, setaf=\\E[3%p1%dm, setab=\\E[4%p1%dm, op=\\E[39;49m,\n"
    "\tcivis=\\E[?25l, cnorm=\\E[?25h,\n";

// Colour combination n (0-63) of the eight-colour terminal: PC colours f on b.
std::uint8_t Combination(int n) { return MakeAttribute(n % 8, n / 8); }

// The steady part of the page (rows 1-12) keeps these three combinations; the
// rest (rows 13-25) gets fresh ones, frame after frame, as in a long fade.
constexpr int kSteadyRows = 12;

void FillRows(Screen& screen, int first_row, int last_row, std::vector<int> combinations) {
  int i = 0;
  for (int row = first_row; row <= last_row; ++row) {
    for (int column = 1; column <= kColumns; ++column, ++i) {
      const int n = combinations[static_cast<std::size_t>(i) % combinations.size()];
      screen.Put(row, column, Cell{static_cast<std::uint8_t>('A' + n % 26), Combination(n)});
    }
  }
}

// Compares what curses holds for every cell with the page: its character, and
// the colours of its pair as they are now (a pair set up afresh for other
// colours would recolour the cells still using it). Returns the first mismatch.
std::string CellsDifferingFromThePage(const Screen& screen, const ColourMap& colours) {
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      cchar_t shown;
      mvwin_wch(stdscr, row - 1, column - 1, &shown);
      wchar_t text[CCHARW_MAX + 1] = {};
      attr_t attributes = 0;
      short short_pair = 0;
      int pair = 0;
      getcchar(&shown, text, &attributes, &short_pair, &pair);
      int foreground = -2, background = -2;
      extended_pair_content(pair, &foreground, &background);
      const Cell cell = screen.At(row, column);
      const CellStyle style = colours.StyleOf(cell.attribute);
      if (text[0] != cell.character || foreground != style.foreground || background != style.background) {
        return "row " + std::to_string(row) + " column " + std::to_string(column) + " shows '" +
               static_cast<char>(text[0]) + "' in " + std::to_string(foreground) + " on " +
               std::to_string(background) + " (pair " + std::to_string(pair) + "), the page has '" +
               static_cast<char>(cell.character) + "' in " + std::to_string(style.foreground) + " on " +
               std::to_string(style.background);
      }
    }
  }
  return "";
}

struct Presentation {
  std::string step;
  bool whole_page;        // the first one, or the table started afresh
  long bytes = 0;         // written to the terminal
  std::string differing;  // the first cell that is not as the page has it
};

TEST(TerminalPresenterTest, AFullPairTableIsStartedAfreshWithoutRecolouringAnyCell) {
  tw::test::ConfigDir dir;
  std::ofstream(dir.path() + "/few-pairs.src") << kFewPairsEntry;
  const std::string tic = "tic -o '" + dir.path() + "/terminfo' '" + dir.path() + "/few-pairs.src'";
  ASSERT_EQ(std::system(tic.c_str()), 0) << tic;

  const tw::test::ChildOutcome child = tw::test::RunInChild([&] {
    ::setenv("TERMINFO", (dir.path() + "/terminfo").c_str(), 1);
    ::setenv("TERM", "tw-few-pairs", 1);
    ::unsetenv("LINES");
    ::unsetenv("COLUMNS");
    std::fflush(stdout);
    const int test_output = ::dup(STDOUT_FILENO);
    const int terminal_output =
        ::open((dir.path() + "/terminal.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int no_keys = ::open("/dev/null", O_RDONLY);
    ::dup2(terminal_output, STDOUT_FILENO);
    ::dup2(no_keys, STDIN_FILENO);

    std::vector<Presentation> presentations;
    int colour_pairs = 0;
    {
      Screen screen;
      Palette palette;
      CursesTerminal terminal({.monochrome = false});
      colour_pairs = COLOR_PAIRS;
      Presenter presenter(screen, palette, terminal);
      const ColourMap colours(palette, terminal.colours());
      long written = 0;
      const auto present = [&](const std::string& step, bool whole_page) {
        presenter.Present();
        std::fflush(stdout);
        struct stat status {};
        ::fstat(STDOUT_FILENO, &status);
        Presentation p{step, whole_page, static_cast<long>(status.st_size) - written, ""};
        written = static_cast<long>(status.st_size);
        p.differing = CellsDifferingFromThePage(screen, colours);
        presentations.push_back(p);
      };

      // Each round: the changing part gets three fresh combinations (six in
      // all, beside the steady three), one cell a seventh (the table is
      // full), then an eighth in its place (no room: start afresh, where the
      // cells whose pair keeps its colours need not be sent again), then a
      // character changes in the steady part.
      FillRows(screen, 1, kSteadyRows, {0, 1, 2});
      int fresh = 3;
      for (int round = 1; fresh + 5 <= 64; ++round) {
        const std::string name = "round " + std::to_string(round) + ": ";
        FillRows(screen, kSteadyRows + 1, kRows, {fresh, fresh + 1, fresh + 2});
        fresh += 3;
        present(name + "three fresh combinations", true);
        screen.Put(20, 40, Cell{'x', Combination(fresh++)});
        present(name + "a seventh pair fills the table", false);
        screen.Put(20, 40, Cell{'y', Combination(fresh++)});
        present(name + "an eighth pair in the seventh's place", false);
        screen.Put(1, 1, Cell{static_cast<std::uint8_t>('a' + round), screen.At(1, 1).attribute});
        present(name + "a new character in known colours", false);
      }
    }
    std::fflush(stdout);
    ::dup2(test_output, STDOUT_FILENO);

    EXPECT_EQ(colour_pairs, 8);
    EXPECT_EQ(presentations.size(), 48u);
    for (const Presentation& p : presentations) {
      EXPECT_EQ(p.differing, "") << p.step;
      if (p.whole_page) {
        EXPECT_GT(p.bytes, kRows * kColumns) << p.step << ": every cell again";
      } else {
        EXPECT_LT(p.bytes, 500) << p.step << ": only the changed cells";
      }
    }
    return std::string();
  });
  EXPECT_TRUE(child.passed) << child.status;
}

}  // namespace
}  // namespace tw::terminal
