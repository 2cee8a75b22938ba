// The entry point is the one file that may include the terminal backend.
#include "platform/terminal/key_decoder.h"
