// The German run-time messages of the DOS program for failed file operations,
// and the report the SysOp reads on standard error when the program ends on one.
#pragma once

#include <string>
#include <string_view>

#include "config/file_error.h"
#include "platform/file_system.h"

namespace tw {

// A file ended before all the lines that were to be read.
inline constexpr std::string_view kInputPastEndMessage = "Eingabe nach Dateiende";

// The message alone, as a status line shows it. A missing file and a missing
// directory are told apart by looking at the directory of `path`.
std::string_view RuntimeErrorMessage(const FileError& error, const std::string& path, FileSystem& files);

// The message and the system's reason on one line ("Diskette/Festplatte
// voll: No space left on device"), as the message line reports a failed write.
std::string FailedWriteText(const FileError& error, const std::string& path, FileSystem& files);

// The message, then a line with the path, what was being done and the
// system's reason (path and reason made Printable, as for every report).
std::string FileErrorReport(const FileError& error, const std::string& path, FileSystem& files);

// The message, then a line saying which line is missing and how many whole
// lines the file has (the path made Printable).
std::string InputPastEndReport(const std::string& path, int complete_lines, int needed_lines);

}  // namespace tw
