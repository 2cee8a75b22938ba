// twconfig as a script runs it: the built program started with pipes for its
// output and /dev/null for its input, no terminal anywhere, and a default
// TWINTALK.CFG to run it on.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <ctime>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "support/config_dir.h"

namespace tw::cli {

using Environment = std::map<std::string, std::string>;

// The C locale and a plain PATH, and the sanitizer options of this process
// (so a sanitized program reports the same way); nothing else leaks in, no
// TERM and no TWCONFIG_DRIVE_*.
Environment ScriptEnvironment();
// The same in a UTF-8 locale.
Environment Utf8Environment();

struct CliRun {
  int status = -1;  // the exit status; -1 when the program did not exit
  std::string out;  // all it wrote to stdout
  std::string err;  // and to stderr
  std::string how;  // how it ended, for failure messages
};
void PrintTo(const CliRun& run, std::ostream* os);

// Runs `program` (the built twconfig unless told otherwise) with `args` and
// exactly the environment `env`, from `cwd` (empty: the caller's), and waits
// for it to end; one that runs away is killed after a generous time.
CliRun RunTwconfig(const std::vector<std::string>& args, const Environment& env = ScriptEnvironment(),
                   const std::string& cwd = "", const std::string& program = TW_CONFIG_PROGRAM);

// The same with standard output on a pseudo-terminal of its own (in raw mode,
// so that its bytes arrive as written), as when the SysOp runs it by hand.
CliRun RunTwconfigOnTerminal(const std::vector<std::string>& args, const Environment& env,
                             const std::string& cwd);

// Which file stands at a path and when it was written: equal stamps mean it
// was neither rewritten nor replaced.
struct FileStamp {
  ino_t inode = 0;
  std::time_t seconds = 0;
  long nanoseconds = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
FileStamp StampOf(const std::string& path);

// The default file's bytes (102 lines, CR LF) with entries replaced (entry n
// is line n), cut to or padded to its first `lines` lines; 100 lines is the
// file as saving writes it.
std::string DefaultFileWith(const std::map<int, std::string>& entries, int lines = 102);

// The first `count` lines of CR LF ended text, their ends included: the
// settings of a TWINTALK.CFG are its first 99.
std::string FirstLines(const std::string& bytes, int count);

// A file's bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

// Text split after each "\n", the line ends dropped.
std::vector<std::string> Lines(const std::string& text);

// A test in a temporary directory of its own, which is also the working
// directory of the runs.
class CliTest : public ::testing::Test {
 protected:
  std::string cfg() const { return dir_.config_path(); }
  CliRun Run(const std::vector<std::string>& args, const Environment& env = ScriptEnvironment()) const {
    return RunTwconfig(args, env, dir_.path());
  }

  test::ConfigDir dir_;
};

}  // namespace tw::cli
