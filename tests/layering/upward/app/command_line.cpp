// Above the platform a system's own headers are out of reach: the interfaces serve.
#include "platform/file_system.h"
#include "platform/windows/wide_text.h"
