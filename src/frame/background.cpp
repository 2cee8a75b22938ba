/*
 * Paints the main screen image through the crunched-image routine, passing 0 as last argument.
 */
#include "frame/background.h"

#include "frame/crunched_image.h"
#include "frame/main_screen_image.h"

namespace tw {

void RedrawBackground(Console& console) { ShowCrunchedImage(console, MainScreenImage(), 0); }

}  // namespace tw
