// A file operation the system refused: what was being done, and its errno.
// Every reading and writing of TWINTALK.CFG reports its failures as one.
#pragma once

#include <string>

namespace tw {

enum class FileOperation {
  kOpenForReading,
  kOpenForWriting,
  kRead,
  kWrite,
  kFlush,  // making written data safe on the disk
  kClose,
  kRename,  // putting a finished new file in place of the old one
};

struct FileError {
  FileOperation operation;
  int error_number;  // an errno, kQuotaFull or one of the reasons below
  friend bool operator==(const FileError&, const FileError&) = default;
};

// Not an errno: what stands at the path is no regular file (a FIFO, a device),
// which the program does not read.
inline constexpr int kNotARegularFile = -1;
// Not an errno: the file's mode lets nobody write it. Root could, but a
// read-only TWINTALK.CFG is the SysOp's choice, so it is not written.
inline constexpr int kReadOnlyFile = -2;

// Why an operation failed, in the system's words ("not a regular file" for
// kNotARegularFile; for kReadOnlyFile, how to allow the save).
std::string FileErrorReason(const FileError& error);

}  // namespace tw
