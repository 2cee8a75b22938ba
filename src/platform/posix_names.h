// The names the FileSystem seam speaks in: file modes and types, error
// numbers and struct stat, as POSIX has them. On Windows the C runtime has
// most of them; the few it lacks are given here, with values of their own
// that the Windows file system reads.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>

#ifdef _WIN32

#define S_IFLNK 0xA000
#define S_ISLNK(mode) (((mode)&S_IFMT) == S_IFLNK)

#else

#include <unistd.h>

#endif
