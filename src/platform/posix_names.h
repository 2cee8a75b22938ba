// The names the FileSystem seam speaks in: file modes (mode_t, S_IWUSR ...),
// sizes and offsets (ssize_t, off_t) and error numbers, as POSIX has them. On
// Windows the C runtime has them.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>

#ifndef _WIN32
#include <unistd.h>
#endif
