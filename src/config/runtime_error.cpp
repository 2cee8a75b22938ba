/*
 * Turns a failed file operation into text: a German message chosen by error number, joined by the
 * system's reason on one line or in a two-line report. RuntimeErrorMessage makes the choice for
 * both forms. The report on a file that ends too early needs no error number and works from line
 * counts instead.
 */
#include "config/runtime_error.h"

#include <cerrno>

#include "platform/paths.h"
#include "platform/posix_names.h"
#include "platform/safe_text.h"

namespace tw {

namespace {

std::string_view Doing(FileOperation operation) {
  // There is no default case, so a compiler can warn when a new operation has no words here; the
  // return below serves values outside the enumeration.
  switch (operation) {
    case FileOperation::kOpenForReading: return "opening for reading";
    case FileOperation::kOpenForWriting: return "opening for writing";
    case FileOperation::kRead: return "reading";
    case FileOperation::kWrite: return "writing";
    case FileOperation::kFlush: return "flushing to disk";
    case FileOperation::kClose: return "closing";
    case FileOperation::kRename: return "replacing the old file";
  }
  return "using";
}

}  // namespace

std::string_view RuntimeErrorMessage(const FileError& error, const std::string& path, FileSystem& files) {
  switch (error.error_number) {
    case ENOENT:
      // ENOENT alone does not tell which part of the path is missing. For "a/b.cfg" the file is
      // named as missing if "a" is a directory, otherwise the path is.
      return IsDirectory(files, DirectoryOf(path)) ? "Datei nicht gefunden" : "Pfad nicht gefunden";
    case ENOTDIR: return "Pfad nicht gefunden";
    case EACCES:
    case EPERM:
    case EISDIR:
    case kReadOnlyFile: return "Zugriff verweigert";
    case EROFS: return "Diskette ist schreibgeschützt";
    case ENOSPC:
    case kQuotaFull: return "Diskette/Festplatte voll";
    case EMFILE:
    case ENFILE: return "Zu viele offene Dateien";
    // The number does not say which way the data was going, so the operation decides. EIO from an
    // open, close or rename gets the general message at the end.
    case EIO:
      if (error.operation == FileOperation::kRead) return "Lesefehler";
      if (error.operation == FileOperation::kWrite || error.operation == FileOperation::kFlush) {
        return "Schreibfehler";
      }
      break;
    default: break;
  }
  return "Ein-/Ausgabefehler";
}

std::string FailedWriteText(const FileError& error, const std::string& path, FileSystem& files) {
  return std::string(RuntimeErrorMessage(error, path, files)) + ": " + FileErrorReason(error);
}

std::string FileErrorReport(const FileError& error, const std::string& path, FileSystem& files) {
  std::string report(RuntimeErrorMessage(error, path, files));
  report += '\n';
  report += Printable(path);
  report += ": ";
  report += Doing(error.operation);
  report += " failed: ";
  report += Printable(FileErrorReason(error));
  return report;
}

std::string InputPastEndReport(const std::string& path, int complete_lines, int needed_lines) {
  std::string report(kInputPastEndMessage);
  report += '\n';
  report += Printable(path);
  report += ": line " + std::to_string(complete_lines + 1) + " is missing; ";
  if (complete_lines == 0) {
    report += "the file is empty";
  } else {
    report += "the file ends after " + std::to_string(complete_lines) + " complete line";
    if (complete_lines != 1) report += 's';
  }
  report += " (" + std::to_string(needed_lines) + " are needed).";
  return report;
}

}  // namespace tw
