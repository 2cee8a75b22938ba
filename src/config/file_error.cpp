/*
 * Turns a FileError's number into words, trying the program's own codes before asking strerror.
 */
#include "config/file_error.h"

#include <cstring>

#include "platform/file_system.h"

namespace tw {

// Equal values would make a full quota read as one of the other two refusals.
static_assert(kQuotaFull != kNotARegularFile && kQuotaFull != kReadOnlyFile);

std::string FileErrorReason(const FileError& error) {
  if (error.error_number == kNotARegularFile) return "not a regular file";
#ifdef _WIN32
  if (error.error_number == kReadOnlyFile) return "read-only file; attrib -r allows saving";
  if (error.error_number == kQuotaFull) return "Disk quota exceeded";
#else
  if (error.error_number == kReadOnlyFile) return "read-only file; chmod u+w allows saving";
#endif
  return std::strerror(error.error_number);
}

}  // namespace tw
