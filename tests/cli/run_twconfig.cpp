#include "run_twconfig.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "support/config_dir.h"

namespace tw::cli {

namespace {

// Far beyond the few milliseconds a run takes: only a program that hangs
// (say, one waiting for a terminal) gets near it.
constexpr std::chrono::seconds kRunaway{20};

// Makes control bytes visible: 0x1a becomes \x1a, its high half 1 and low half a looked up in
// turn. Bytes from 0x80 up pass unchanged.
std::string Escaped(const std::string& text) {
  std::string shown;
  for (const unsigned char c : text) {
    if (c == '\n') {
      shown += "\\n\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c < 0x20 || c == 0x7f) {
      static const char kHex[] = "0123456789abcdef";
      shown += std::string("\\x") + kHex[c >> 4] + kHex[c & 15];
    } else {
      shown += static_cast<char>(c);
    }
  }
  return shown;
}

}  // namespace

Environment ScriptEnvironment() {
  Environment env{{"LC_ALL", "C"}, {"PATH", "/usr/local/bin:/usr/bin:/bin"}};
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name)) env[name] = value;
  }
  return env;
}

Environment Utf8Environment() {
  Environment env = ScriptEnvironment();
  env["LC_ALL"] = "C.UTF-8";
  return env;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of CliRun.
void PrintTo(const CliRun& run, std::ostream* os) {
  *os << run.how << "\n--- stdout:\n" << Escaped(run.out) << "\n--- stderr:\n" << Escaped(run.err) << "\n---";
}

namespace {

// A pseudo-terminal in raw mode: the master end for the test, the other for the program.
struct Terminal {
  int master = -1;
  int program_end = -1;
};
Terminal OpenTerminal() {
  Terminal t;
  t.master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (t.master < 0 || ::grantpt(t.master) != 0 || ::unlockpt(t.master) != 0) {
    throw std::runtime_error(std::string("pseudo-terminal: ") + std::strerror(errno));
  }
  t.program_end = ::open(::ptsname(t.master), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios modes{};
  if (t.program_end < 0 || ::tcgetattr(t.program_end, &modes) != 0) {
    throw std::runtime_error(std::string("pseudo-terminal: ") + std::strerror(errno));
  }
  ::cfmakeraw(&modes);
  ::tcsetattr(t.program_end, TCSANOW, &modes);
  return t;
}

CliRun Run(const std::vector<std::string>& args, const Environment& env, const std::string& cwd,
           const std::string& program, bool out_on_terminal) {
  // Everything the child needs is made before fork: after it only exec.
  std::vector<std::string> env_strings;
  for (const auto& [name, value] : env) env_strings.push_back(name + "=" + value);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& entry : env_strings) envp.push_back(entry.data());
  envp.push_back(nullptr);

  int out_pipe[2], err_pipe[2];
  if (::pipe2(out_pipe, O_CLOEXEC) != 0 || ::pipe2(err_pipe, O_CLOEXEC) != 0) {
    throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
  }
  if (out_on_terminal) {
    // The terminal stands in for the pipe: the test reads its master end.
    const Terminal terminal = OpenTerminal();
    ::close(out_pipe[0]);
    ::close(out_pipe[1]);
    out_pipe[0] = terminal.master;
    out_pipe[1] = terminal.program_end;
  }
  const int null_in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (null_in < 0) throw std::runtime_error(std::string("/dev/null: ") + std::strerror(errno));

  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  if (pid == 0) {
    // A new session: no controlling terminal, as under cron.
    ::setsid();
    if (!cwd.empty() && ::chdir(cwd.c_str()) != 0) ::_exit(126);
    if (::dup2(null_in, 0) < 0 || ::dup2(out_pipe[1], 1) < 0 || ::dup2(err_pipe[1], 2) < 0) ::_exit(126);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(null_in);
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);

  CliRun run;
  const auto deadline = std::chrono::steady_clock::now() + kRunaway;
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&run.out, &run.err};
  int open_pipes = 2;
  bool ran_away = false;
  while (open_pipes > 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      ran_away = true;
      ::kill(pid, SIGKILL);
      break;
    }
    const int ready = ::poll(fds, 2, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) throw std::runtime_error(std::string("poll: ") + std::strerror(errno));
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      // (A terminal's master end says EIO once the program's end is closed.)
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open_pipes;
      }
    }
  }
  for (const pollfd& fd : fds) {
    if (fd.fd >= 0) ::close(fd.fd);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  if (ran_away) {
    run.how = "still running after " + std::to_string(kRunaway.count()) + " s, killed";
  } else if (WIFEXITED(status)) {
    run.status = WEXITSTATUS(status);
    run.how = "exit status " + std::to_string(run.status);
    if (run.status == 127) run.how += " (could it be run? " + program + ")";
  } else if (WIFSIGNALED(status)) {
    run.how = std::string("killed by ") + ::strsignal(WTERMSIG(status));
  }
  return run;
}

}  // namespace

CliRun RunTwconfig(const std::vector<std::string>& args, const Environment& env, const std::string& cwd,
                   const std::string& program) {
  return Run(args, env, cwd, program, false);
}

CliRun RunTwconfigOnTerminal(const std::vector<std::string>& args, const Environment& env,
                             const std::string& cwd) {
  return Run(args, env, cwd, TW_CONFIG_PROGRAM, true);
}

// A path that cannot be examined gives the all-zero stamp, so two missing files compare equal.
FileStamp StampOf(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return {};
  return FileStamp{status.st_ino, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
}

// The resize comes before the replacements, so an entry past the end makes at() throw: with 100
// lines, entry 100 goes to index 99 and entry 101 is refused.
std::string DefaultFileWith(const std::map<int, std::string>& entries, int lines) {
  std::vector<std::string> all = test::DefaultLines();
  all.resize(static_cast<std::size_t>(lines));
  for (const auto& [entry, value] : entries) all.at(static_cast<std::size_t>(entry - 1)) = value;
  return test::JoinLines(all);
}

// For "a\r\nb\r\n" and a count of 1, find gives 1, end becomes 3 and "a\r\n" is returned. With too
// few line ends, end is npos and substr returns everything.
std::string FirstLines(const std::string& bytes, int count) {
  std::size_t end = 0;
  for (int line = 0; line < count && end != std::string::npos; ++line) {
    end = bytes.find("\r\n", end);
    if (end != std::string::npos) end += 2;
  }
  return bytes.substr(0, end);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path);
}

// "a\nb" gives two lines and "a\n" only one, as no empty line is added after a final line end.
// Empty text gives none, and a "\r" before the "\n" is kept.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

}  // namespace tw::cli
