#include "config/defaults.h"

#include <cerrno>

#include "config/field_table.h"
#include "config/safe_file_writer.h"
#include "platform/posix_names.h"

namespace tw {

namespace {
// The file holds the SysOp's passwords in the clear, as the door needs them.
constexpr mode_t kPrivateFileMode = S_IRUSR | S_IWUSR;
}  // namespace

ConfigTable DefaultConfigTable() {
  ConfigTable table;
  for (int index = 1; index <= ConfigTable::kEntries; ++index) table.Set(index, DefaultValue(index));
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

std::optional<FileError> WriteDefaultConfigFile(const std::string& path, bool replace,
                                                FileSystem& file_system) {
  // Anything already there, even a dangling link, is left alone unless told.
  if (!replace && file_system.LookAt(path, Links::kNotFollowed)) {
    return FileError{FileOperation::kOpenForWriting, EEXIST};
  }
  return ReplaceFileContent(file_system, path, DefaultConfigFileContent(), kPrivateFileMode,
                            ExistingFileMode::kNewFileMode)
      .error;
}

}  // namespace tw
