// A program run on a pseudo-terminal whose output goes through a real terminal
// emulator (libvterm), so a test sees the cells a SysOp would see: glyphs,
// colours, cursor, the alternate screen. Rows and columns count from 1.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace tw::e2e {

class RepeatFix;       // works round a fault of libvterm's, see pty_terminal.cpp
class MouseModeWatch;  // and another, see there

using Environment = std::map<std::string, std::string>;

// TERM as given, a UTF-8 locale, a plain PATH, and the sanitizer options of the
// calling process (so a sanitized child reports the same way). Nothing else of
// the caller's environment leaks into the child.
Environment TerminalEnvironment(const std::string& term);

struct Launch {
  std::vector<std::string> argv;  // argv[0] is the program's path
  Environment env;                // the child's whole environment
  std::string directory;          // working directory; empty keeps the caller's
  int rows = 25;
  int cols = 80;
  bool stdin_is_terminal = true;  // false: stdin reads from /dev/null
  bool capture_stderr = false;    // true: stderr goes to a pipe, see StderrText()
  bool record_output = false;     // true: every byte the program writes is kept, see Output()
  // true: started as a shell starts a job (its own process group in the
  // foreground of the terminal's session, under a session leader that waits
  // for it), so that job control can really stop it. Otherwise the program's
  // process group is orphaned and the kernel discards a stop by SIGTSTP.
  bool job_control = false;
  // Cells in the terminal's default colours read as grey on black: wine's
  // console sends its own grey on black (the console's attribute 7) that way.
  bool default_colours_are_grey_on_black = false;
  // > 0: the program may hold no descriptor numbered this or higher
  // (RLIMIT_NOFILE), as under a launcher that used up the others.
  int max_open_files = 0;
  // true: the child stops itself just before exec, and Start lets it go on
  // once its CPU time so far is taken, so that CpuSinceExec() counts the
  // program alone and not the launcher's work in the child.
  bool stop_before_exec = false;
  // Not empty: the child makes this directory its root before exec (needs
  // root); argv[0] and directory are then paths inside it.
  std::string root;
};

// A colour as the terminal was told to show it.
struct Colour {
  enum class Kind { kDefault, kPc, kIndexed, kRgb };
  Kind kind = Kind::kDefault;
  int pc = -1;                                // kPc: PC colour number 0-15 (ANSI colours 0-15 mapped)
  int index = -1;                             // kPc and kIndexed: the terminal's colour index
  std::uint8_t red = 0, green = 0, blue = 0;  // kRgb

  friend bool operator==(const Colour&, const Colour&) = default;
};

// PC colour number of an ANSI colour index 0-15 (ANSI orders red before blue).
int PcColourOfAnsi(int ansi);

struct Cell {
  char32_t glyph = U' ';  // a blank for an empty cell
  Colour fg, bg;
  bool bold = false, blink = false, reverse = false, underline = false;

  friend bool operator==(const Cell&, const Cell&) = default;
};

// Glyphs as the UTF-8 that Text() returns.
std::string ToUtf8(std::u32string_view text);

struct Cursor {
  int row = 1, col = 1;
  bool visible = true;
};

// What the program is doing, as the kernel tells.
enum class ProgramActivity {
  kRunning,          // on the CPU, or about to be
  kWaitingForInput,  // asleep until its terminal (or a signal) wakes it: nothing else is to come
  kWaitingForTime,   // asleep with a timeout (a pause, an escape sequence's delay)
  kSleeping,         // asleep in some other way
  kStopped,          // stopped by job control
  kEnded,
};
const char* Describe(ProgramActivity activity);

struct ExitStatus {
  bool exited = false;  // ended through exit(); else killed by `signal`
  int code = 0;
  int signal = 0;
};

struct CpuTime {
  // Seconds; while the child runs these come from /proc in clock ticks (10 ms).
  double user = 0, system = 0;
  // Seconds, to the microsecond or better (the child's CPU clock, or its
  // resource usage once it ended).
  double total = 0;
};

// Thrown when a wait runs out; the message carries what was awaited and the
// screen at that moment.
class WaitTimeout : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PtyTerminal {
 public:
  using Clock = std::chrono::steady_clock;
  using Predicate = std::function<bool(const PtyTerminal&)>;
  static constexpr std::chrono::milliseconds kDefaultTimeout{20'000};

  PtyTerminal();
  ~PtyTerminal();  // kills a child that is still running
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  // Starts the program; throws std::runtime_error when it cannot be run.
  void Start(const Launch& launch);
  pid_t pid() const { return pid_; }  // the program's, also under job control

  // Bytes as typed on the terminal's keyboard.
  void Send(const std::string& bytes);
  // A key as this terminal sends it (arrows honour the application cursor
  // mode the program switched on); key is a VTermKey.
  void SendKey(int key);
  // The mouse as this terminal reports it in the mode the program switched
  // on (nothing when it switched on none): a press and release of the left
  // button on a cell, with Shift held or not; a turn of the wheel over it.
  void Click(int row, int col, bool shift = false);
  void Wheel(int row, int col, bool up);
  // The program has the terminal report clicks.
  bool MouseReported() const;
  // New window size for the emulator and the kernel (which signals the program
  // when the size changed).
  void Resize(int rows, int cols);
  void Signal(int signo);
  // Closes the terminal's side, as when the SSH connection drops: the kernel
  // hangs the program's terminal up. Nothing can be typed or seen after it.
  void HangUp();

  // Reads the program's output until the predicate holds over the screen.
  // Throws WaitTimeout with the description and a dump when the time runs out
  // or the program ends first.
  void WaitFor(const Predicate& predicate, const std::string& description,
               std::chrono::milliseconds timeout = kDefaultTimeout);
  // Reads output until the predicate holds and the program, having read all
  // that was typed so far, sleeps waiting for more, with all it wrote read:
  // what is typed next reaches the screen seen, and no key is swallowed by a
  // program still busy drawing it.
  void WaitForIdle(const Predicate& predicate, const std::string& description,
                   std::chrono::milliseconds timeout = kDefaultTimeout);
  // As WaitForIdle, but fails as soon as the program, having read all that was
  // typed, is seen asleep with a timeout: for a key that must end a pause at
  // once, where the screen at the pause's end would look the same.
  void WaitForIdleUnpaused(const Predicate& predicate, const std::string& description,
                           std::chrono::milliseconds timeout = kDefaultTimeout);
  // Reads output until the program has read all that was typed so far and
  // sleeps with a timeout: it pauses, or holds the start of a key's sequence
  // and waits for the rest.
  void WaitForTimedWait(const std::string& description, std::chrono::milliseconds timeout = kDefaultTimeout);
  // Reads output until the program is in the given activity.
  void WaitForActivity(ProgramActivity activity, const std::string& description,
                       std::chrono::milliseconds timeout = kDefaultTimeout);
  // Reads output until the program ended and its last output is on screen.
  // Throws WaitTimeout when it is still running after the timeout.
  ExitStatus WaitForExit(std::chrono::milliseconds timeout = kDefaultTimeout);
  // Reads output until none arrived for `quiet` (counted from the call at the
  // earliest); false when output was still flowing at the timeout. For
  // measurements, not for tests.
  bool WaitForQuiet(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout = kDefaultTimeout);
  // Reads output for a fixed time, for measurements; never for tests.
  void ReadFor(std::chrono::milliseconds duration);
  bool running() const { return !status_.has_value(); }
  // From /proc: what the program does right now.
  ProgramActivity Activity() const;
  // From /proc: whether the program has read every byte typed so far.
  bool TookAllInput() const;

  std::string Text(int row, int col, int len) const;
  Cell CellAt(int row, int col) const;
  Cursor CursorState() const;
  bool AltScreen() const { return alt_screen_; }
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  std::uint64_t BytesReceived() const { return bytes_received_; }
  const std::string& StderrText() const { return stderr_text_; }
  // Every byte the program wrote, when the launch asked to record them.
  const std::string& Output() const { return output_; }
  // How often the program rang the terminal's bell.
  int Bells() const { return bells_; }
  // The colours and attributes the next character would be written in: what
  // the shell's text gets after the program.
  Cell Pen() const;
  // The terminal's line modes as the program set them (echo, line editing,
  // signals...): while it runs, or as it left them when it ended.
  std::optional<termios> Modes() const;
  // The modes of the fresh terminal, before the program started.
  const termios& InitialModes() const { return initial_modes_; }
  // The child's CPU time so far; after its end, its whole use (under job
  // control only while it runs: the end's figure is the session leader's).
  CpuTime ChildCpuTime() const;
  // The child's peak resident memory in KiB so far; after its end, its whole
  // run's (with the same caveat under job control).
  long ChildPeakResidentKib() const;
  // Seconds of CPU the child used since its exec (with stop_before_exec;
  // else since the fork), to the nanosecond.
  double CpuSinceExec() const { return ChildCpuTime().total - cpu_before_exec_; }
  // When the program's output last arrived.
  Clock::time_point LastOutput() const { return last_output_; }
  // The screen as text with row numbers, the cursor and the modes.
  std::string Dump() const;

 private:
  // Reads what is there, waiting until `deadline` (at most `slice`) for the
  // first bytes or the child's end.
  void Pump(Clock::time_point deadline, std::chrono::milliseconds slice = std::chrono::milliseconds(1000));
  void WaitUntil(const Predicate& predicate, const std::string& description,
                 std::chrono::milliseconds timeout, std::chrono::milliseconds slice);
  void WaitUntilIdle(const Predicate& predicate, const std::string& description,
                     std::chrono::milliseconds timeout, bool unpaused);
  bool Finished() const;
  void Feed(const char* bytes, std::size_t len);
  void Reap();
  void WriteToProgram(const char* bytes, std::size_t len);
  [[noreturn]] void Fail(const std::string& what) const;
  friend struct EmulatorCallbacks;

  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int rows_ = 25, cols_ = 80;
  bool alt_screen_ = false;
  bool cursor_visible_ = true;

  pid_t pid_ = -1;        // the program
  pid_t child_pid_ = -1;  // what this process waits for: the program, or its session leader
  int master_fd_ = -1;    // closed once the program's side hung up
  int stderr_fd_ = -1;
  int pid_fd_ = -1;  // readable when the child ended
  std::optional<ExitStatus> status_;
  CpuTime final_cpu_;
  long final_peak_kib_ = 0;
  double cpu_before_exec_ = 0;
  std::uint64_t bytes_received_ = 0;
  Clock::time_point last_output_;
  std::string stderr_text_;
  // What the program's count of bytes read (rchar) reaches once it has read
  // everything typed.
  std::uint64_t input_target_ = 0;
  bool record_output_ = false;
  bool default_colours_are_grey_on_black_ = false;
  std::string output_;
  std::unique_ptr<RepeatFix> repeat_fix_;
  std::unique_ptr<MouseModeWatch> mouse_watch_;
  int bells_ = 0;
  termios initial_modes_{};
  std::optional<termios> final_modes_;  // taken when the program's side hung up
};

std::string DescribeExit(const ExitStatus& status);

}  // namespace tw::e2e
