// Only the entry point may include the terminal backend.
#include "platform/terminal/key_decoder.h"
