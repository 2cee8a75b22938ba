// Only the entry point may include the terminal back end.
#include "platform/terminal/key_decoder.h"
