// A back end includes its own headers and its system's, never the other system's.
#include "platform/terminal/page_shadow.h"
#include "platform/windows/wide_text.h"
