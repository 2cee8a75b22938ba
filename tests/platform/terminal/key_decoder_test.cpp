/*
 * Checks how terminal bytes become keys and mouse events. Feed takes bytes with the time they
 * arrived; finished events queue up and come out through HasEvent and PopEvent. A lone Esc can't
 * be told from the start of a sequence, so Deadline says until when the decoder waits, and Expire,
 * called with the time, settles what is still open. Flush drops the queue together with whatever
 * has half arrived, and AddSequence puts further sequences on top of the built-in table. Times are
 * plain numbers given by the tests, so nothing here really waits.
 */
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/devices.h"

namespace tw::terminal {
namespace {

using namespace std::string_literals;
using Keys = std::vector<Event>;

constexpr double kDelay = 0.05;
// mouse keeps its default, under which reports are decoded; the check without the mouse turns it
// off by name.
constexpr KeyDecoder::Options kUtf8{.utf8 = true, .escape_delay = kDelay};

// Asks HasEvent before each pop, because PopEvent on an empty queue returns an empty event and
// does not fail.
Keys TakeKeys(KeyDecoder& decoder) {
  Keys keys;
  while (decoder.HasEvent()) keys.push_back(decoder.PopEvent());
  return keys;
}

// The keys of bytes that arrive together, once every wait has run out.
Keys Decode(std::string_view bytes, KeyDecoder::Options options = kUtf8) {
  // A fresh decoder for each call, so nothing left over from one case reaches the next.
  KeyDecoder decoder(options);
  decoder.Feed(bytes, 0);
  // Time 1 is far past the delay of 0.05, so an Esc at the end becomes a key and an unfinished
  // sequence is dropped before the events are taken.
  decoder.Expire(1);
  EXPECT_FALSE(decoder.Deadline()) << "still waiting after the delay";
  return TakeKeys(decoder);
}

// The parameter is an int so that scan codes above 0x7F can be written plainly; the cast makes the
// char that Extended takes.
std::string Alt(int scan_code) { return key::Extended(static_cast<char>(scan_code)); }

struct Case {
  const char* what;
  std::string bytes;
  Keys keys;
};

void ExpectDecodes(const std::vector<Case>& cases, KeyDecoder::Options options = kUtf8) {
  for (const Case& c : cases) {
    EXPECT_EQ(Decode(c.bytes, options), c.keys) << c.what << ": " << ::testing::PrintToString(c.bytes);
  }
}

TEST(KeyDecoder, KnowsTheKeysOfTheCommonTerminals) {
  using namespace key;
  // Several spellings lead to one key, and modifiers are left out: \x1b[1;5A, an Up with modifier
  // 5, gives plain kUp. Where the program has no such key, the bytes must still go as a whole,
  // which the x after them shows by being the only event.
  ExpectDecodes({
      {"all, normal cursor mode", "\x1b[A\x1b[B\x1b[C\x1b[D", {kUp, kDown, kRight, kLeft}},
      {"all, application cursor mode", "\x1bOA\x1bOB\x1bOC\x1bOD", {kUp, kDown, kRight, kLeft}},
      {"xterm Home End", "\x1b[H\x1b[F\x1bOH\x1bOF", {kHome, kEnd, kHome, kEnd}},
      {"VT220, Linux console, screen, tmux Home End", "\x1b[1~\x1b[4~", {kHome, kEnd}},
      {"rxvt Home End", "\x1b[7~\x1b[8~", {kHome, kEnd}},
      {"all Ins Del PgUp PgDn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {kInsert, kDelete, kPageUp, kPageDown}},
      {"xterm, screen, tmux F1-F4",
       "\x1bOP\x1bOQ\x1bOR\x1bOS",
       {Function(1), Function(2), Function(3), Function(4)}},
      {"rxvt F1-F4",
       "\x1b[11~\x1b[12~\x1b[13~\x1b[14~",
       {Function(1), Function(2), Function(3), Function(4)}},
      {"Linux console F1-F5",
       "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
       {Function(1), Function(2), Function(3), Function(4), Function(5)}},
      {"all F5-F12",
       "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
       {Function(5), Function(6), Function(7), Function(8), Function(9), Function(10), Function(11),
        Function(12)}},
      {"rxvt Shift+arrow and Ctrl+arrow", "\x1b[a\x1b[d\x1bOb\x1bOc", {kUp, kLeft, kDown, kRight}},
      {"rxvt Ctrl, Shift, Ctrl+Shift",
       "\x1b[11^\x1b[3$\x1b[5@\x1b[7^",
       {Function(1), kDelete, kPageUp, kHome}},
      {"xterm modifiers",
       "\x1b[1;5A\x1b[1;2H\x1b[5;5~\x1b[1;2P\x1b[15;3~\x1b[24;8~",
       {kUp, kHome, kPageUp, Function(1), Function(5), Function(12)}},
      {"older modifiers in SS3", "\x1bO5D\x1bO2Q", {kLeft, Function(2)}},
      {"Shift+Tab is the back-tab", "\x1b[Z", {Extended('\x0f')}},
      {"keypad in application mode",
       "\x1bOM\x1bOk\x1bOm\x1bOj\x1bOo\x1bOX",
       {kEnter, "+", "-", "*", "/", "="}},
      {"keys the program lacks: keypad 5, Linux keypad 5, rxvt Shift+F3",
       "\x1b[E\x1bOE\x1b[G\x1b[25~x",
       {"x"}},
      {"keypad digits, a digit or a cursor key by Num Lock", "\x1bOp\x1bOw\x1bOnx", {"x"}},
  });
}

TEST(KeyDecoder, TakesSingleBytesAsThePcKeyboardGivesThem) {
  using namespace key;
  // The s suffix keeps the NUL in the string; made from a plain literal, the text would be empty.
  ExpectDecodes({
      {"Enter", "\r", {kEnter}},
      {"Backspace as DEL and as ^H", "\x7f\b", {kBackspace, kBackspace}},
      {"Tab and other control codes", "\t\x01\n\x1a", {"\t", "\x01", "\n", "\x1a"}},
      {"printable ASCII", "aZ ~", {"a", "Z", " ", "~"}},
      {"NUL is an extended key, never a lone zero", "\0"s, {Extended('\x03')}},
  });
}

// The terminal's interrupt and quit characters are keys while the program
// runs, and both are Esc wherever they come.
TEST(KeyDecoder, TakesCtrlCAndCtrlBackslashAsEsc) {
  using namespace key;
  // Strings are split after \x03 and \x1c because a hex escape would take a following a, c or e as
  // one more digit. In \x1b[1\x03a the started sequence is given up without a trace and Ctrl-C
  // still counts, so the events are Esc and a.
  const std::vector<Case> cases = {
      {"Ctrl-C", "\x03", {kEsc}},
      {"Ctrl-\\", "\x1c", {kEsc}},
      {"inside a paste",
       "ab\x03"
       "cd\x1c"
       "e",
       {"a", "b", kEsc, "c", "d", kEsc, "e"}},
      {"one after the other, no wait", "\x03\x03\x1c", {kEsc, kEsc, kEsc}},
      {"breaking off a CSI",
       "\x1b[1\x03"
       "a",
       {kEsc, "a"}},
      {"cutting a UTF-8 character short", "\xc3\x1c", {kEsc}},
      {"after Esc it would be Alt, which the PC lacks: dropped",
       "\x1b\x03"
       "a",
       {"a"}},
      {"the control codes beside them stay as typed", "\x02\x04\x1d", {"\x02", "\x04", "\x1d"}},
  };
  ExpectDecodes(cases);
  // These three hold without UTF-8 too. The case \xc3\x1c would not: there \xc3 is a key of its
  // own.
  ExpectDecodes({cases[0], cases[1], cases[2]}, {.utf8 = false, .escape_delay = kDelay});
}

TEST(KeyDecoder, TakesEscAndAKeyAsAlt) {
  // x and X share scan code 0x2d, which belongs to the key and not to the letter. In the last case
  // Esc takes both bytes of é with it, so no half character is left behind and only k comes out.
  ExpectDecodes({
      {"letters in either case", "\x1bx\x1bX\x1bq\x1bm", {Alt(0x2d), Alt(0x2d), Alt(0x10), Alt(0x32)}},
      {"digits, minus, equals",
       "\x1b"
       "1"
       "\x1b"
       "9"
       "\x1b"
       "0"
       "\x1b-\x1b=",
       {Alt(0x78), Alt(0x80), Alt(0x81), Alt(0x82), Alt(0x83)}},
      {"no Alt key of the PC: dropped", "\x1b;\x1b\r\x1b\x7f\x1b\xc3\xa9k", {"k"}},
  });
}

TEST(KeyDecoder, SwallowsUnknownSequencesWhole) {
  using namespace key;
  // Where a letter follows a sequence, it shows where decoding resumes: with a byte too few
  // swallowed, part of the sequence would be typed; with one too many, the z would be missing. In
  // \x1b[1;2$yz the $ does not end the sequence as it does in rxvt's \x1b[3$, because more than a
  // single number precedes it; the y ends it.
  ExpectDecodes({
      {"device attributes reply", "\x1b[?1;2cab", {"a", "b"}},
      {"CSI with parameters", "\x1b[38;5;196mz", {"z"}},
      {"CSI with an intermediate", "\x1b[2 qz", {"z"}},
      {"OSC ended by BEL", "\x1b]0;title\x07z", {"z"}},
      {"OSC ended by ST", "\x1b]11;rgb:0000/0000/0000\x1b\\z", {"z"}},
      {"DCS reply", "\x1bP1$r0m\x1b\\z", {"z"}},
      {"urxvt mouse report, never asked for", "\x1b[32;12;5Mz", {"z"}},
      {"unknown SS3", "\x1bOZz", {"z"}},
      {"a CSI longer than any key", "\x1b[" + std::string(3000, '1') + "Az", {"z"}},
      {"a long OSC", "\x1b]" + std::string(5000, 'x') + "\x07z", {"z"}},
      {"CSI broken off by Enter", "\x1b[12\r", {kEnter}},
      {"CSI broken off by a new sequence", "\x1b[1\x1b[B", {kDown}},
      {"OSC broken off by a new sequence", "\x1b]0;t\x1b[A", {kUp}},
      {"OSC broken off by Esc Esc", "\x1b]0;t\x1b\x1b[A", {kUp}},
      {"an intermediate $ after more than a number", "\x1b[1;2$yz", {"z"}},
  });
}

// Mouse reports in both forms the program asks for: SGR (1006) where the
// terminal has it, X10 (bytes of 32 plus the value) where not.
TEST(KeyDecoder, TakesClicksAndTheWheelFromMouseReports) {
  using mouse::Click;
  using mouse::WheelDown;
  using mouse::WheelUp;
  // X10 sends button, column and row, each plus 32: the bytes " ,%" are 32 - 32 = 0, 44 - 32 = 12
  // and 37 - 32 = 5, which is Click(5, 12), row first. The three bytes are taken whatever they
  // are, so an Esc or \xe0 among them starts nothing. In both forms button 64 is wheel up and 65
  // wheel down; 69 is 65 with the 4 of Shift added and gives no event.
  const std::vector<Case> cases = {
      {"SGR press of the left button; its release is nothing", "\x1b[<0;12;5M\x1b[<0;12;5m", {Click(5, 12)}},
      {"SGR wheel up and down", "\x1b[<64;3;4M\x1b[<65;80;25M", {WheelUp(4, 3), WheelDown(25, 80)}},
      {"SGR middle, right, motion, sideways wheel, buttons 8-11: nothing",
       "\x1b[<1;2;2M\x1b[<2;2;2M\x1b[<32;2;2M\x1b[<35;2;2M\x1b[<66;2;2M\x1b[<128;2;2Mz",
       {"z"}},
      {"SGR with Shift, Alt or Ctrl: the terminal's own",
       "\x1b[<4;2;2M\x1b[<8;2;2M\x1b[<16;2;2M\x1b[<69;2;2Mz",
       {"z"}},
      {"SGR far beyond the page: at most 255", "\x1b[<0;300;1000M", {Click(255, 255)}},
      {"SGR malformed: swallowed whole",
       "\x1b[<0;12M\x1b[<0;;5M\x1b[<0;1;2;3M\x1b[<:;1;1M\x1b[<0;0;5M\x1b[<0;1234567;1M\x1b[<0;1;1Hz",
       {"z"}},
      {"X10 press and release of the left button", "\x1b[M ,%\x1b[M#,%", {Click(5, 12)}},
      {"X10 wheel up and down", "\x1b[M`!!\x1b[Ma\"!", {WheelUp(1, 1), WheelDown(1, 2)}},
      {"X10 bytes that look like keys, high bytes as they come",
       "\x1b[M a~\x1b[M \x1b\r\x1b[M \xe0\xa0\x1b[M#\x7f!\x1b[M!!!z",
       {Click(94, 65), Click(128, 192), "z"}},
      {"X10 at column or row 0 (beyond what it can tell): nothing", "\x1b[M  !\x1b[M ! z", {"z"}},
  };
  ExpectDecodes(cases);
  // Coordinate bytes such as \xe0\xa0 are not read as UTF-8 inside a report, so both settings give
  // the same events.
  ExpectDecodes(cases, {.utf8 = false, .escape_delay = kDelay});
  // Without the mouse the reports are swallowed, the keys around them kept.
  for (const Case& c : cases) {
    Keys typed;
    for (const Event& k : c.keys) {
      if (!k.mouse()) typed.push_back(k);
    }
    // Reports still have to be recognised with the mouse off: the a and ~ of \x1b[M a~ would
    // otherwise come out as typed characters.
    EXPECT_EQ(Decode(c.bytes, {.utf8 = true, .escape_delay = kDelay, .mouse = false}), typed) << c.what;
  }
}

TEST(KeyDecoder, AssemblesUtf8IntoCodePage437) {
  using namespace key;
  // Decoding goes through Unicode to code page 437: \xe2\x96\x91 is U+2591, code 0xb0. The glyphs
  // of codes 8, 13 and 27 are dropped, since those codes would reach the program as Backspace,
  // Enter and Esc. A character cut short is dropped too, but the byte that cut it is decoded
  // afresh, so \xc3 followed by a gives a.
  ExpectDecodes({
      {"e acute", "\xc3\xa9", {"\x82"}},
      {"light shade", "\xe2\x96\x91", {"\xb0"}},
      {"Euro sign has no code: dropped",
       "\xe2\x82\xac"
       "a",
       {"a"}},
      {"glyphs of control codes", "\xe2\x98\xba\xc2\xa7", {"\x01", "\x15"}},
      {"glyphs of Backspace, Enter, Esc are no keys", "\xe2\x97\x98\xe2\x99\xaa\xe2\x86\x90", {}},
      {"four bytes without a code",
       "\xf0\x9f\x98\x80"
       "b",
       {"b"}},
      {"stray continuation byte",
       "\xa9"
       "a",
       {"a"}},
      {"character cut short",
       "\xc3"
       "a",
       {"a"}},
      {"character cut short by Esc", "\xe2\x96\x1b[A", {kUp}},
      {"overlong forms", "\xc0\xaf\xe0\x80\xaf\xf0\x80\x80\xaf", {}},
      {"surrogate", "\xed\xa0\x80", {}},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", {}},
      {"no lead byte of UTF-8", "\xff\xfe\xf8", {}},
      {"C1 control", "\xc2\x85", {}},
  });
}

TEST(KeyDecoder, WithoutUtf8TakesEveryByteAsTyped) {
  ExpectDecodes({{"high bytes", "\xc3\xa9\x82\xff", {"\xc3", "\xa9", "\x82", "\xff"}}},
                {.utf8 = false, .escape_delay = kDelay});
}

TEST(KeyDecoder, Utf8CharacterSplitAcrossReads) {
  KeyDecoder decoder(kUtf8);
  decoder.Feed("\xe2", 0);
  decoder.Feed("\x96", 0.5);
  EXPECT_FALSE(decoder.HasEvent());
  // A half-arrived character has no deadline: the pauses of 0.5 and 0.2 are far beyond kDelay, and
  // it is still completed.
  EXPECT_FALSE(decoder.Deadline());
  decoder.Feed("\x91", 0.7);
  EXPECT_EQ(TakeKeys(decoder), Keys{"\xb0"});
}

class KeyDecoderTiming : public ::testing::Test {
 protected:
  Keys Take() { return TakeKeys(decoder_); }
  KeyDecoder decoder_{kUtf8};
};

TEST_F(KeyDecoderTiming, LoneEscIsEscOnceTheDelayHasPassed) {
  decoder_.Feed("\x1b", 1.0);
  EXPECT_FALSE(decoder_.HasEvent());
  ASSERT_TRUE(decoder_.Deadline());
  EXPECT_DOUBLE_EQ(*decoder_.Deadline(), 1.0 + kDelay);
  // Half the delay is too early, so Expire must leave the Esc waiting.
  decoder_.Expire(1.0 + kDelay / 2);
  EXPECT_FALSE(decoder_.HasEvent());
  // Reaching the deadline exactly is enough.
  decoder_.Expire(*decoder_.Deadline());
  EXPECT_EQ(Take(), Keys{key::kEsc});
  EXPECT_FALSE(decoder_.Deadline());
}

TEST_F(KeyDecoderTiming, ByteWithinTheDelayMakesAltAndAfterItATypedKey) {
  decoder_.Feed("\x1b", 0);
  // 0.04 lies within the 0.05, so Esc and x are one key.
  decoder_.Feed("x", kDelay * 0.8);
  EXPECT_EQ(Take(), Keys{Alt(0x2d)});

  // No Expire in between: the late byte still finds the Esc finished.
  decoder_.Feed("\x1b", 1);
  decoder_.Feed("x", 1 + kDelay * 2);
  EXPECT_EQ(Take(), (Keys{key::kEsc, "x"}));
}

TEST_F(KeyDecoderTiming, EscEscGivesTheFirstAtOnce) {
  // The second Esc settles that the first was a key of its own, but is itself still open and keeps
  // the decoder waiting.
  decoder_.Feed("\x1b\x1b", 0);
  EXPECT_EQ(Take(), Keys{key::kEsc});
  ASSERT_TRUE(decoder_.Deadline());
  decoder_.Expire(*decoder_.Deadline());
  EXPECT_EQ(Take(), Keys{key::kEsc});
}

TEST_F(KeyDecoderTiming, EscAndArrowAtOnceNeedNoWait) {
  // The second Esc starts the arrow and the A completes it, which leaves nothing open.
  decoder_.Feed("\x1b\x1b[A", 0);
  EXPECT_EQ(Take(), (Keys{key::kEsc, key::kUp}));
  EXPECT_FALSE(decoder_.Deadline());
}

TEST_F(KeyDecoderTiming, ArrowSplitOverReadsWithShortPauses) {
  decoder_.Feed("\x1b", 0);
  decoder_.Feed("[A", kDelay * 0.6);
  EXPECT_EQ(Take(), Keys{key::kUp});

  // Each pause is shorter than the delay, all of them together are not.
  decoder_.Feed("\x1b", 1);
  // Each read starts the wait anew: three pauses of 0.04 add up to 0.12, more than kDelay, yet the
  // sequence stays alive.
  decoder_.Feed("[1;", 1 + kDelay * 0.8);
  decoder_.Feed("5", 1 + kDelay * 1.6);
  EXPECT_FALSE(decoder_.HasEvent());
  decoder_.Feed("B", 1 + kDelay * 2.4);
  EXPECT_EQ(Take(), Keys{key::kDown});
}

TEST_F(KeyDecoderTiming, LongerDelayWaitsLonger) {
  KeyDecoder slow({.utf8 = true, .escape_delay = 0.5});
  slow.Feed("\x1b", 0);
  // Under kDelay the Esc would have been finished by 0.3; with a delay of 0.5 it still waits, and
  // the rest of the arrow comes in time.
  slow.Expire(0.3);
  slow.Feed("[B", 0.4);
  EXPECT_EQ(TakeKeys(slow), Keys{key::kDown});
}

TEST_F(KeyDecoderTiming, UnfinishedSequenceIsDroppedAtItsDeadline) {
  // More than a lone Esc has arrived in each of these, so running out of time gives no Esc key:
  // the start is thrown away whole. The last is an X10 report of which only the button byte has
  // come.
  const std::string starts[] = {"\x1b[", "\x1bO", "\x1b[1;5", "\x1b[[", "\x1b]0;tit", "\x1b[M!"};
  for (const std::string& start : starts) {
    SCOPED_TRACE(::testing::PrintToString(start));
    decoder_.Feed(start, 0);
    ASSERT_TRUE(decoder_.Deadline());
    decoder_.Expire(*decoder_.Deadline());
    EXPECT_FALSE(decoder_.HasEvent());
    EXPECT_FALSE(decoder_.Deadline());
    // A sequence still open would take the q in, so its arrival as a key shows that nothing was
    // left over.
    decoder_.Feed("q", 1);
    EXPECT_EQ(Take(), Keys{"q"});
  }
}

// However the bytes are cut into reads, the keys are the same.
TEST(KeyDecoder, SplittingTheInputChangesNothing) {
  const std::string inputs[] = {
      "a\x1b[A\xc3\xa9\x1b]0;t\x07\x1bx\x1b\x1b\x1b[1;5C\r\x7f\x03",
      "\x1b[M a~\x1b[[B\x1bOk\xe2\x96\x91\x1b[11^\x1bP1$r\x1b\\z\0"s,
      "\x1b[?1;2c\x1b\x1b]x\x1b\x1b[3$\xf0\x9f\x98\x80q\x1b[12\r\xe2\x96\x1b",
      "\x1b[<0;12;5Mx\x1b[<0;12;5m\x1b[<65;1;2M\x1b[M`\x1b\x1b\x1b[<1;2M\x1b[M !!\x1b",
  };
  for (const std::string& input : inputs) {
    SCOPED_TRACE(::testing::PrintToString(input));
    const Keys whole = Decode(input);
    // Keeps the comparison below from passing on an input that decodes to little or nothing.
    ASSERT_GE(whole.size(), 5u);
    // The pairs i <= j cut the input into three pieces, empty ones included: i == j gives two
    // pieces, and 0 with the full size the uncut input. All arrive at time 0, so no deadline can
    // pass between them.
    for (std::size_t i = 0; i <= input.size(); ++i) {
      for (std::size_t j = i; j <= input.size(); ++j) {
        KeyDecoder decoder(kUtf8);
        decoder.Feed(std::string_view(input).substr(0, i), 0);
        decoder.Feed(std::string_view(input).substr(i, j - i), 0);
        decoder.Feed(std::string_view(input).substr(j), 0);
        decoder.Expire(1);
        ASSERT_EQ(TakeKeys(decoder), whole) << "cut at " << i << " and " << j;
      }
    }
    KeyDecoder bytewise(kUtf8);
    // The view points at the loop variable, so it is good only for this one call to Feed.
    for (const char byte : input) bytewise.Feed(std::string_view(&byte, 1), 0);
    bytewise.Expire(1);
    EXPECT_EQ(TakeKeys(bytewise), whole) << "one byte at a time";
  }
}

TEST(KeyDecoder, FlushDropsDecodedKeys) {
  KeyDecoder decoder(kUtf8);
  decoder.Feed("ab\x1b[A", 0);
  decoder.Flush();
  EXPECT_FALSE(decoder.HasEvent());
  // With nothing queued, popping gives the empty event.
  EXPECT_EQ(decoder.PopEvent(), "");
  decoder.Feed("c", 0);
  EXPECT_EQ(TakeKeys(decoder), Keys{"c"});
}

TEST(KeyDecoder, FlushFinishesAndDropsWhatIsArriving) {
  // Each pair is one key, character, report or other sequence cut in two, with Flush in between.
  // The second half has to go with the first: after \x1b and Flush, the x belongs to the dropped
  // Alt+x and is not typed.
  const std::pair<std::string, std::string> parts[] = {
      {"\x1b[1", "5~"},  {"\x1b", "[A"},    {"\x1b", "x"},         {"\x1b]0;ti", "tle\x07"},
      {"\x1b[M", " a~"}, {"\x1b[M ", "a~"}, {"\x1b[<0;1", "2;5M"}, {"\xe2\x96", "\x91"},
  };
  for (const auto& [before, after] : parts) {
    SCOPED_TRACE(::testing::PrintToString(before + after));
    KeyDecoder decoder(kUtf8);
    decoder.Feed(before, 0);
    decoder.Flush();
    // Half the delay is short enough that even a flushed lone Esc is still open and the rest joins
    // it.
    decoder.Feed(after + "z", kDelay / 2);
    decoder.Expire(1);
    EXPECT_EQ(TakeKeys(decoder), Keys{"z"});
  }
}

TEST(KeyDecoder, FlushedEscIsNoKeyButTheNextEscIs) {
  KeyDecoder decoder(kUtf8);
  decoder.Feed("\x1b", 0);
  decoder.Flush();
  // The wait of the flushed Esc runs out here without giving a key.
  decoder.Expire(1);
  EXPECT_FALSE(decoder.HasEvent());

  decoder.Feed("\x1b", 2);
  decoder.Flush();
  decoder.Feed("\x1b", 2 + kDelay / 2);
  // Without Flush the second Esc would have released the first at once. Here the first is dropped
  // and the second waits out its own delay, so that one Esc comes out in the end.
  EXPECT_FALSE(decoder.HasEvent());
  decoder.Expire(3);
  EXPECT_EQ(TakeKeys(decoder), Keys{key::kEsc});
}

TEST(KeyDecoder, AddedSequencesComeOnTopOfTheTable) {
  using namespace key;
  KeyDecoder decoder(kUtf8);
  decoder.AddSequence("\x1b[25~", Function(3));  // new
  decoder.AddSequence("\x1b[1~", kInsert);       // overrides Home
  decoder.AddSequence("\x1b[1;5A", kPageUp);     // beats the plain form of Ctrl+Up
  decoder.AddSequence("\x1bOP", "");             // swallowed
  decoder.AddSequence("\x7f", kDelete);          // one control byte
  decoder.AddSequence("ab", kUp);                // no sequence: ignored
  decoder.AddSequence("\x1b", kUp);              // Esc alone stays Esc
  // A sequence too long for any key never matches one it begins with.
  const std::string long_prefix = "\x1b[" + std::string(30, '1');
  decoder.AddSequence(long_prefix, kHome);
  // Both forms of 25~ give F3, so an added sequence is matched with a modifier as well. \x1b[1;5B
  // still gives plain Down, because only the form ending in A was added.
  decoder.Feed("\x1b[25~\x1b[25;5~\x1b[1~\x1b[1;5A\x1b[1;5B\x1bOP\x7f\bab\x1b", 0);
  decoder.Expire(1);
  // The 32 bytes of long_prefix come once with more digits behind them and once ended by a ~ in a
  // read of its own. Neither gives Home, so the expected list ends with the Esc fed before.
  decoder.Feed(long_prefix + "11~" + long_prefix, 2);
  decoder.Feed("~", 2);
  EXPECT_EQ(TakeKeys(decoder),
            (Keys{Function(3), Function(3), kInsert, kPageUp, kDown, kDelete, kBackspace, "a", "b", kEsc}));
}

}  // namespace
}  // namespace tw::terminal
