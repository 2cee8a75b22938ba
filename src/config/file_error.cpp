/*
 * Words a FileError's number, catching the one value that is no errno before strerror.
 */
#include "config/file_error.h"

#include <cstring>

namespace tw {

std::string FileErrorReason(const FileError& error) {
  if (error.error_number == kNotARegularFile) return "not a regular file";
  return std::strerror(error.error_number);
}

}  // namespace tw
