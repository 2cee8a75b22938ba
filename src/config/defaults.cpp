#include "config/defaults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "config/field_table.h"

namespace tw {

ConfigTable DefaultConfigTable() {
  ConfigTable table;
  for (int index = 1; index <= ConfigTable::kEntries; ++index) table[index] = DefaultValue(index);
  return table;
}

std::string DefaultConfigFileContent() {
  std::string content;
  for (const FieldInfo& field : AllFields()) {
    content += field.default_value;
    content += "\r\n";
  }
  return content;
}

std::optional<FileError> WriteDefaultConfigFile(const std::string& path, bool replace) {
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (replace ? O_TRUNC : O_EXCL);
  const int fd = ::open(path.c_str(), flags, S_IRUSR | S_IWUSR);
  if (fd < 0) return FileError{FileOperation::kOpenForWriting, errno};
  // A replaced file keeps its old mode unless we narrow it; where we may not
  // (not the owner), the content is still written.
  if (replace) static_cast<void>(::fchmod(fd, S_IRUSR | S_IWUSR));

  const std::string content = DefaultConfigFileContent();
  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error_number = errno;
      ::close(fd);
      return FileError{FileOperation::kWrite, error_number};
    }
    written += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0 && errno != EINTR) return FileError{FileOperation::kClose, errno};
  return std::nullopt;
}

}  // namespace tw
