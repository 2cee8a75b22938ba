#include "pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>

namespace tw::e2e {

namespace {

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string ToUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

namespace {

// libvterm marks the right half of a double-width glyph with this value.
constexpr std::uint32_t kWideContinuation = 0xFFFFFFFF;

Colour ConvertColour(const VTermColor& c, bool foreground) {
  Colour out;
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return out;
  if (VTERM_COLOR_IS_INDEXED(&c)) {
    out.index = c.indexed.idx;
    if (out.index < 16) {
      out.kind = Colour::Kind::kPc;
      out.pc = PcColourOfAnsi(out.index);
    } else {
      out.kind = Colour::Kind::kIndexed;
    }
    return out;
  }
  out.kind = Colour::Kind::kRgb;
  out.red = c.rgb.red;
  out.green = c.rgb.green;
  out.blue = c.rgb.blue;
  return out;
}

void SetNonBlocking(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  fcntl(fd, F_SETFD, FD_CLOEXEC);
}

void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Reads everything waiting on a non-blocking descriptor; false once the other
// side has closed it.
template <typename Sink>
bool ReadWaiting(int fd, Sink&& sink) {
  char buffer[8192];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      sink(buffer, static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return n < 0 && errno == EAGAIN;
    }
  }
}

std::string Milliseconds(std::chrono::milliseconds ms) {
  return std::to_string(ms.count()) + " ms";
}

}  // namespace

int PcColourOfAnsi(int ansi) {
  static constexpr int kPcOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return (ansi & 8) | kPcOfAnsi[ansi & 7];
}

Environment TerminalEnvironment(const std::string& term) {
  Environment env{
      {"TERM", term},
      {"LANG", "C.UTF-8"},
      {"LC_ALL", "C.UTF-8"},
      {"PATH", "/usr/local/bin:/usr/bin:/bin"},
  };
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name)) env[name] = value;
  }
  return env;
}

std::string DescribeExit(const ExitStatus& status) {
  if (status.exited) return "exit status " + std::to_string(status.code);
  return "killed by signal " + std::to_string(status.signal) + " (" + strsignal(status.signal) + ")";
}

// Hooks libvterm calls while it interprets the program's output.
struct EmulatorCallbacks {
  static int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
    auto* self = static_cast<PtyTerminal*>(user);
    if (prop == VTERM_PROP_ALTSCREEN) self->alt_screen_ = value->boolean != 0;
    if (prop == VTERM_PROP_CURSORVISIBLE) self->cursor_visible_ = value->boolean != 0;
    return 1;
  }
  // Keys and the terminal's answers to queries go back to the program.
  static void Output(const char* bytes, std::size_t len, void* user) {
    static_cast<PtyTerminal*>(user)->WriteToProgram(bytes, len);
  }
};

namespace {
const VTermScreenCallbacks kScreenCallbacks = {
    .damage = nullptr,
    .moverect = nullptr,
    .movecursor = nullptr,
    .settermprop = EmulatorCallbacks::SetTermProp,
    .bell = nullptr,
    .resize = nullptr,
    .sb_pushline = nullptr,
    .sb_popline = nullptr,
};
}  // namespace

PtyTerminal::PtyTerminal() = default;

PtyTerminal::~PtyTerminal() {
  if (pid_ > 0 && running()) {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  CloseFd(master_fd_);
  CloseFd(stderr_fd_);
  CloseFd(pid_fd_);
  if (vt_ != nullptr) vterm_free(vt_);
}

void PtyTerminal::Start(const Launch& launch) {
  if (pid_ > 0) throw std::logic_error("PtyTerminal::Start called twice");
  if (launch.argv.empty()) throw std::invalid_argument("PtyTerminal::Start without a program");
  rows_ = launch.rows;
  cols_ = launch.cols;

  vt_ = vterm_new(rows_, cols_);
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, EmulatorCallbacks::Output, this);
  vterm_state_set_bold_highbright(vterm_obtain_state(vt_), 0);  // bold is reported as bold
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_set_callbacks(screen_, &kScreenCallbacks, this);
  vterm_screen_reset(screen_, 1);

  // Everything the child needs is built before fork: after it, only
  // async-signal-safe calls.
  std::vector<char*> argv;
  for (const auto& a : launch.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> env_strings;
  for (const auto& [name, value] : launch.env) env_strings.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (auto& e : env_strings) envp.push_back(e.data());
  envp.push_back(nullptr);
  const char* directory = launch.directory.empty() ? nullptr : launch.directory.c_str();

  int exec_error[2];  // the child reports a failed exec through this
  if (pipe2(exec_error, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  int stderr_pipe[2] = {-1, -1};
  if (launch.capture_stderr && pipe2(stderr_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");

  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(cols_);
  pid_ = forkpty(&master_fd_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error(std::string("forkpty failed: ") + std::strerror(errno));

  if (pid_ == 0) {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int s = 1; s < NSIG; ++s) signal(s, SIG_DFL);
    if (!launch.stdin_is_terminal) {
      int null_fd = open("/dev/null", O_RDONLY);
      if (null_fd >= 0) dup2(null_fd, 0);
    }
    if (stderr_pipe[1] >= 0) dup2(stderr_pipe[1], 2);
    if (directory == nullptr || chdir(directory) == 0) execve(argv[0], argv.data(), envp.data());
    int err = errno;
    ssize_t ignored = write(exec_error[1], &err, sizeof err);
    (void)ignored;
    _exit(127);
  }

  close(exec_error[1]);
  if (stderr_pipe[1] >= 0) close(stderr_pipe[1]);
  stderr_fd_ = stderr_pipe[0];
  if (stderr_fd_ >= 0) SetNonBlocking(stderr_fd_);
  SetNonBlocking(master_fd_);
  pid_fd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));  // -1: fall back to polling
  last_output_ = Clock::now();

  int err = 0;
  ssize_t n;
  do n = read(exec_error[0], &err, sizeof err);
  while (n < 0 && errno == EINTR);
  close(exec_error[0]);
  if (n == sizeof err) {
    WaitForExit(std::chrono::seconds(5));
    throw std::runtime_error("cannot run " + launch.argv[0] + ": " + std::strerror(err));
  }
}

void PtyTerminal::WriteToProgram(const char* bytes, std::size_t len) {
  while (len > 0 && master_fd_ >= 0) {
    ssize_t n = write(master_fd_, bytes, len);
    if (n > 0) {
      bytes += n;
      len -= static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{master_fd_, POLLOUT, 0};
      if (poll(&p, 1, 5000) <= 0) Fail("the program reading its input");
    } else if (n < 0 && errno != EINTR) {
      return;  // the program hung up; what it missed does not matter any more
    }
  }
}

void PtyTerminal::Send(const std::string& bytes) { WriteToProgram(bytes.data(), bytes.size()); }

void PtyTerminal::SendKey(int key) { vterm_keyboard_key(vt_, static_cast<VTermKey>(key), VTERM_MOD_NONE); }

void PtyTerminal::Resize(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
  vterm_set_size(vt_, rows, cols);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  if (master_fd_ >= 0) ioctl(master_fd_, TIOCSWINSZ, &size);
}

void PtyTerminal::Signal(int signo) {
  if (pid_ > 0 && running()) kill(pid_, signo);
}

void PtyTerminal::Feed(const char* bytes, std::size_t len) {
  bytes_received_ += len;
  last_output_ = Clock::now();
  vterm_input_write(vt_, bytes, len);
}

void PtyTerminal::Reap() {
  if (!running()) return;
  int status = 0;
  rusage usage{};
  if (wait4(pid_, &status, WNOHANG, &usage) != pid_) return;
  ExitStatus s;
  s.exited = WIFEXITED(status);
  s.code = s.exited ? WEXITSTATUS(status) : 0;
  s.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  status_ = s;
  final_cpu_.user = static_cast<double>(usage.ru_utime.tv_sec) + usage.ru_utime.tv_usec / 1e6;
  final_cpu_.system = static_cast<double>(usage.ru_stime.tv_sec) + usage.ru_stime.tv_usec / 1e6;
  final_cpu_.total = final_cpu_.user + final_cpu_.system;
  CloseFd(pid_fd_);
}

void PtyTerminal::Pump(Clock::time_point deadline) {
  pollfd fds[3];
  int count = 0;
  int master_slot = -1, stderr_slot = -1, pid_slot = -1;
  if (master_fd_ >= 0) fds[master_slot = count++] = {master_fd_, POLLIN, 0};
  if (stderr_fd_ >= 0) fds[stderr_slot = count++] = {stderr_fd_, POLLIN, 0};
  if (pid_fd_ >= 0) fds[pid_slot = count++] = {pid_fd_, POLLIN, 0};

  auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  int timeout = static_cast<int>(std::clamp<long long>(left, 0, 1000));
  if (pid_fd_ < 0 && running()) timeout = std::min(timeout, 10);  // no pidfd: look now and then
  int ready = poll(fds, static_cast<nfds_t>(count), timeout);
  if (ready < 0 && errno != EINTR) throw std::runtime_error("poll failed");

  if (master_slot >= 0 && fds[master_slot].revents != 0 &&
      !ReadWaiting(master_fd_, [this](const char* bytes, std::size_t len) { Feed(bytes, len); })) {
    CloseFd(master_fd_);  // EIO: every program-side descriptor is closed
  }
  if (stderr_slot >= 0 && fds[stderr_slot].revents != 0 &&
      !ReadWaiting(stderr_fd_, [this](const char* bytes, std::size_t len) { stderr_text_.append(bytes, len); })) {
    CloseFd(stderr_fd_);
  }
  if ((pid_slot >= 0 && fds[pid_slot].revents != 0) || pid_fd_ < 0) Reap();
}

void PtyTerminal::WaitFor(const Predicate& predicate, const std::string& description,
                          std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    if (predicate(*this)) return;
    if (!running() && master_fd_ < 0 && stderr_fd_ < 0) {
      Fail(description + " -- but the program ended first (" + DescribeExit(*status_) + ")");
    }
    if (Clock::now() >= deadline) Fail(description + " -- not seen within " + Milliseconds(timeout));
    Pump(deadline);
  }
}

ExitStatus PtyTerminal::WaitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    if (!running() && master_fd_ < 0 && stderr_fd_ < 0) return *status_;
    if (Clock::now() >= deadline) {
      Fail(std::string(running() ? "the program to end" : "the program's last output") + " -- not within " +
           Milliseconds(timeout));
    }
    Pump(deadline);
  }
}

bool PtyTerminal::WaitForQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) {
  const auto called = Clock::now();
  const auto deadline = called + timeout;
  for (;;) {
    const auto quiet_from = std::max(last_output_, called) + quiet;
    const auto now = Clock::now();
    if (now >= quiet_from) return true;
    if (now >= deadline) return false;
    if (master_fd_ < 0) return true;  // nothing more can come
    Pump(std::min(quiet_from, deadline));
  }
}

void PtyTerminal::ReadFor(std::chrono::milliseconds duration) {
  const auto until = Clock::now() + duration;
  while (Clock::now() < until) Pump(until);
}

std::string PtyTerminal::Text(int row, int col, int len) const {
  std::string out;
  for (int c = col; c < col + len && c <= cols_; ++c) {
    VTermScreenCell cell;
    if (!vterm_screen_get_cell(screen_, VTermPos{row - 1, c - 1}, &cell)) break;
    if (cell.chars[0] == kWideContinuation) continue;
    if (cell.chars[0] == 0) {
      out += ' ';
      continue;
    }
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) AppendUtf8(out, cell.chars[i]);
  }
  return out;
}

Cell PtyTerminal::CellAt(int row, int col) const {
  VTermScreenCell raw;
  Cell cell;
  if (row < 1 || row > rows_ || col < 1 || col > cols_ ||
      !vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &raw)) {
    throw std::out_of_range("no cell at row " + std::to_string(row) + ", column " + std::to_string(col));
  }
  if (raw.chars[0] != 0 && raw.chars[0] != kWideContinuation) cell.glyph = raw.chars[0];
  cell.fg = ConvertColour(raw.fg, true);
  cell.bg = ConvertColour(raw.bg, false);
  cell.bold = raw.attrs.bold;
  cell.blink = raw.attrs.blink;
  cell.reverse = raw.attrs.reverse;
  return cell;
}

Cursor PtyTerminal::CursorState() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return Cursor{pos.row + 1, pos.col + 1, cursor_visible_};
}

CpuTime PtyTerminal::ChildCpuTime() const {
  if (!running()) return final_cpu_;
  std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
  std::string line;
  std::getline(stat, line);
  auto name_end = line.rfind(')');  // the command name may hold blanks
  if (name_end == std::string::npos) return {};
  std::istringstream fields(line.substr(name_end + 1));
  std::string field;
  double ticks[2] = {0, 0};
  // Fields 3 to 15: state, ... utime (14), stime (15).
  for (int n = 3; n <= 15 && fields >> field; ++n) {
    if (n == 14) ticks[0] = std::stod(field);
    if (n == 15) ticks[1] = std::stod(field);
  }
  const double hz = static_cast<double>(sysconf(_SC_CLK_TCK));
  CpuTime time{ticks[0] / hz, ticks[1] / hz, (ticks[0] + ticks[1]) / hz};
  clockid_t clock;
  timespec used{};
  if (clock_getcpuclockid(pid_, &clock) == 0 && clock_gettime(clock, &used) == 0) {
    time.total = static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
  }
  return time;
}

std::string PtyTerminal::Dump() const {
  std::ostringstream out;
  for (int r = 1; r <= rows_; ++r) {
    out << (r < 10 ? " " : "") << r << " |" << Text(r, 1, cols_) << "|\n";
  }
  const Cursor cursor = CursorState();
  out << "cursor at row " << cursor.row << ", column " << cursor.col << (cursor.visible ? ", visible" : ", hidden")
      << "; " << (alt_screen_ ? "alternate" : "normal") << " screen; " << bytes_received_ << " bytes received; "
      << (running() ? std::string("program running") : "program ended, " + DescribeExit(*status_)) << "\n";
  if (!stderr_text_.empty()) out << "stderr:\n" << stderr_text_ << "\n";
  return out.str();
}

void PtyTerminal::Fail(const std::string& what) const {
  throw WaitTimeout("waiting for " + what + "\n" + Dump());
}

}  // namespace tw::e2e
