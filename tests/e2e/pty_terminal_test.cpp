// The harness itself, against small shell scripts whose output is known, so a
// failing end-to-end test points at the program and not at the harness.
#include "pty_terminal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <vterm.h>

namespace tw::e2e {
namespace {

using namespace std::chrono_literals;

Launch Shell(const std::string& script) {
  Launch launch;
  launch.argv = {"/bin/sh", "-c", script};
  launch.env = TerminalEnvironment("xterm-256color");
  return launch;
}

// Compares as many cells as `text` has bytes, so it suits ASCII only: a three-byte glyph would ask
// for three columns. It is a prefix check, and a caller that needs the text to end there adds a
// blank, as in "out ".
bool HasText(const PtyTerminal& t, int row, const std::string& text) {
  return t.Text(row, 1, static_cast<int>(text.size())) == text;
}

// Pairs the PC number with the ANSI palette index it came from. The two orders swap red and blue:
// ANSI red is index 1 and PC 4, ANSI blue is index 4 and PC 1.
Colour Pc(int pc, int index) { return Colour{Colour::Kind::kPc, pc, index}; }

TEST(PtyTerminal, MapsAnsiColoursToPcNumbersAndKeepsBoldApart) {
  PtyTerminal t;
  // The raw string leaves the backslashes for the shell's printf to interpret. The closing `read
  // x` keeps the program alive while its cells are inspected.
  t.Start(Shell(R"(printf '\033[31;44mR\033[0m\033[1;37mW\033[0m\033[97;100mB\033[0m'
                   printf '\033[38;5;200;48;2;10;20;30mX\033[0m\033[5;7mV\033[0m'; read x)"));
  t.WaitFor([](const PtyTerminal& s) { return s.Text(1, 1, 5) == "RWBXV"; }, "the five sample cells");

  Cell red_on_blue = t.CellAt(1, 1);
  EXPECT_EQ(red_on_blue.fg, Pc(4, 1));
  EXPECT_EQ(red_on_blue.bg, Pc(1, 4));
  EXPECT_FALSE(red_on_blue.bold);

  // SGR 1;37 must stay colour 7 with a separate bold flag. Were bold folded into the colour, this
  // would read as 15 and a test could no longer tell it from a true bright white.
  Cell bold_grey = t.CellAt(1, 2);
  EXPECT_EQ(bold_grey.fg, Pc(7, 7));
  EXPECT_TRUE(bold_grey.bold);
  EXPECT_EQ(bold_grey.bg.kind, Colour::Kind::kDefault);

  // SGR 97 is bright white, 8 + 7 = 15, and SGR 100 is bright black, 8 + 0 = 8. Neither number
  // changes between the two orders, as red and blue are both set or both clear.
  Cell bright = t.CellAt(1, 3);
  EXPECT_EQ(bright.fg, Pc(15, 15));
  EXPECT_EQ(bright.bg, Pc(8, 8));

  Cell extended = t.CellAt(1, 4);
  EXPECT_EQ(extended.fg.kind, Colour::Kind::kIndexed);
  EXPECT_EQ(extended.fg.index, 200);
  EXPECT_EQ(extended.bg.kind, Colour::Kind::kRgb);
  EXPECT_EQ(extended.bg.red, 10);
  EXPECT_EQ(extended.bg.green, 20);
  EXPECT_EQ(extended.bg.blue, 30);

  Cell blinking = t.CellAt(1, 5);
  EXPECT_TRUE(blinking.blink);
  EXPECT_TRUE(blinking.reverse);
  // No output reached the sixth column, and an untouched cell has to read as a blank.
  EXPECT_EQ(t.CellAt(1, 6).glyph, U' ');
}

TEST(PtyTerminal, DecodesUtf8Glyphs) {
  PtyTerminal t;
  t.Start(Shell("printf '\\342\\226\\222\\342\\224\\200x'; read x"));  // U+2592, U+2500, x
  // Seven bytes have to become three cells. The x reaches column 3 only if each three-byte
  // sequence was decoded to one glyph of one column.
  t.WaitFor([](const PtyTerminal& s) { return s.CellAt(1, 3).glyph == U'x'; }, "the glyphs");
  EXPECT_EQ(t.CellAt(1, 1).glyph, U'\u2592');
  EXPECT_EQ(t.CellAt(1, 2).glyph, U'\u2500');
  EXPECT_EQ(t.Text(1, 1, 3), "\u2592\u2500x");
}

TEST(PtyTerminal, FollowsAlternateScreenAndCursorAndShowsWhatIsLeftAfterExit) {
  PtyTerminal t;
  // The H after 3;5 ends the cursor sequence, so the text is ALT in columns 5 to 7 and the cursor
  // rests in column 8. Leaving the alternate screen restores the cursor saved on entry, which puts
  // "left" on row 1 whatever the echoed Enter did meanwhile.
  t.Start(Shell(R"(printf '\033[?1049h\033[?25l\033[3;5HALT'; read x
                   printf '\033[?1049l\033[?25hleft\r\n\n'; exit 3)"));
  t.WaitFor([](const PtyTerminal& s) { return s.AltScreen() && s.Text(3, 5, 3) == "ALT"; },
            "ALT on the alternate screen");
  EXPECT_FALSE(t.CursorState().visible);
  EXPECT_EQ(t.CursorState().row, 3);
  EXPECT_EQ(t.CursorState().col, 8);

  // The line discipline turns the carriage return into the newline that ends the shell's `read`.
  t.Send("\r");
  ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited);
  EXPECT_EQ(status.code, 3);
  EXPECT_FALSE(t.AltScreen());
  EXPECT_TRUE(t.CursorState().visible);
  EXPECT_TRUE(HasText(t, 1, "left"));
  EXPECT_EQ(t.Text(3, 5, 3), "   ");  // the alternate screen's text is gone
  // From row 1, the two line feeds after "left" lead to row 3.
  EXPECT_EQ(t.CursorState().row, 3);
}

TEST(PtyTerminal, ReportsTheSignalThatEndedTheProgram) {
  PtyTerminal t;
  t.Start(Shell("printf ready; read x"));
  t.WaitFor([](const PtyTerminal& s) { return HasText(s, 1, "ready"); }, "ready");
  t.Signal(SIGTERM);
  ExitStatus status = t.WaitForExit();
  EXPECT_FALSE(status.exited);
  EXPECT_EQ(status.signal, SIGTERM);
}

TEST(PtyTerminal, CountsTheRawBytesTheProgramWrote) {
  PtyTerminal t;
  t.Start(Shell("printf '\\033[1mabc'"));
  t.WaitForExit();
  // The escape sequence is four bytes and abc three. The count covers what was written, not what
  // became visible, and with no newline in the output the terminal driver adds no carriage return.
  EXPECT_EQ(t.BytesReceived(), 7u);
}

TEST(PtyTerminal, StdinFromNullAndStderrCapturedSeparately) {
  // The shell reports on its own standard input: the message on stderr proves it is no terminal,
  // while "out" still goes to the screen.
  Launch launch = Shell("if [ -t 0 ]; then echo terminal; else echo 'not a terminal' >&2; fi; echo out");
  launch.stdin_is_terminal = false;
  launch.capture_stderr = true;
  PtyTerminal t;
  t.Start(launch);
  ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited);
  // The line ends in a bare newline because this text does not pass through the terminal, which
  // would have put a carriage return before it.
  EXPECT_EQ(t.StderrText(), "not a terminal\n");
  EXPECT_TRUE(HasText(t, 1, "out "));
}

TEST(PtyTerminal, ResizeReachesTheKernelAndTheEmulator) {
  PtyTerminal t;
  // `stty size` asks the kernel, so its output proves the resize got there; the emulator's side is
  // checked through `rows()` and `CellAt`.
  t.Start(Shell("stty size; read x; stty size; read y"));
  t.WaitFor([](const PtyTerminal& s) { return HasText(s, 1, "25 80"); }, "the first size");
  t.Resize(30, 100);
  EXPECT_EQ(t.rows(), 30);
  t.Send("\r");
  // The first size ends with a newline and the echoed Enter adds another, hence row 3.
  t.WaitFor([](const PtyTerminal& s) { return HasText(s, 3, "30 100"); }, "the new size");
  EXPECT_NO_THROW(t.CellAt(30, 100));
  EXPECT_THROW(t.CellAt(31, 1), std::out_of_range);
}

struct KeyCase {
  const char* mode;  // what the program switches on before reading
  const char* expected_hex;
};

// Makes googletest name the mode in a failure instead of printing the parameter in its generic
// form.
void PrintTo(const KeyCase& key, std::ostream* out) { *out << "mode \"" << key.mode << "\""; }

class PtyTerminalKeys : public testing::TestWithParam<KeyCase> {};

// Arrow keys arrive as the terminal sends them in the cursor mode the program chose.
TEST_P(PtyTerminalKeys, ArrowKeyBytesFollowTheCursorMode) {
  PtyTerminal t;
  // Raw mode hands over the key's bytes without waiting for a newline, and with echo off they
  // don't appear on the screen themselves. "ready" is printed after the mode sequence, so once it
  // shows, the emulator has already switched its cursor mode. `head` stops after three bytes,
  // which gives `od` its end of input and makes it print.
  t.Start(Shell(std::string("stty raw -echo; printf '") + GetParam().mode +
                "ready'; head -c 3 | od -An -tx1; read x"));
  t.WaitFor([](const PtyTerminal& s) { return HasText(s, 1, "ready"); }, "ready");
  t.SendKey(VTERM_KEY_RIGHT);
  const std::string expected = GetParam().expected_hex;
  // Searches the whole row because the dump follows "ready" on the same line, with spacing of its
  // own.
  t.WaitFor([&](const PtyTerminal& s) { return s.Text(1, 1, 80).find(expected) != std::string::npos; },
            "the bytes " + expected);
}

// The default mode sends ESC [ C, the application mode ESC O C. The double backslash leaves the
// octal escape for the shell's printf.
INSTANTIATE_TEST_SUITE_P(Modes, PtyTerminalKeys,
                         testing::Values(KeyCase{"", "1b 5b 43"}, KeyCase{"\\033[?1h", "1b 4f 43"}));

TEST(PtyTerminal, WaitForNamesWhatItAwaitedAndShowsTheScreen) {
  PtyTerminal t;
  t.Start(Shell("printf 'on screen'; read x"));
  try {
    // The condition can't come true while the program stays alive, so only the timeout ends this
    // wait; 200 ms keeps the test short.
    t.WaitFor([](const PtyTerminal&) { return false; }, "the impossible", 200ms);
    FAIL() << "WaitFor returned";
  } catch (const WaitTimeout& e) {
    std::string message = e.what();
    EXPECT_NE(message.find("the impossible"), std::string::npos) << message;
    // The message has to include the screen, with the row number and a bar before the text.
    EXPECT_NE(message.find(" 1 |on screen"), std::string::npos) << message;
  }
}

TEST(PtyTerminal, WaitForGivesUpAsSoonAsTheProgramEnded) {
  PtyTerminal t;
  t.Start(Shell("printf bye; exit 4"));
  try {
    // The condition never holds, so the early end must be what stops the wait, and the message
    // must carry the exit status.
    t.WaitFor([](const PtyTerminal&) { return false; }, "a screen that never comes");
    FAIL() << "WaitFor returned";
  } catch (const WaitTimeout& e) {
    std::string message = e.what();
    EXPECT_NE(message.find("ended first (exit status 4)"), std::string::npos) << message;
  }
}

TEST(PtyTerminal, MeasuresTheChildsCpuTime) {
  PtyTerminal t;
  // The loop uses shell built-ins only, so the time is charged to the shell itself and not to
  // children. Its final `read` blocks, which keeps the clock still while the first figure is
  // taken.
  t.Start(Shell("i=0; while [ $i -lt 300000 ]; do i=$((i+1)); done; printf done; read x"));
  t.WaitFor([](const PtyTerminal& s) { return HasText(s, 1, "done"); }, "the busy loop to end", 60s);
  const CpuTime while_running = t.ChildCpuTime();
  EXPECT_GT(while_running.total, 0.05);
  EXPECT_NEAR(while_running.user + while_running.system, while_running.total, 0.03);  // ticks of 10 ms
  t.Send("\r");
  t.WaitForExit();
  // After the exit, user and system must add up to the total, with no allowance for ticks. The
  // total may fall below the earlier reading by no more than a millisecond of rounding.
  const CpuTime at_end = t.ChildCpuTime();
  EXPECT_GE(at_end.total, while_running.total - 0.001);
  EXPECT_DOUBLE_EQ(at_end.user + at_end.system, at_end.total);
}

// A run drawn with a repeat up to the last column keeps its last cell there,
// as on a real terminal, also for a character of the line-drawing set.
TEST(PtyTerminal, RepeatEndingInTheLastColumnStaysOnItsRow) {
  PtyTerminal t;
  // CSI 78 b repeats the last character 78 times: one x and its repeats fill columns 1 to 79,
  // leaving column 80 for y. In the line-drawing set, a and q stand for U+2592 and U+2500. On row
  // 4 the shade is drawn once and repeated three times, so the dot lands in column 6.
  t.Start(Shell(
      R"(printf '\033[2;1Hx\033[78by\033[3;1H\033(0a\033[78bq\033(B\033[4;1Hz\342\226\222\033[3b.'; read x)"));
  t.WaitFor([](const PtyTerminal& s) { return HasText(s, 4, "z"); }, "the last row");
  EXPECT_EQ(t.Text(2, 1, 80), std::string(79, 'x') + "y");
  EXPECT_EQ(t.Text(3, 79, 2), "\u2592\u2500");
  EXPECT_EQ(t.Text(4, 1, 6), "z\u2592\u2592\u2592\u2592.");
}

TEST(PtyTerminal, TellsWhenTheProgramWaitsForInputOrForTime) {
  PtyTerminal t;
  // `exec` puts sleep in the shell's own process, so the process being watched is the one that
  // waits for time.
  t.Start(Shell("printf ready; read x; exec sleep 30"));
  t.WaitForIdle([](const PtyTerminal& s) { return HasText(s, 1, "ready"); }, "ready");
  EXPECT_EQ(t.Activity(), ProgramActivity::kWaitingForInput);
  t.Send("\r");
  t.WaitForActivity(ProgramActivity::kWaitingForTime, "the sleep");
  t.Signal(SIGKILL);
  t.WaitForExit();
  EXPECT_EQ(t.Activity(), ProgramActivity::kEnded);
}

// A key that should end a pause: the harness sees whether the program, having
// read it, waits on with a timeout or goes on at once.
TEST(PtyTerminal, TellsAPauseAfterTheLastKeyFromGoingOn) {
  PtyTerminal t;
  t.Start(Shell("printf ready; read x; printf next; read y; exec sleep 30"));
  t.WaitForIdle([](const PtyTerminal& s) { return HasText(s, 1, "ready"); }, "ready");
  t.Send("\r");
  t.WaitForIdleUnpaused([](const PtyTerminal& s) { return HasText(s, 2, "next"); }, "next");
  t.Send("\r");
  try {
    // The condition is true at once, so only the kind of wait can make this call fail.
    t.WaitForIdleUnpaused([](const PtyTerminal&) { return true; }, "no pause");
    FAIL() << "WaitForIdleUnpaused returned";
  } catch (const WaitTimeout& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("went on waiting with a timeout"), std::string::npos) << message;
  }
  t.WaitForTimedWait("the sleep");
  t.Signal(SIGKILL);
  t.WaitForExit();
}

// A dropped connection: the session's leader gets SIGHUP; a job of a shell
// finds only the end of its input.
TEST(PtyTerminal, HangingUpSignalsTheSessionLeaderAndEndsAJobsInput) {
  {
    PtyTerminal t;
    // Here the shell leads the session, and SIGHUP must end it before it can reach `exit 3`.
    t.Start(Shell("printf ready; read x; exit 3"));
    t.WaitForIdle([](const PtyTerminal& s) { return HasText(s, 1, "ready"); }, "ready");
    t.HangUp();
    const ExitStatus status = t.WaitForExit();
    EXPECT_FALSE(status.exited);
    EXPECT_EQ(status.signal, SIGHUP);
  }
  // As a job, the shell survives: `read` returns 1 at the end of input and the script runs on to
  // its exit. The result goes to the captured stderr because the terminal is gone by then.
  Launch launch = Shell("printf ready; read x; echo \"read $?\" >&2; exit 3");
  launch.job_control = true;
  launch.capture_stderr = true;
  PtyTerminal t;
  t.Start(launch);
  t.WaitForIdle([](const PtyTerminal& s) { return HasText(s, 1, "ready"); }, "ready");
  t.HangUp();
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 3) << DescribeExit(status);
  EXPECT_EQ(t.StderrText(), "read 1\n");
}

// The program gets standard input, output and error only, and the limit on
// descriptors asked for. The shell looks at its own descriptors one by one,
// with no child and no pipe of its own open meanwhile (a limit does not close
// a descriptor inherited above it, hence all of the first 1024).
TEST(PtyTerminal, PassesOnlyTheStandardDescriptorsAndTheirLimit) {
  Launch launch = Shell(
      "ulimit -n; n=0; while [ $n -lt 1024 ]; do"
      " if [ -L /proc/$$/fd/$n ]; then printf '%s ' $n; fi; n=$((n + 1)); done");
  launch.max_open_files = 9;
  PtyTerminal t;
  t.Start(launch);
  t.WaitForExit();
  EXPECT_EQ(t.Text(1, 1, 2), "9 ") << t.Dump();
  // Each number is followed by a space, so the second blank at the end shows that no descriptor
  // follows 2.
  EXPECT_EQ(t.Text(2, 1, 7), "0 1 2  ") << t.Dump();
}

// Asleep is not enough: the program must also have read what was typed, or a
// wait that follows a key could return before the key was even seen.
TEST(PtyTerminal, WaitForIdleWaitsUntilWhatWasTypedIsRead) {
  PtyTerminal t;
  t.Start(Shell("printf ready; read x; printf \"[$x]\"; read y"));
  t.WaitForIdle([](const PtyTerminal& s) { return HasText(s, 1, "ready"); }, "ready");
  t.Send("abc\r");
  // This condition is true from the start, so the return depends on the program alone: it must
  // have taken the line and gone on to its second `read`.
  t.WaitForIdle([](const PtyTerminal&) { return true; }, "the line read");
  EXPECT_EQ(t.Text(2, 1, 5), "[abc]") << t.Dump();
}

TEST(PtyTerminal, WaitForIdleNeedsTheScreenAndTheWait) {
  PtyTerminal t;
  t.Start(Shell("printf one; read x"));
  try {
    // The program is idle but the text is wrong, so the wait must time out, and its message must
    // tell what the program was doing.
    t.WaitForIdle([](const PtyTerminal& s) { return HasText(s, 1, "two"); }, "two", 300ms);
    FAIL() << "WaitForIdle returned";
  } catch (const WaitTimeout& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("waiting for input"), std::string::npos) << message;
  }
}

// A shell's job can be stopped by SIGTSTP; a program in an orphaned process
// group cannot, the kernel discards the stop.
TEST(PtyTerminal, JobControlLetsSigtstpStopTheProgram) {
  Launch launch = Shell("printf ready; read x; kill -TSTP $$; printf back; exit 5");
  launch.job_control = true;
  PtyTerminal t;
  t.Start(launch);
  t.WaitForIdle([](const PtyTerminal& s) { return HasText(s, 1, "ready"); }, "ready");
  t.Send("\r");
  t.WaitForActivity(ProgramActivity::kStopped, "the stop");
  EXPECT_EQ(t.Text(1, 1, 9), "ready    ");
  t.Signal(SIGCONT);
  t.WaitFor([](const PtyTerminal& s) { return HasText(s, 2, "back"); }, "back after SIGCONT");
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited);
  EXPECT_EQ(status.code, 5);
}

TEST(PtyTerminal, JobControlPassesOnTheSignalThatEndedTheProgram) {
  Launch launch = Shell("printf ready; read x");
  launch.job_control = true;
  PtyTerminal t;
  t.Start(launch);
  t.WaitForIdle([](const PtyTerminal& s) { return HasText(s, 1, "ready"); }, "ready");
  t.Signal(SIGTERM);
  const ExitStatus status = t.WaitForExit();
  EXPECT_FALSE(status.exited);
  EXPECT_EQ(status.signal, SIGTERM);
}

TEST(PtyTerminal, ReadsTheLineModesWhileRunningAndAsTheProgramLeftThem) {
  PtyTerminal t;
  t.Start(Shell("stty -echo -icanon; printf set; read x; stty echo; exit 0"));
  // The initial modes are a snapshot that the program's own `stty` calls must not alter; they are
  // checked again after the change.
  EXPECT_TRUE(t.InitialModes().c_lflag & ECHO);
  t.WaitFor([](const PtyTerminal& s) { return HasText(s, 1, "set"); }, "the modes set");
  ASSERT_TRUE(t.Modes().has_value());
  EXPECT_FALSE(t.Modes()->c_lflag & ECHO);
  EXPECT_FALSE(t.Modes()->c_lflag & ICANON);
  EXPECT_TRUE(t.InitialModes().c_lflag & ICANON);
  t.Send("x\r");
  t.WaitForExit();
  // The modes stay readable after the exit. Echo is back on but line editing is still off, a mix
  // found neither at the start nor during the run, so this must be the final state.
  ASSERT_TRUE(t.Modes().has_value());
  EXPECT_TRUE(t.Modes()->c_lflag & ECHO);
  EXPECT_FALSE(t.Modes()->c_lflag & ICANON);
}

TEST(PtyTerminal, RecordsTheRawOutputCountsBellsAndKnowsThePen) {
  // This is no raw string: the compiler puts real BEL and ESC bytes into the script, and printf
  // passes them on.
  Launch launch = Shell("printf 'a\007b\007\033[1;31m'");
  launch.record_output = true;
  PtyTerminal t;
  t.Start(launch);
  t.WaitForExit();
  EXPECT_EQ(t.Output(), "a\ab\a\x1b[1;31m");
  EXPECT_EQ(t.Bells(), 2);
  // No character follows the last colour sequence, so no cell shows it; only the pen does.
  const Cell pen = t.Pen();
  EXPECT_TRUE(pen.bold);
  EXPECT_EQ(pen.fg, Pc(4, 1));
  EXPECT_EQ(pen.bg.kind, Colour::Kind::kDefault);
}

TEST(PtyTerminal, ProgramThatCannotRunIsReported) {
  Launch launch;
  launch.argv = {"/nonexistent/program"};
  PtyTerminal t;
  // A failed start must surface from `Start` itself, not later as an exit status.
  EXPECT_THROW(t.Start(launch), std::runtime_error);
}

}  // namespace
}  // namespace tw::e2e
