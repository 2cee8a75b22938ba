// The names the FileSystem seam speaks in: open flags, file modes and
// error numbers, as POSIX has them. On
// Windows the C runtime has most of them; the few it lacks are given here,
// with values of their own that the Windows file system reads.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>

#ifdef _WIN32

#define O_CLOEXEC _O_NOINHERIT
#define O_NONBLOCK 0x40000

// The standard streams, which the Windows file system also reads and writes.
#ifndef STDIN_FILENO
#define STDIN_FILENO 0
#define STDOUT_FILENO 1
#define STDERR_FILENO 2
#endif

#else

#include <unistd.h>

#endif
