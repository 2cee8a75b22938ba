// Keyboard input as it really arrives: Esc alone, Esc run together with the
// next key, a key's sequence split between two reads, a key during a pause,
// and long runs of random bytes in a menu and in a field.
#include <gtest/gtest.h>
#include <vterm.h>

#include <random>
#include <string>
#include <vector>

#include "installation.h"
#include "journey.h"
#include "screen_assertions.h"

namespace tw::e2e {
namespace {

constexpr const char* kTerm = "xterm-256color";
constexpr bool kBright = false;

// The Paging menu's field on `row` closed, showing `value`, the highlight on
// item `highlighted`.
Shown FieldClosed(int row, const std::string& value, int highlighted) {
  return Both(Both(TextShown(row, 56, value + " ", 15, 0, kBright), ItemLit(4, highlighted)),
              [](const PtyTerminal& t) { return !t.CursorState().visible; });
}

// Each check is made where the wrong key would show: an Esc too many ends the
// program (nothing is changed), one too few leaves the field open, and a
// sequence taken apart types its tail into the field or moves nothing.
TEST(EscapeOnTerminal, EscAloneIsTheEscKeyOnceTheDelayRunsOut) {
  Installation installation;
  PtyTerminal t;
  const StartedOn file = StartOnDefaults(installation, t, installation.LaunchOn(kTerm));
  GoToMenu(t, 1, 4);

  // Esc alone leaves the field and keeps the old name; the menu stays.
  OpenField(t, 4, 56, "Night Owl", kBright);
  Type(t, "abc", FieldHolds(4, 56, "Night Owlabc", kBright), "abc typed");
  Type(t, "\x1b", FieldClosed(4, "Night Owl", 1), "the old name after Esc");

  t.Send("\x1b");  // nothing was changed: Esc ends at once
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 0) << DescribeExit(status) << "\n" << t.Dump();
  EXPECT_EQ(installation.ReadConfig(), file.bytes);
}

// The rest of a split sequence is sent only once the program has read its
// start and waits for the rest with a timeout. The delay is raised to five
// seconds so that it cannot run out between that look and the next write,
// however busy the machine; a lone Esc would wait that long too, so none is
// sent here.
TEST(EscapeOnTerminal, EscWithTheNextKeyAndSequencesSplitBetweenReadsGiveTheRightKeys) {
  Installation installation;
  Launch launch = installation.LaunchOn(kTerm);
  launch.env["ESCDELAY"] = "5000";
  PtyTerminal t;
  const StartedOn file = StartOnDefaults(installation, t, launch);
  GoToMenu(t, 1, 4);

  // Esc and Up in one write: the field closes, then the highlight moves up.
  GoToItem(t, 4, 2);
  OpenField(t, 5, 56, "Byte Rider", kBright);
  Type(t, "xy", FieldHolds(5, 56, "Byte Riderxy", kBright), "xy typed");
  Type(t, "\x1b\x1b[A", FieldClosed(5, "Byte Rider", 1), "the old name and item 1 after Esc and Up");

  // Down split after its CSI, in the menu.
  t.Send("\x1b[");
  t.WaitForTimedWait("the start of a sequence held");
  Type(t, "B", ItemLit(4, 2), "item 2 after the split Down");

  // Left split after its SS3, in a field: nothing typed, the field stays open.
  OpenField(t, 5, 56, "Byte Rider", kBright);
  t.Send("\x1bO");
  t.WaitForTimedWait("the start of a sequence held");
  t.Send("D");
  Type(t, "z", FieldHolds(5, 56, "Byte Riderz", kBright), "only the z typed after the split Left");
  Press(t, VTERM_KEY_ENTER, FieldClosed(5, "Byte Riderz", 2), "the new name");

  // Out through Exit w/o Save, not Esc.
  GoToMenu(t, 4, 1);
  GoToItem(t, 1, 6);
  Press(t, VTERM_KEY_ENTER, TextShown(23, 1, "Save Changes ? (y/n)", 15, 1, kBright), "the question");
  t.Send("n");
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 0) << DescribeExit(status) << "\n" << t.Dump();
  EXPECT_EQ(installation.ReadConfig(), file.bytes);
}

// The warning for a missing directory pauses for two seconds; a key ends the
// pause at once and is the menu's next key. At once means the program, having
// read the key, does not wait out the rest of the pause, which would leave the
// same screen, only later.
TEST(PauseOnTerminal, AKeyEndsTheMissingDirectoryPauseAndIsTheMenusNextKey) {
  Installation installation;
  PtyTerminal t;
  const StartedOn file = StartOnDefaults(installation, t, installation.LaunchOn(kTerm));
  GoToMenu(t, 1, 2);
  GoToItem(t, 2, 5);
  OpenField(t, 8, 25, "C:\\RA\\LOGS", kBright);
  // The program draws only when it waits: the warning on the screen means
  // its pause has begun.
  t.SendKey(VTERM_KEY_ENTER);
  t.WaitFor(TextShown(23, 1, "Directory does NOT exist! Don't forget to create it!", 12, 1, kBright),
            "the warning");

  t.SendKey(VTERM_KEY_DOWN);
  t.WaitForIdleUnpaused(
      Both(ItemLit(2, 6),
           TextShown(23, 1, "Where incomming Files are stored (MUST EXIST!) ", 15, 1, kBright)),
      "item 6 and its help line after Down");

  t.SendKey(VTERM_KEY_ESCAPE);
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 0) << DescribeExit(status) << "\n" << t.Dump();
  EXPECT_EQ(installation.ReadConfig(), file.bytes);
}

// Random input, in pieces of random length: mostly single random bytes, with
// key sequences, terminal reports and UTF-8 characters among them, so the
// decoder meets both noise and things that nearly make sense.
std::vector<std::string> RandomInput(unsigned seed, std::size_t total, const termios& modes) {
  static const std::vector<std::string> kFragments = {
      "\x1b[A",       "\x1b[B",       "\x1b[C",        "\x1b[D",    "\x1bOA",
      "\x1bOB",       "\x1bOC",       "\x1bOD",        "\x1b[1;5C", "\x1b[5~",
      "\x1b[6~",      "\x1b[2~",      "\x1b[3~",       "\x1bOP",    "\x1b[15~",
      "\x1b[[A",      "\x1b[H",       "\x1b[F",        "\x1b[Z",    "\x1b]11;rgb:0/0/0\x07",
      "\x1b[?1;2c",   "\x1b[<0;3;4m", "\x1bP+r\x1b\\", "\xc3\xa4",  "\xe2\x96\x92",
      "\xe2\x82\xac", "\x1b[12;40R",  "\x1bx",
  };
  // Bytes that would leave the screen under test, which the run must not:
  // Enter (CR, and keypad Enter, which ends in M), and the terminal's signal
  // characters: Ctrl-C and Ctrl-\ (Esc here) and Ctrl-Z (a stop), whose
  // handling other tests prove.
  const auto leaves = [&modes](unsigned char byte) {
    return byte == '\r' || byte == 'M' || byte == modes.c_cc[VINTR] || byte == modes.c_cc[VQUIT] ||
           byte == modes.c_cc[VSUSP];
  };
  std::mt19937 random(seed);
  std::string bytes;
  while (bytes.size() < total) {
    const std::string piece = random() % 4 == 0 ? kFragments[random() % kFragments.size()]
                                                : std::string(1, static_cast<char>(random() % 256));
    for (const char c : piece) {
      const auto byte = static_cast<unsigned char>(c);
      // Esc Esc is the Esc key at once, so no two stand together.
      if (leaves(byte) || (byte == 0x1b && !bytes.empty() && bytes.back() == '\x1b')) continue;
      bytes.push_back(c);
    }
  }
  bytes.resize(total);
  // A lone Esc becomes the Esc key after the delay, so no piece ends with one.
  std::vector<std::string> pieces;
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t length = std::min<std::size_t>(1 + random() % 256, bytes.size() - at);
    while (at + length < bytes.size() && bytes[at + length - 1] == '\x1b') ++length;
    if (bytes[at + length - 1] == '\x1b') --length;  // the very end
    if (length > 0) pieces.push_back(bytes.substr(at, length));
    at += std::max<std::size_t>(length, 1);
  }
  return pieces;
}

struct NoiseCase {
  const char* name;
  unsigned seed;
  bool in_field;  // the SysOp's name field, else the menus
};
void PrintTo(const NoiseCase& c, std::ostream* out) { *out << c.name; }

class NoiseOnTerminal : public testing::TestWithParam<NoiseCase> {};

// 10,000 bytes, a piece at a time, each piece taken in before the next is
// sent. The run cannot leave the screen under test (see RandomInput), so it
// must end where it began: in the menus, with a menu open and one item
// highlighted; in the field, with only the field's cells changed. Then the
// program must still answer Enter and Esc.
TEST_P(NoiseOnTerminal, TenThousandRandomBytesNeitherCrashNorHangNorLeaveTheScreen) {
  const NoiseCase& c = GetParam();
  Installation installation;
  Launch launch = installation.LaunchOn(kTerm);
  // A piece's bytes arrive together; a sequence cut off at a piece's end
  // need not be waited for long.
  launch.env["ESCDELAY"] = "10";
  PtyTerminal t;
  const StartedOn file = StartOnDefaults(installation, t, launch);
  const std::string& before = file.bytes;
  const FileStamp& stamp = file.stamp;
  if (c.in_field) {
    OpenSysOpNameField(t, kBright);
  }
  const std::vector<Cell> start = AllCells(t);

  for (const std::string& piece : RandomInput(c.seed, 10'000, t.InitialModes())) {
    t.Send(piece);
    t.WaitForIdle([](const PtyTerminal&) { return true; }, "the program taking a piece of noise in");
  }

  if (c.in_field) {
    // Nothing outside the field's cells on row 4 changed, and the field is still open.
    const std::vector<Cell> now = AllCells(t);
    for (std::size_t i = 0; i < now.size(); ++i) {
      const int row = static_cast<int>(i) / 80 + 1, col = static_cast<int>(i) % 80 + 1;
      if (row == 4 && col >= 56 && col <= 74) continue;
      ASSERT_EQ(now[i], start[i]) << "row " << row << ", column " << col << "\n" << t.Dump();
    }
    ASSERT_TRUE(t.CursorState().visible && t.CursorState().row == 4) << t.Dump();
    Press(t, VTERM_KEY_ENTER,
          Both([](const PtyTerminal& s) { return !s.CursorState().visible; }, ItemLit(4, 1)),
          "the field closed on Enter");
    t.SendKey(VTERM_KEY_ESCAPE);
    const std::string question = "Save Changes ? (y/n)";
    t.WaitFor([&](const PtyTerminal& s) { return !s.running() || s.Text(23, 1, 20) == question; },
              "the end, or the question when the name changed");
    if (t.running()) t.Send("n");
  } else {
    int open = 0, highlighted = 0;
    for (int menu = 1; menu <= 6; ++menu) {
      if (!MenuOpen(t, menu)) continue;
      ++open;
      EXPECT_TRUE(ShowsFrame(t, MenuFrame(menu), kBright));
      for (int item = 1; item <= MenuLookOf(menu).items; ++item)
        highlighted += ItemHighlighted(t, menu, item);
    }
    EXPECT_EQ(open, 1) << t.Dump();
    EXPECT_EQ(highlighted, 1) << t.Dump();
    t.SendKey(VTERM_KEY_ESCAPE);  // nothing can have changed: Esc ends at once
  }
  const ExitStatus status = t.WaitForExit();
  EXPECT_TRUE(status.exited && status.code == 0) << DescribeExit(status) << "\n" << t.Dump();
  EXPECT_TRUE(ShowsSignOff(t, kBright));
  EXPECT_TRUE(TerminalHandedBack(t));
  EXPECT_EQ(installation.ReadConfig(), before);
  EXPECT_TRUE(installation.ConfigStamp() == stamp) << "the file was rewritten";
}

INSTANTIATE_TEST_SUITE_P(Seeds, NoiseOnTerminal,
                         testing::Values(NoiseCase{"Menu1", 1, false}, NoiseCase{"Menu2", 2, false},
                                         NoiseCase{"Menu3", 3, false}, NoiseCase{"Field1", 1, true},
                                         NoiseCase{"Field2", 2, true}, NoiseCase{"Field3", 3, true}),
                         [](const testing::TestParamInfo<NoiseCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tw::e2e
