// The entry point is the one file that may include the terminal back end.
#include "platform/terminal/key_decoder.h"
