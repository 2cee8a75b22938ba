// What the program does once a screen is done with the SysOp. Screens never
// steer the menus or end the program themselves; they say what comes next.
// (Like every wait, a screen's wait for a key ends the program on a signal.)
#pragma once

namespace tw {

struct Outcome {
  enum class Next {
    kStay,          // the menu stands as the screen left it
    kRedrawMenu,    // the open menu is drawn again over what stands there
    kRedrawScreen,  // the backdrop, then the open menu
    kExit,          // the program ends through its sign-off
  };
  Next next = Next::kStay;
  int highlight = 1;  // after a redraw, the item the highlight moves to

  static constexpr Outcome Stay() { return {}; }
  static constexpr Outcome RedrawMenu() { return {Next::kRedrawMenu}; }
  static constexpr Outcome RedrawScreen(int highlight = 1) { return {Next::kRedrawScreen, highlight}; }
  static constexpr Outcome Exit() { return {Next::kExit}; }
};

}  // namespace tw
