// The floor for a full-screen menu on ncursesw: a boxed list of ten items and
// a highlight that Up and Down move, as small as a curses program gets. The
// peers benchmark runs it beside twconfig, dialog and whiptail.
#include <ncurses.h>

#include <clocale>

namespace {

constexpr int kItems = 10;

void DrawItem(WINDOW* menu, int item, bool highlighted) {
  if (highlighted) wattron(menu, A_REVERSE);
  mvwprintw(menu, item + 1, 2, " Item %2d ", item + 1);
  if (highlighted) wattroff(menu, A_REVERSE);
}

}  // namespace

int main() {
  std::setlocale(LC_ALL, "");
  initscr();
  cbreak();
  noecho();
  curs_set(0);
  WINDOW* menu = newwin(kItems + 2, 14, 6, 33);
  keypad(menu, TRUE);
  refresh();
  box(menu, 0, 0);
  int current = 0;
  for (int item = 0; item < kItems; ++item) DrawItem(menu, item, item == current);
  wrefresh(menu);
  for (;;) {
    const int key = wgetch(menu);
    if (key == 'q' || key == 27 || key == ERR) break;
    const int next = key == KEY_DOWN ? (current + 1) % kItems
                     : key == KEY_UP ? (current + kItems - 1) % kItems
                                     : current;
    if (next == current) continue;
    DrawItem(menu, current, false);
    DrawItem(menu, next, true);
    current = next;
    wrefresh(menu);
  }
  endwin();
  return 0;
}
