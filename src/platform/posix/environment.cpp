/*
 * Hands out getenv's own pointer: null for an unset name, never to be freed.
 */
#include "platform/environment.h"

#include <cstdlib>

namespace tw {

const char* SystemEnvironment(const char* name) { return std::getenv(name); }

}  // namespace tw
