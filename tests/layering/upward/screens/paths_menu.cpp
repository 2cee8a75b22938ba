// A screen may include its own header and the outcome, never a sibling screen.
#include "screens/paths_menu.h"
#include "screens/outcome.h"
#include "screens/toggles_menu.h"
