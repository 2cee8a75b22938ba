/*
 * Decodes the stored backdrop straight into the text page, from its first cell.
 */
#include "ui/background.h"

#include "ui/crunched_image.h"
#include "ui/main_screen_image.h"

namespace tw {

void RedrawBackground(DosConsole& console) { ShowCrunchedImage(console, MainScreenImage(), 0); }

}  // namespace tw
