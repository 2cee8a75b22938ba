// The Windows entry point may include the console back end and the Windows
// system's own headers, but not the terminal.
#include "platform/windows/wide_text.h"
#include "platform/windows_console/console_machine.h"
#include "platform/terminal/key_decoder.h"
