#include "config/file_error.h"

#include <cstring>

namespace tw {

std::string FileErrorReason(const FileError& error) {
  if (error.error_number == kNotARegularFile) return "not a regular file";
#ifdef _WIN32
  if (error.error_number == kReadOnlyFile) return "read-only file; attrib -r allows saving";
#else
  if (error.error_number == kReadOnlyFile) return "read-only file; chmod u+w allows saving";
#endif
  return std::strerror(error.error_number);
}

}  // namespace tw
