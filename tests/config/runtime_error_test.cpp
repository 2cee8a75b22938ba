/*
 * Checks the texts a SysOp reads when a file operation fails or the config file ends too early. A
 * FileError pairs the operation with an error number; RuntimeErrorMessage turns it into one German
 * line, and FileErrorReport puts that line above the path, the failed step and the system's
 * reason. InputPastEndReport builds its two lines from counts of lines instead. The expected
 * strings are exact, so a change of wording or punctuation fails here.
 */
#include "config/runtime_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "support/config_dir.h"

namespace tw {
namespace {

// The error number alone does not settle the text: EIO is "Lesefehler" for a read, "Schreibfehler"
// for a write or flush, and the general "Ein-/Ausgabefehler" for a close.
TEST(RuntimeErrorMessage, GermanTextForEachFailure) {
  test::ConfigDir dir;
  const std::string file = dir.config_path();  // its directory exists
  struct Case {
    FileError error;
    const char* message;
  };
  const Case cases[] = {
      {{FileOperation::kOpenForReading, ENOENT}, "Datei nicht gefunden"},
      {{FileOperation::kOpenForWriting, ENOTDIR}, "Pfad nicht gefunden"},
      {{FileOperation::kOpenForReading, EACCES}, "Zugriff verweigert"},
      {{FileOperation::kOpenForWriting, EPERM}, "Zugriff verweigert"},
      {{FileOperation::kRead, EISDIR}, "Zugriff verweigert"},
      {{FileOperation::kOpenForWriting, kReadOnlyFile}, "Zugriff verweigert"},
      {{FileOperation::kOpenForWriting, EROFS}, "Diskette ist schreibgeschützt"},
      {{FileOperation::kWrite, ENOSPC}, "Diskette/Festplatte voll"},
      {{FileOperation::kClose, kQuotaFull}, "Diskette/Festplatte voll"},
      {{FileOperation::kOpenForReading, EMFILE}, "Zu viele offene Dateien"},
      {{FileOperation::kOpenForWriting, ENFILE}, "Zu viele offene Dateien"},
      {{FileOperation::kRead, EIO}, "Lesefehler"},
      {{FileOperation::kWrite, EIO}, "Schreibfehler"},
      {{FileOperation::kFlush, EIO}, "Schreibfehler"},
      {{FileOperation::kRename, EXDEV}, "Ein-/Ausgabefehler"},
      {{FileOperation::kClose, EIO}, "Ein-/Ausgabefehler"},
      {{FileOperation::kRead, EINVAL}, "Ein-/Ausgabefehler"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RuntimeErrorMessage(c.error, file, SystemFileSystem()), c.message)
        << std::strerror(c.error.error_number);
  }
  // ENOENT again, but "gone" was never made in this fresh directory, so the path is reported as
  // missing and not the file, as in the first row of the table.
  EXPECT_EQ(RuntimeErrorMessage({FileOperation::kOpenForWriting, ENOENT}, dir.path() + "/gone/TWINTALK.CFG",
                                SystemFileSystem()),
            "Pfad nicht gefunden");
}

// The reasons come from strerror at run time because their wording differs between systems.
TEST(FileErrorReport, MessageThenPathOperationAndReason) {
  const std::string path = "/bbs/door/TWINTALK.CFG";
  EXPECT_EQ(FileErrorReport({FileOperation::kWrite, ENOSPC}, path, SystemFileSystem()),
            "Diskette/Festplatte voll\n/bbs/door/TWINTALK.CFG: writing failed: " +
                std::string(std::strerror(ENOSPC)));
  EXPECT_EQ(FileErrorReport({FileOperation::kOpenForWriting, EACCES}, path, SystemFileSystem()),
            "Zugriff verweigert\n/bbs/door/TWINTALK.CFG: opening for writing failed: " +
                std::string(std::strerror(EACCES)));
  // A used-up quota is named as such on every system, Windows having no errno for it.
  EXPECT_EQ(FileErrorReport({FileOperation::kClose, kQuotaFull}, path, SystemFileSystem()),
            "Diskette/Festplatte voll\n/bbs/door/TWINTALK.CFG: closing failed: Disk quota exceeded");
  // The rename step is worded as replacing the old file, which is what it means to the SysOp.
  EXPECT_EQ(FileErrorReport({FileOperation::kRename, EROFS}, path, SystemFileSystem()),
            "Diskette ist schreibgeschützt\n"
            "/bbs/door/TWINTALK.CFG: replacing the old file failed: " +
                std::string(std::strerror(EROFS)));
}

TEST(InputPastEndReport, SaysWhichLineIsMissing) {
  const std::string path = "/bbs/door/TWINTALK.CFG";
  // The missing line is the one after the last complete line: 56 complete lines make it 57.
  EXPECT_EQ(InputPastEndReport(path, 56, 100),
            "Eingabe nach Dateiende\n/bbs/door/TWINTALK.CFG: line 57 is missing; "
            "the file ends after 56 complete lines (100 are needed).");
  // A count of one takes the singular "line".
  EXPECT_EQ(InputPastEndReport(path, 1, 100),
            "Eingabe nach Dateiende\n/bbs/door/TWINTALK.CFG: line 2 is missing; "
            "the file ends after 1 complete line (100 are needed).");
  // With no complete line the count gives way to "the file is empty", while the missing line is
  // still 0 + 1 = 1.
  EXPECT_EQ(InputPastEndReport(path, 0, 100),
            "Eingabe nach Dateiende\n/bbs/door/TWINTALK.CFG: line 1 is missing; "
            "the file is empty (100 are needed).");
}

// A path from outside goes to standard error with its control characters
// escaped, so that a directory named with an escape sequence does nothing to
// the SysOp's terminal; the German message and the operation stay as they are.
TEST(FileErrorReport, EscapesTheControlCharactersOfThePath) {
  // The literal is split after \x9b because a hex escape takes in every hex digit that follows,
  // and the "2" would become part of it.
  const std::string path =
      "/bbs/\x1b]0;owned\x07\x9b"
      "2J/TWINTALK.CFG";
  // The doubled backslashes stand for visible text: each control byte, 0x9b above the ASCII range
  // included, becomes four printable characters.
  const std::string shown = "/bbs/\\x1b]0;owned\\x07\\x9b2J/TWINTALK.CFG";
  EXPECT_EQ(FileErrorReport({FileOperation::kRead, EIO}, path, SystemFileSystem()),
            "Lesefehler\n" + shown + ": reading failed: " + std::string(std::strerror(EIO)));
  EXPECT_EQ(InputPastEndReport(path, 0, 100),
            "Eingabe nach Dateiende\n" + shown + ": line 1 is missing; the file is empty (100 are needed).");
}

}  // namespace
}  // namespace tw
