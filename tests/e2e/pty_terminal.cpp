/*
 * Runs a program on a pseudo-terminal, interprets its output with libvterm, and lets a test type,
 * click and wait. Start forks the program; Pump reads what it writes and passes it to Feed, while
 * keys go from libvterm through EmulatorCallbacks::Output to WriteToProgram. Nothing is read in
 * the background: output and exit status arrive only while a waiting or reading method pumps. The
 * idle waits also ask /proc whether the program sleeps for input and has read what was typed.
 * child_pid_ is the process forked and reaped here, pid_ the program itself; they differ only
 * under job control.
 */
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
#include <utmp.h>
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

// Encodes one code point in one to four bytes, the lead byte's high bits giving the length: U+2552
// becomes E2 95 92.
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
  // Tested first because libvterm keeps a concrete RGB or indexed value beneath its default flag,
  // which the tests below would otherwise take for a chosen colour.
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return out;
  if (VTERM_COLOR_IS_INDEXED(&c)) {
    out.index = c.indexed.idx;
    if (out.index < 16) {
      out.kind = Colour::Kind::kPc;
      // The first sixteen are renumbered into PC order. Higher palette entries keep only their
      // index, and PcColour has no answer for them.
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
  // O_NONBLOCK is added to the flags already set. ReadWaiting depends on it: on a blocking
  // descriptor its last read would hang.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  fcntl(fd, F_SETFD, FD_CLOEXEC);
}

void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  // The -1 is what Pump and Finished read as closed, and it makes a second CloseFd do nothing.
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
      // EAGAIN means drained but still open. End of file, or the EIO a pty master gives once the
      // program's side is closed, ends in false, after the bytes before it have gone to the sink.
      return n < 0 && errno == EAGAIN;
    }
  }
}

// How long a wait on the program's activity sleeps between looks at /proc.
constexpr std::chrono::milliseconds kActivitySlice{2};

std::string Milliseconds(std::chrono::milliseconds ms) { return std::to_string(ms.count()) + " ms"; }

}  // namespace

// libvterm 0.1.4 sets the pending wrap one column early after a repeat
// (REP, CSI n b) that ends in the last column, so the character after it
// lands on the next row; a real terminal puts it in the last column. curses
// uses REP for runs of a character, so a row of the line-drawing set ending
// in column 80 would lose its last cell. The last copy of each repeat is
// therefore sent as the character itself; everything else passes unchanged.
class RepeatFix {
 public:
  // The state outlives the call, so a sequence split between two reads is still recognised; its
  // held bytes come out with a later call.
  std::string Pass(const char* bytes, std::size_t len) {
    std::string out;
    for (std::size_t i = 0; i < len; ++i) Take(static_cast<unsigned char>(bytes[i]), out);
    return out;
  }

 private:
  void Take(unsigned char byte, std::string& out) {
    switch (state_) {
      case State::kText:
        if (byte == 0x1b) {
          // From here on bytes are withheld until it is clear whether they form a repeat.
          held_.assign(1, '\x1b');
          state_ = State::kEscape;
          return;
        }
        Remember(byte);
        out.push_back(static_cast<char>(byte));
        return;
      case State::kEscape:
        held_.push_back(static_cast<char>(byte));
        if (byte == '[') {
          state_ = State::kCsi;
          return;
        }
        break;
      case State::kCsi:
        held_.push_back(static_cast<char>(byte));
        // The size limit bounds what is held back and leaves at most seven digits for a repeat, so
        // the stoi below cannot overflow. A longer sequence is released as it came.
        if (byte >= 0x30 && byte <= 0x3f && held_.size() < 10) return;  // parameters
        // Only digits may stand between the bracket and the b, and there must be a character to
        // repeat.
        if (byte == 'b' && held_.find_first_not_of("0123456789", 2) == held_.size() - 1 && !last_.empty()) {
          const int count =
              held_.size() > 3 ? std::stoi(held_.substr(2, held_.size() - 3)) : 1;  // CSI b is 1
          // CSI 5 b becomes CSI 4 b plus the character itself, five copies as before. A count of 1
          // needs the character alone.
          if (count >= 2) out += "\x1b[" + std::to_string(count - 1) + "b";
          out += last_;
          held_.clear();
          state_ = State::kText;
          return;
        }
        break;
    }
    out += held_;  // not a repeat: as it came
    held_.clear();
    state_ = State::kText;
  }

  // The last graphic character, as the bytes that print it.
  void Remember(unsigned char byte) {
    // Control bytes match none of the branches, so a cursor movement by one of them does not
    // change what a repeat would copy.
    if (byte >= 0x20 && byte < 0x7f) {
      last_.assign(1, static_cast<char>(byte));
      partial_.clear();
    } else if (byte >= 0xc0) {
      // A multi-byte glyph is gathered apart and replaces last_ only when complete, so a repeat
      // never sends half a glyph. For E2 95 90 left_ starts at 2 and the third byte completes it.
      partial_.assign(1, static_cast<char>(byte));
      left_ = byte >= 0xf0 ? 3 : byte >= 0xe0 ? 2 : 1;
    } else if (byte >= 0x80 && !partial_.empty()) {
      partial_.push_back(static_cast<char>(byte));
      if (--left_ == 0) {
        last_ = partial_;
        partial_.clear();
      }
    }
  }

  enum class State { kText, kEscape, kCsi };
  State state_ = State::kText;
  // The bytes since ESC that have not been passed on; empty in State::kText.
  std::string held_;
  std::string last_;
  std::string partial_;
  int left_ = 0;
};

// libvterm 0.1.4 reports clicks whether or not the program asked for them,
// and does not always tell when the program switches them (not for
// CSI ? 1006;1000 h); so the switches (CSI ? 9, 1000, 1002 or 1003, h or l,
// and a full reset) are followed here, in the program's output.
class MouseModeWatch {
 public:
  // Only looks at the bytes and changes none. Like RepeatFix it keeps a started sequence between
  // calls.
  void Pass(const char* bytes, std::size_t len) {
    for (std::size_t i = 0; i < len; ++i) Take(static_cast<unsigned char>(bytes[i]));
  }
  bool on() const { return on_; }

 private:
  void Take(unsigned char byte) {
    if (byte == 0x1b) {
      // An ESC starts afresh even in the middle of another sequence.
      held_.assign(1, '\x1b');
      return;
    }
    if (held_.empty()) return;
    held_.push_back(static_cast<char>(byte));
    // The literal is in two parts because c is a hex digit: written together, the escape would
    // swallow it.
    if (held_ ==
        "\x1b"
        "c")
      on_ = false;
    if (held_ == "\x1b[" || held_ == "\x1b[?") return;
    const bool parameter = (byte >= '0' && byte <= '9') || byte == ';';
    // The limit keeps an endless run of parameters from growing held_.
    if (held_.starts_with("\x1b[?") && parameter && held_.size() < 64) return;
    if (held_.starts_with("\x1b[?") && (byte == 'h' || byte == 'l')) {
      // Drops the three leading bytes and the final letter: from ESC [ ? 1006;1000 h it keeps
      // 1006;1000, of which 1006 is passed over and 1000 switches the flag on.
      std::stringstream parameters(held_.substr(3, held_.size() - 4));
      for (std::string mode; std::getline(parameters, mode, ';');) {
        // One flag stands for the four modes, so the last switch seen decides.
        if (mode == "9" || mode == "1000" || mode == "1002" || mode == "1003") on_ = byte == 'h';
      }
    }
    held_.clear();
  }

  std::string held_;
  bool on_ = false;
};

int PcColourOfAnsi(int ansi) {
  // ANSI has red in bit 0 and blue in bit 2, the PC the other way round; bit 3, bright, is the
  // same in both. ANSI 9, bright red, becomes 8 | 4 = 12.
  static constexpr int kPcOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return (ansi & 8) | kPcOfAnsi[ansi & 7];
}

Environment TerminalEnvironment(const std::string& term) {
  // Built from nothing instead of copied, so the terminal type and locale of whoever runs the
  // tests do not reach the program. Only the sanitizer options below are handed on, and only when
  // set.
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
  // Returning 1 tells libvterm that the property was accepted. The two values kept here are what
  // AltScreen-style queries, CursorState and Dump report.
  static int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
    auto* self = static_cast<PtyTerminal*>(user);
    if (prop == VTERM_PROP_ALTSCREEN) self->alt_screen_ = value->boolean != 0;
    if (prop == VTERM_PROP_CURSORVISIBLE) self->cursor_visible_ = value->boolean != 0;
    return 1;
  }
  static int Bell(void* user) {
    ++static_cast<PtyTerminal*>(user)->bells_;
    return 1;
  }
  // Keys and the terminal's answers to queries go back to the program.
  static void Output(const char* bytes, std::size_t len, void* user) {
    // libvterm calls this from inside vterm_keyboard_key, the mouse functions and
    // vterm_input_write, so Feed itself can end up writing to the program when that asks the
    // terminal something.
    static_cast<PtyTerminal*>(user)->WriteToProgram(bytes, len);
  }
};

namespace {
// libvterm keeps the pointer, not a copy, so the table has to outlive every emulator.
const VTermScreenCallbacks kScreenCallbacks = {
    .damage = nullptr,
    .moverect = nullptr,
    .movecursor = nullptr,
    .settermprop = EmulatorCallbacks::SetTermProp,
    .bell = EmulatorCallbacks::Bell,
    .resize = nullptr,
    .sb_pushline = nullptr,
    .sb_popline = nullptr,
};
}  // namespace

PtyTerminal::PtyTerminal()
    : repeat_fix_(std::make_unique<RepeatFix>()), mouse_watch_(std::make_unique<MouseModeWatch>()) {}

PtyTerminal::~PtyTerminal() {
  // A process already reaped is left alone, since its number may belong to another by now. Under
  // job control the session leader is killed as well, or the waitpid below could wait for it; that
  // waitpid leaves no zombie behind.
  if (child_pid_ > 0 && running()) {
    kill(pid_, SIGKILL);
    if (child_pid_ != pid_) kill(child_pid_, SIGKILL);
    int status = 0;
    waitpid(child_pid_, &status, 0);
  }
  CloseFd(master_fd_);
  CloseFd(stderr_fd_);
  CloseFd(pid_fd_);
  if (vt_ != nullptr) vterm_free(vt_);
}

void PtyTerminal::Start(const Launch& launch) {
  // One object runs one program; a second start would lose the first one's descriptors and
  // emulator.
  if (pid_ > 0) throw std::logic_error("PtyTerminal::Start called twice");
  if (launch.argv.empty()) throw std::invalid_argument("PtyTerminal::Start without a program");
  rows_ = launch.rows;
  cols_ = launch.cols;
  record_output_ = launch.record_output;
  default_colours_are_grey_on_black_ = launch.default_colours_are_grey_on_black;

  vt_ = vterm_new(rows_, cols_);
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, EmulatorCallbacks::Output, this);
  vterm_state_set_bold_highbright(vterm_obtain_state(vt_), 0);  // bold is reported as bold
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_set_callbacks(screen_, &kScreenCallbacks, this);
  // Comes after the callbacks are set, because the reset initialises properties such as the
  // cursor's visibility and reports them through SetTermProp.
  vterm_screen_reset(screen_, 1);

  // Everything the child needs is built before fork: after it, only
  // async-signal-safe calls.
  std::vector<char*> argv;
  // execve takes pointers to non-const char but does not write through them. The strings stay
  // owned by launch.
  for (const auto& a : launch.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> env_strings;
  for (const auto& [name, value] : launch.env) env_strings.push_back(name + "=" + value);
  std::vector<char*> envp;
  // Pointers are taken only when env_strings is complete, as a vector that grows moves its
  // strings.
  for (auto& e : env_strings) envp.push_back(e.data());
  envp.push_back(nullptr);
  const char* directory = launch.directory.empty() ? nullptr : launch.directory.c_str();
  const char* root = launch.root.empty() ? nullptr : launch.root.c_str();

  int exec_error[2];  // the child reports a failed exec through this
  // Close-on-exec is the signal of success: a working exec closes the write end, and the read at
  // the end of Start gets end of file instead of an errno.
  if (pipe2(exec_error, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  int stderr_pipe[2] = {-1, -1};
  if (launch.capture_stderr && pipe2(stderr_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  int job_pid[2] = {-1, -1};  // under job control the session leader names the program
  if (launch.job_control && pipe2(job_pid, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");

  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(cols_);
  int slave_fd = -1;
  // The size is given at creation, so the program finds it right from its first look.
  if (openpty(&master_fd_, &slave_fd, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error(std::string("openpty failed: ") + std::strerror(errno));
  }
  // Taken before the fork, while nothing can have changed the modes yet.
  tcgetattr(slave_fd, &initial_modes_);
  fcntl(master_fd_, F_SETFD, FD_CLOEXEC);
  child_pid_ = fork();
  if (child_pid_ < 0) throw std::runtime_error(std::string("fork failed: ") + std::strerror(errno));

  if (child_pid_ == 0) {
    close(master_fd_);
    login_tty(slave_fd);  // a new session with the terminal as its controlling terminal
    // A blocked or ignored signal stays so across exec, so what the test runner set up is undone
    // first.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int s = 1; s < NSIG; ++s) signal(s, SIG_DFL);
    if (!launch.stdin_is_terminal) {
      int null_fd = open("/dev/null", O_RDONLY);
      if (null_fd >= 0) dup2(null_fd, 0);
    }
    // The copy made by dup2 does not carry close-on-exec, so it survives into the program while
    // the pipe's own descriptor does not.
    if (stderr_pipe[1] >= 0) dup2(stderr_pipe[1], 2);
    // Only standard input, output and error reach the program, as from a
    // shell: nothing the test runner left open counts against its limit.
    if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
      // For kernels without close_range. Marking instead of closing keeps exec_error usable until
      // the exec.
      for (int fd = 3; fd < 1024; ++fd) fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    // Soft and hard limit are set alike, so an ordinary program cannot raise it again. Zero leaves
    // the inherited limit.
    if (launch.max_open_files > 0) {
      const rlimit limit{static_cast<rlim_t>(launch.max_open_files),
                         static_cast<rlim_t>(launch.max_open_files)};
      setrlimit(RLIMIT_NOFILE, &limit);
    }
    if (launch.job_control) {
      // The session leader plays the shell: the program runs as its
      // foreground job, and its end becomes the leader's own.
      const pid_t job = fork();
      if (job == 0) {
        // Parent and child both make the group and bring it to the foreground, because either may
        // run first after the fork.
        setpgid(0, 0);
        // A process in a background group that calls tcsetpgrp is stopped by SIGTTOU. It is
        // ignored just for the call, then put back so that the program starts with the default.
        signal(SIGTTOU, SIG_IGN);
        tcsetpgrp(1, getpid());
        signal(SIGTTOU, SIG_DFL);
      } else {
        if (job > 0) {
          setpgid(job, job);
          tcsetpgrp(1, job);
        }
        ssize_t ignored = write(job_pid[1], &job, sizeof job);
        (void)ignored;
        close(job_pid[1]);
        // The leader never execs, so its copy would stay open and Start's last read would block
        // until the program ended.
        close(exec_error[1]);
        for (int fd = 0; fd <= 2; ++fd) close(fd);  // the terminal hangs up when the job ends
        signal(SIGHUP, SIG_IGN);                    // the hang-up that follows must not cut the report short
        int status = 0;
        while (job > 0 && waitpid(job, &status, 0) < 0 && errno == EINTR) {}
        if (job < 0 || WIFEXITED(status)) _exit(job < 0 ? 127 : WEXITSTATUS(status));
        // Dies of the same signal as the program, so that Reap reports it as if there were no
        // leader between. The _exit after it serves for a signal that did not end the leader.
        signal(WTERMSIG(status), SIG_DFL);
        kill(getpid(), WTERMSIG(status));
        _exit(128 + WTERMSIG(status));
      }
    }
    // Holds the child still until Start has noted the processor time used before the exec.
    if (launch.stop_before_exec) raise(SIGSTOP);
    // chroot does not move the working directory, hence the chdir. From then on both the directory
    // and argv[0] are looked up inside the new root.
    if (root == nullptr || (chroot(root) == 0 && chdir("/") == 0)) {
      if (directory == nullptr || chdir(directory) == 0) execve(argv[0], argv.data(), envp.data());
    }
    // Reached only when a step failed: execve does not return on success, and errno is from
    // whichever call stopped the chain.
    int err = errno;
    ssize_t ignored = write(exec_error[1], &err, sizeof err);
    (void)ignored;
    // Unlike exit, this runs none of the test runner's exit handlers and does not flush its copied
    // stdio buffers a second time.
    _exit(127);
  }

  // With a copy open here the master would never report that the program's side is closed, and
  // Finished could not become true.
  close(slave_fd);
  close(exec_error[1]);
  if (stderr_pipe[1] >= 0) close(stderr_pipe[1]);
  stderr_fd_ = stderr_pipe[0];
  if (stderr_fd_ >= 0) SetNonBlocking(stderr_fd_);
  SetNonBlocking(master_fd_);
  // A pidfd turns readable when the process ends, which lets Pump wait for that and for output in
  // one poll.
  pid_fd_ = static_cast<int>(syscall(SYS_pidfd_open, child_pid_, 0));  // -1: fall back to polling
  last_output_ = Clock::now();

  pid_ = child_pid_;
  if (launch.stop_before_exec) {
    if (launch.job_control) throw std::logic_error("stop_before_exec under job control");
    int status = 0;
    // WUNTRACED makes waitpid return for the stop as well. The child is not reaped by it and goes
    // on after SIGCONT.
    while (waitpid(child_pid_, &status, WUNTRACED) < 0 && errno == EINTR) {}
    cpu_before_exec_ = ChildCpuTime().total;
    kill(child_pid_, SIGCONT);
  }
  if (launch.job_control) {
    // With this end closed, the read below ends even if the leader dies without writing. Then pid_
    // stays the leader's.
    close(job_pid[1]);
    pid_t job = -1;
    ssize_t got;
    do got = read(job_pid[0], &job, sizeof job);
    while (got < 0 && errno == EINTR);
    close(job_pid[0]);
    if (got == sizeof job && job > 0) pid_ = job;
  }

  int err = 0;
  ssize_t n;
  // Waits until the exec has happened or failed: no bytes mean success, a whole int is the child's
  // errno. Start therefore returns only with the program in place.
  do n = read(exec_error[0], &err, sizeof err);
  while (n < 0 && errno == EINTR);
  close(exec_error[0]);
  if (n == sizeof err) {
    // Collects the failed child before the exception leaves.
    WaitForExit(std::chrono::seconds(5));
    throw std::runtime_error("cannot run " + launch.argv[0] + ": " + std::strerror(err));
  }
}

namespace {

// The bytes the program has read so far, all files together (rchar in /proc).
std::optional<std::uint64_t> BytesRead(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  std::string name;
  std::uint64_t value = 0;
  while (io >> name >> value) {
    if (name == "rchar:") return value;
  }
  return std::nullopt;
}

}  // namespace

bool PtyTerminal::TookAllInput() const {
  const std::optional<std::uint64_t> read = BytesRead(pid_);
  // Compares with the target WriteToProgram set.
  return !read || *read >= input_target_;  // without /proc/PID/io: trust the sleep alone
}

// input_target_ is the read count at which the program has taken everything typed. With 500 bytes
// read, typing 3 makes it 503; typing 2 more before they are read makes it 505. It is raised
// before the write, while the new bytes cannot have been read yet.
void PtyTerminal::WriteToProgram(const char* bytes, std::size_t len) {
  // Bytes typed before and not yet read are in the target already.
  if (pid_ > 0) input_target_ = std::max(input_target_, BytesRead(pid_).value_or(0)) + len;
  while (len > 0 && master_fd_ >= 0) {
    ssize_t n = write(master_fd_, bytes, len);
    if (n > 0) {
      bytes += n;
      len -= static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      // The terminal's input queue is full. The program gets up to five seconds to take some of
      // it, after which Fail throws.
      pollfd p{master_fd_, POLLOUT, 0};
      if (poll(&p, 1, 5000) <= 0) Fail("the program reading its input");
    } else if (n < 0 && errno != EINTR) {
      return;  // the program hung up; what it missed does not matter any more
    }
  }
}

void PtyTerminal::Send(const std::string& bytes) { WriteToProgram(bytes.data(), bytes.size()); }

// libvterm picks the bytes by the modes the program has set, such as application cursor keys, and
// sends them through Output.
void PtyTerminal::SendKey(int key) { vterm_keyboard_key(vt_, static_cast<VTermKey>(key), VTERM_MOD_NONE); }

void PtyTerminal::Click(int row, int col, bool shift) {
  if (!MouseReported()) return;
  const VTermModifier modifier = shift ? VTERM_MOD_SHIFT : VTERM_MOD_NONE;
  // libvterm counts from 0, and a button event carries no position, so the pointer has to be moved
  // first.
  vterm_mouse_move(vt_, row - 1, col - 1, modifier);
  vterm_mouse_button(vt_, 1, true, modifier);
  vterm_mouse_button(vt_, 1, false, modifier);
}

void PtyTerminal::Wheel(int row, int col, bool up) {
  if (!MouseReported()) return;
  vterm_mouse_move(vt_, row - 1, col - 1, VTERM_MOD_NONE);
  // Buttons 4 and 5 are the wheel, up and down; a notch is a press without a release.
  vterm_mouse_button(vt_, up ? 4 : 5, true, VTERM_MOD_NONE);
}

bool PtyTerminal::MouseReported() const { return mouse_watch_->on(); }

void PtyTerminal::Resize(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
  vterm_set_size(vt_, rows, cols);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  // Changing the size makes the kernel send SIGWINCH to the foreground group. The emulator has its
  // new size by then, ready for the redraw.
  if (master_fd_ >= 0) ioctl(master_fd_, TIOCSWINSZ, &size);
}

void PtyTerminal::Signal(int signo) {
  // Goes to the program alone, not its group, and not at all once it has been reaped.
  if (pid_ > 0 && running()) kill(pid_, signo);
}

// Closing the master is the hang-up for the program's side. Later typing is dropped, since
// WriteToProgram finds no descriptor.
void PtyTerminal::HangUp() { CloseFd(master_fd_); }

void PtyTerminal::Feed(const char* bytes, std::size_t len) {
  bytes_received_ += len;
  last_output_ = Clock::now();
  // The record and the mouse watch get the bytes as the program wrote them; only the emulator sees
  // the output of RepeatFix.
  if (record_output_) output_.append(bytes, len);
  mouse_watch_->Pass(bytes, len);
  const std::string fixed = repeat_fix_->Pass(bytes, len);
  vterm_input_write(vt_, fixed.data(), fixed.size());
}

void PtyTerminal::Reap() {
  if (!running()) return;
  int status = 0;
  rusage usage{};
  // Does not block; with the child still alive nothing changes. The usage includes descendants the
  // child has waited for, so under job control the program's share is in the leader's figures.
  if (wait4(child_pid_, &status, WNOHANG, &usage) != child_pid_) return;
  ExitStatus s;
  s.exited = WIFEXITED(status);
  s.code = s.exited ? WEXITSTATUS(status) : 0;
  s.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  status_ = s;
  final_cpu_.user = static_cast<double>(usage.ru_utime.tv_sec) + usage.ru_utime.tv_usec / 1e6;
  final_cpu_.system = static_cast<double>(usage.ru_stime.tv_sec) + usage.ru_stime.tv_usec / 1e6;
  final_cpu_.total = final_cpu_.user + final_cpu_.system;
  final_peak_kib_ = usage.ru_maxrss;
  // An ended process keeps its pidfd readable, so leaving it open would make every later poll
  // return at once.
  CloseFd(pid_fd_);
}

// One round: sleeps until there is output, the child ends, or the slice or deadline is over, then
// takes all that is waiting. Closed descriptors are left out and keep slot -1.
void PtyTerminal::Pump(Clock::time_point deadline, std::chrono::milliseconds slice) {
  pollfd fds[3];
  int count = 0;
  int master_slot = -1, stderr_slot = -1, pid_slot = -1;
  if (master_fd_ >= 0) fds[master_slot = count++] = {master_fd_, POLLIN, 0};
  if (stderr_fd_ >= 0) fds[stderr_slot = count++] = {stderr_fd_, POLLIN, 0};
  if (pid_fd_ >= 0) fds[pid_slot = count++] = {pid_fd_, POLLIN, 0};

  // Rounded up, so 0.4 ms left sleeps 1 ms instead of spinning with a timeout of 0. A deadline
  // already past is clamped to 0, a mere look; a negative value would make poll wait without end.
  auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  int timeout = static_cast<int>(std::clamp<long long>(left, 0, slice.count()));
  if (pid_fd_ < 0 && running()) timeout = std::min(timeout, 10);  // no pidfd: look now and then
  int ready = poll(fds, static_cast<nfds_t>(count), timeout);
  if (ready < 0 && errno != EINTR) throw std::runtime_error("poll failed");

  // Any event counts, not just POLLIN: a hang-up may come with the last output still unread, and
  // ReadWaiting takes that before it returns false.
  if (master_slot >= 0 && fds[master_slot].revents != 0 &&
      !ReadWaiting(master_fd_, [this](const char* bytes, std::size_t len) { Feed(bytes, len); })) {
    // EIO: every program-side descriptor is closed. The modes it left stay
    // readable through the master until that is closed too.
    termios modes{};
    if (tcgetattr(master_fd_, &modes) == 0) final_modes_ = modes;
    CloseFd(master_fd_);
  }
  if (stderr_slot >= 0 && fds[stderr_slot].revents != 0 &&
      !ReadWaiting(stderr_fd_,
                   [this](const char* bytes, std::size_t len) { stderr_text_.append(bytes, len); })) {
    CloseFd(stderr_fd_);
  }
  if ((pid_slot >= 0 && fds[pid_slot].revents != 0) || pid_fd_ < 0) Reap();
}

// The end of the process is not enough. Its last output may still wait in the terminal, so both
// streams must have closed too.
bool PtyTerminal::Finished() const { return !running() && master_fd_ < 0 && stderr_fd_ < 0; }

void PtyTerminal::WaitUntil(const Predicate& predicate, const std::string& description,
                            std::chrono::milliseconds timeout, std::chrono::milliseconds slice) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    // Asked before the other two tests, so a condition that holds on the final screen counts
    // although the program has ended.
    if (predicate(*this)) return;
    if (Finished()) Fail(description + " -- but the program ended first (" + DescribeExit(*status_) + ")");
    if (Clock::now() >= deadline) Fail(description + " -- not seen within " + Milliseconds(timeout));
    Pump(deadline, slice);
  }
}

void PtyTerminal::WaitFor(const Predicate& predicate, const std::string& description,
                          std::chrono::milliseconds timeout) {
  // Output wakes the poll at once, so a long slice costs no time here.
  WaitUntil(predicate, description, timeout, std::chrono::milliseconds(1000));
}

void PtyTerminal::WaitForIdle(const Predicate& predicate, const std::string& description,
                              std::chrono::milliseconds timeout) {
  WaitUntilIdle(predicate, description, timeout, false);
}

void PtyTerminal::WaitForIdleUnpaused(const Predicate& predicate, const std::string& description,
                                      std::chrono::milliseconds timeout) {
  WaitUntilIdle(predicate, description, timeout, true);
}

void PtyTerminal::WaitUntilIdle(const Predicate& predicate, const std::string& description,
                                std::chrono::milliseconds timeout, bool unpaused) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    // Input first: the activity seen after it is what followed the reading.
    if (unpaused && TookAllInput() && Activity() == ProgramActivity::kWaitingForTime) {
      Fail(description + " -- but the program, with all that was typed read, went on waiting with a timeout");
    }
    // Both must hold: a program asleep with typed bytes unread has yet to react to them.
    if (Activity() == ProgramActivity::kWaitingForInput && TookAllInput()) {
      Pump(Clock::now());  // asleep: all it wrote before is there to take
      // Activity is asked again because the bytes just pumped may have made libvterm answer a
      // query, which wakes the program.
      if (predicate(*this) && Activity() == ProgramActivity::kWaitingForInput) return;
    }
    if (Finished()) {
      Fail(description + " -- but the program ended first (" + DescribeExit(*status_) + ")");
    }
    if (Clock::now() >= deadline) {
      Fail(description + " with the program waiting for input -- not seen within " + Milliseconds(timeout) +
           " (the program " + tw::e2e::Describe(Activity()) + ")");
    }
    Pump(deadline, kActivitySlice);  // the kernel is asked now and then
  }
}

void PtyTerminal::WaitForTimedWait(const std::string& description, std::chrono::milliseconds timeout) {
  // Going to sleep wakes no descriptor, so the short slice is needed to notice it.
  WaitUntil(
      [](const PtyTerminal& t) {
        return t.TookAllInput() && t.Activity() == ProgramActivity::kWaitingForTime;
      },
      description + " (the program, with all that was typed read, waiting with a timeout)", timeout,
      kActivitySlice);
}

void PtyTerminal::WaitForActivity(ProgramActivity activity, const std::string& description,
                                  std::chrono::milliseconds timeout) {
  WaitUntil([activity](const PtyTerminal& t) { return t.Activity() == activity; },
            description + " (the program " + tw::e2e::Describe(activity) + ")", timeout, kActivitySlice);
}

ExitStatus PtyTerminal::WaitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    if (Finished()) return *status_;
    if (Clock::now() >= deadline) {
      Fail(std::string(running() ? "the program to end" : "the program's last output") + " -- not within " +
           Milliseconds(timeout));
    }
    // Reading goes on while waiting; a program blocked on a full terminal would never reach its
    // end.
    Pump(deadline);
  }
}

bool PtyTerminal::WaitForQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) {
  const auto called = Clock::now();
  const auto deadline = called + timeout;
  for (;;) {
    // The silence counts from the later of the call and the last output. With a quiet of 50 ms and
    // output 30 ms after the call, the answer is true at 80 ms. Running out of time gives false,
    // not an exception.
    const auto quiet_from = std::max(last_output_, called) + quiet;
    const auto now = Clock::now();
    if (now >= quiet_from) return true;
    if (now >= deadline) return false;
    if (master_fd_ < 0) return true;  // nothing more can come
    Pump(std::min(quiet_from, deadline));
  }
}

void PtyTerminal::ReadFor(std::chrono::milliseconds duration) {
  // Once everything is closed, poll has nothing to watch and merely sleeps.
  const auto until = Clock::now() + duration;
  while (Clock::now() < until) Pump(until);
}

std::string PtyTerminal::Text(int row, int col, int len) const {
  std::string out;
  // Stops at the last column, so the result can cover fewer than len columns.
  for (int c = col; c < col + len && c <= cols_; ++c) {
    VTermScreenCell cell;
    if (!vterm_screen_get_cell(screen_, VTermPos{row - 1, c - 1}, &cell)) break;
    // A double-width glyph comes once, from its left half, so the text may hold fewer glyphs than
    // columns.
    if (cell.chars[0] == kWideContinuation) continue;
    if (cell.chars[0] == 0) {
      out += ' ';
      continue;
    }
    // A cell can hold a base character with combining marks, each its own code point.
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) AppendUtf8(out, cell.chars[i]);
  }
  return out;
}

Cell PtyTerminal::CellAt(int row, int col) const {
  VTermScreenCell raw;
  Cell cell;
  // Unlike Text, a position off the screen is an error here.
  if (row < 1 || row > rows_ || col < 1 || col > cols_ ||
      !vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &raw)) {
    throw std::out_of_range("no cell at row " + std::to_string(row) + ", column " + std::to_string(col));
  }
  if (raw.chars[0] != 0 && raw.chars[0] != kWideContinuation) cell.glyph = raw.chars[0];
  cell.fg = ConvertColour(raw.fg, true);
  cell.bg = ConvertColour(raw.bg, false);
  if (default_colours_are_grey_on_black_) {
    // 7 and 0 have the same number in ANSI and PC order, so one value serves for both members.
    if (cell.fg.kind == Colour::Kind::kDefault) cell.fg = Colour{Colour::Kind::kPc, 7, 7};
    if (cell.bg.kind == Colour::Kind::kDefault) cell.bg = Colour{Colour::Kind::kPc, 0, 0};
  }
  cell.bold = raw.attrs.bold;
  cell.blink = raw.attrs.blink;
  cell.reverse = raw.attrs.reverse;
  cell.underline = raw.attrs.underline != 0;
  return cell;
}

Cursor PtyTerminal::CursorState() const {
  VTermPos pos;
  // The position comes from libvterm, counted from 0; the visibility is what SetTermProp last
  // noted.
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return Cursor{pos.row + 1, pos.col + 1, cursor_visible_};
}

const char* Describe(ProgramActivity activity) {
  switch (activity) {
    case ProgramActivity::kRunning: return "running";
    case ProgramActivity::kWaitingForInput: return "waiting for input";
    case ProgramActivity::kWaitingForTime: return "waiting with a timeout";
    case ProgramActivity::kSleeping: return "asleep";
    case ProgramActivity::kStopped: return "stopped";
    case ProgramActivity::kEnded: return "ended";
  }
  return "?";
}

namespace {

// A sleeping program's system call from /proc/PID/syscall: its number and
// first arguments, or nothing while it runs.
std::optional<std::vector<unsigned long long>> CurrentSystemCall(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
  std::string first;
  // An unreadable file gives nothing too, and Activity then says running, so an idle wait keeps
  // looking instead of succeeding.
  if (!(in >> first) || first == "running") return std::nullopt;
  // The number is signed: -1 stands for a sleep outside any system call. The cast is reversed in
  // ActivityOfSystemCall.
  std::vector<unsigned long long> fields{static_cast<unsigned long long>(std::stoll(first))};
  std::string argument;
  for (int i = 0; i < 6 && in >> argument; ++i) fields.push_back(std::stoull(argument, nullptr, 16));
  return fields;
}

// The system calls that sleep until input: a poll or select without a
// timeout, or a blocking read of the terminal.
ProgramActivity ActivityOfSystemCall(const std::vector<unsigned long long>& call) {
  // With -1 the line has only two more values, three fields in all, and ends here. Otherwise
  // call[n] is the nth argument.
  if (call.size() < 6) return ProgramActivity::kSleeping;
  const long long number = static_cast<long long>(call[0]);
  // poll's timeout is an int, but /proc shows the whole register: -1 may read ffffffff, which is
  // negative only as 32 bits.
  const auto untimed_int = [](unsigned long long value) { return static_cast<std::int32_t>(value) < 0; };
#ifdef SYS_poll
  if (number == SYS_poll)
    return untimed_int(call[3]) ? ProgramActivity::kWaitingForInput : ProgramActivity::kWaitingForTime;
#endif
#ifdef SYS_select
  if (number == SYS_select)
    return call[5] == 0 ? ProgramActivity::kWaitingForInput : ProgramActivity::kWaitingForTime;
#endif
  // ppoll, select and pselect6 take a pointer to the timeout; null means no limit.
  if (number == SYS_ppoll)
    return call[3] == 0 ? ProgramActivity::kWaitingForInput : ProgramActivity::kWaitingForTime;
  if (number == SYS_pselect6)
    return call[5] == 0 ? ProgramActivity::kWaitingForInput : ProgramActivity::kWaitingForTime;
  // Only standard input counts; a read of another descriptor is plain sleeping.
  if (number == SYS_read && call[1] == 0) return ProgramActivity::kWaitingForInput;
  if (number == SYS_nanosleep || number == SYS_clock_nanosleep) return ProgramActivity::kWaitingForTime;
  return ProgramActivity::kSleeping;
}

}  // namespace

ProgramActivity PtyTerminal::Activity() const {
  if (!running() || pid_ <= 0) return ProgramActivity::kEnded;
  std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The last parenthesis is sought, as the name may contain one. In "(twconfig) S 1" the state is
  // two characters after it.
  const auto name_end = line.rfind(')');  // the command name may hold blanks
  if (name_end == std::string::npos || name_end + 2 >= line.size()) return ProgramActivity::kEnded;
  switch (line[name_end + 2]) {
    case 'R': return ProgramActivity::kRunning;
    case 'T':
    case 't': return ProgramActivity::kStopped;
    case 'Z':
    case 'X': return ProgramActivity::kEnded;
    default: break;
  }
  const auto call = CurrentSystemCall(pid_);
  return call ? ActivityOfSystemCall(*call) : ProgramActivity::kRunning;
}

// The attributes the next printed character would get. Default colours stay defaults here, without
// CellAt's grey on black, and underline is not filled in.
Cell PtyTerminal::Pen() const {
  VTermState* state = vterm_obtain_state(vt_);
  VTermValue value{};
  Cell pen;
  pen.glyph = U' ';
  vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &value);
  pen.fg = ConvertColour(value.color, true);
  vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &value);
  pen.bg = ConvertColour(value.color, false);
  vterm_state_get_penattr(state, VTERM_ATTR_BOLD, &value);
  pen.bold = value.boolean != 0;
  vterm_state_get_penattr(state, VTERM_ATTR_BLINK, &value);
  pen.blink = value.boolean != 0;
  vterm_state_get_penattr(state, VTERM_ATTR_REVERSE, &value);
  pen.reverse = value.boolean != 0;
  return pen;
}

std::optional<termios> PtyTerminal::Modes() const {
  // After the program's side has closed, the answer is what Pump saved just before closing the
  // master.
  if (master_fd_ < 0) return final_modes_;
  termios modes{};
  if (tcgetattr(master_fd_, &modes) != 0) return std::nullopt;
  return modes;
}

CpuTime PtyTerminal::ChildCpuTime() const {
  if (!running()) return final_cpu_;
  std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
  std::string line;
  std::getline(stat, line);
  auto name_end = line.rfind(')');  // the command name may hold blanks
  if (name_end == std::string::npos) return {};
  // The text after the name begins with field 3, hence the loop's start at 3.
  std::istringstream fields(line.substr(name_end + 1));
  std::string field;
  double ticks[2] = {0, 0};
  // Fields 3 to 15: state, ... utime (14), stime (15).
  for (int n = 3; n <= 15 && fields >> field; ++n) {
    if (n == 14) ticks[0] = std::stod(field);
    if (n == 15) ticks[1] = std::stod(field);
  }
  // Ticks to seconds: at 100 per second, 250 ticks are 2.5.
  const double hz = static_cast<double>(sysconf(_SC_CLK_TCK));
  CpuTime time{ticks[0] / hz, ticks[1] / hz, (ticks[0] + ticks[1]) / hz};
  clockid_t clock;
  timespec used{};
  // The process clock is finer than the ticks and replaces their sum, so total need not equal user
  // plus system.
  if (clock_getcpuclockid(pid_, &clock) == 0 && clock_gettime(clock, &used) == 0) {
    time.total = static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
  }
  return time;
}

long PtyTerminal::ChildPeakResidentKib() const {
  if (!running()) return final_peak_kib_;
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string field;
  while (status >> field) {
    // The kernel's high-water mark in KiB, the unit Reap gets from ru_maxrss as well.
    if (field == "VmHWM:") {
      long kib = 0;
      status >> kib;
      return kib;
    }
  }
  return 0;
}

// Does not pump, so it shows the screen as of the last bytes fed.
std::string PtyTerminal::Dump() const {
  std::ostringstream out;
  for (int r = 1; r <= rows_; ++r) {
    out << (r < 10 ? " " : "") << r << " |" << Text(r, 1, cols_) << "|\n";
  }
  const Cursor cursor = CursorState();
  out << "cursor at row " << cursor.row << ", column " << cursor.col
      << (cursor.visible ? ", visible" : ", hidden") << "; " << (alt_screen_ ? "alternate" : "normal")
      << " screen; " << bytes_received_ << " bytes received; "
      << (running() ? std::string("program running") : "program ended, " + DescribeExit(*status_)) << "\n";
  if (!stderr_text_.empty()) out << "stderr:\n" << stderr_text_ << "\n";
  return out.str();
}

void PtyTerminal::Fail(const std::string& what) const {
  // Callers count on this not returning: the wait loops have no other way out on failure.
  throw WaitTimeout("waiting for " + what + "\n" + Dump());
}

}  // namespace tw::e2e
