// The console back end uses the Windows system's own headers, never the terminal's.
#include "platform/windows_console/console_page.h"
#include "platform/windows/final_path.h"
#include "platform/terminal/glyphs.h"
