// A part of a screen may include the header of the screen it belongs to.
#include "screens/leaving.h"
