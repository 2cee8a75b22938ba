/*
 * Checks that key sequences named by a terminal's terminfo entry are added to the key decoder and
 * come out as PC keys. A map stands in for the terminfo database: Lookup wraps it as a function,
 * AddTerminfoKeys asks that function for capabilities, and Decode then feeds bytes and collects
 * the keys. The same key table is used twice, with xterm's real sequences and with invented ones.
 * The last test covers the escape delay read from text.
 */
#include "platform/terminal/terminal_keys.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>

#include "platform/devices.h"

namespace tw::terminal {
namespace {

// Feeds the bytes at time 0 and then moves the clock to 10 seconds, far past the default escape
// delay, so that an unfinished sequence is settled here and cannot run into the next call on the
// same decoder.
std::vector<std::string> Decode(KeyDecoder& decoder, const std::string& bytes) {
  decoder.Feed(bytes, 0.0);
  decoder.Expire(10.0);
  std::vector<std::string> keys;
  while (decoder.HasEvent()) keys.push_back(decoder.PopEvent().key());
  return keys;
}

// A terminal whose keys are in no built-in table.
const std::map<std::string, std::string> kOddTerminal = {
    {"kcuu1", "\x1b[[u"},  {"kcud1", "\x1bOw"}, {"kf1", "\x1b[201z"}, {"kf12", "\x1b[202z"},
    {"kcbt", "\x1b[1;2z"}, {"kent", "\x1bOu"},  {"kdch1", "\x7f"},  // a lone DEL stays the decoder's own
                                                                    // business
};

// The returned function keeps a reference to the map, so the map must outlive it; pass a named
// map, not a temporary. A capability that is not in the map gives nullopt, as for a terminal
// without that key.
CapabilityLookup Lookup(const std::map<std::string, std::string>& terminfo) {
  return [&terminfo](const char* capability) -> std::optional<std::string> {
    const auto found = terminfo.find(capability);
    if (found == terminfo.end()) return std::nullopt;
    return found->second;
  };
}

TEST(TerminalKeysTest, TheTerminalsOwnSequencesBecomePcKeys) {
  KeyDecoder decoder(KeyDecoder::Options{});
  AddTerminfoKeys(decoder, Lookup(kOddTerminal));
  // Six sequences arrive in one piece with nothing between them, so the decoder must also find
  // where each one ends.
  EXPECT_EQ(Decode(decoder, "\x1b[[u\x1bOw\x1b[201z\x1b[202z\x1b[1;2z\x1bOu"),
            (std::vector<std::string>{key::kUp, key::kDown, key::Function(1), key::Function(12),
                                      key::Extended(0x0F), key::kEnter}));
  // This terminal gives DEL as its delete key, yet the byte must still come out as Backspace.
  EXPECT_EQ(Decode(decoder, "\x7f"), (std::vector<std::string>{key::kBackspace}));
}

TEST(TerminalKeysTest, WithoutThemTheSameBytesAreSwallowed) {
  KeyDecoder decoder(KeyDecoder::Options{});
  // Shows that the keys in the test above come from the lookup alone. Empty also means that no
  // tail of a sequence, such as the "u", leaks out as a typed character.
  EXPECT_TRUE(Decode(decoder, "\x1b[[u\x1bOw\x1b[201z").empty());
}

// The key capabilities of xterm-256color as its terminfo entry gives them, and
// the PC key each stands for.
struct XtermKey {
  const char* capability;
  const char* bytes;
  std::string key;
};
// Several capabilities may give one key, as khome and ka1 both give Home, but each capability
// stands here once because the tests use it as a map key.
const XtermKey kXterm256Keys[] = {
    {"kcuu1", "\x1bOA", key::kUp},           {"kcud1", "\x1bOB", key::kDown},
    {"kcub1", "\x1bOD", key::kLeft},         {"kcuf1", "\x1bOC", key::kRight},
    {"khome", "\x1bOH", key::kHome},         {"kend", "\x1bOF", key::kEnd},
    {"kpp", "\x1b[5~", key::kPageUp},        {"knp", "\x1b[6~", key::kPageDown},
    {"kich1", "\x1b[2~", key::kInsert},      {"kdch1", "\x1b[3~", key::kDelete},
    {"kcbt", "\x1b[Z", key::Extended(0x0F)},                                 // Shift-Tab
    {"kent", "\x1bOM", key::kEnter},         {"ka1", "\x1bOw", key::kHome},  // the keypad's corners
    {"ka3", "\x1bOy", key::kPageUp},         {"kc1", "\x1bOq", key::kEnd},
    {"kc3", "\x1bOs", key::kPageDown},       {"kf1", "\x1bOP", key::Function(1)},
    {"kf2", "\x1bOQ", key::Function(2)},     {"kf3", "\x1bOR", key::Function(3)},
    {"kf4", "\x1bOS", key::Function(4)},     {"kf5", "\x1b[15~", key::Function(5)},
    {"kf6", "\x1b[17~", key::Function(6)},   {"kf7", "\x1b[18~", key::Function(7)},
    {"kf8", "\x1b[19~", key::Function(8)},   {"kf9", "\x1b[20~", key::Function(9)},
    {"kf10", "\x1b[21~", key::Function(10)}, {"kf11", "\x1b[23~", key::Function(11)},
    {"kf12", "\x1b[24~", key::Function(12)},
};

TEST(TerminalKeysTest, XtermKeysFromTerminfoBecomePcKeys) {
  std::map<std::string, std::string> terminfo;
  for (const XtermKey& k : kXterm256Keys) terminfo[k.capability] = k.bytes;
  KeyDecoder decoder(KeyDecoder::Options{});
  AddTerminfoKeys(decoder, Lookup(terminfo));
  for (const XtermKey& k : kXterm256Keys) {
    EXPECT_EQ(Decode(decoder, k.bytes), (std::vector<std::string>{k.key})) << k.capability;
  }
}

// The same capabilities with sequences no built-in table knows: each key
// comes from its capability alone.
TEST(TerminalKeysTest, EveryCapabilityGivesItsPcKey) {
  std::map<std::string, std::string> terminfo;
  for (std::size_t i = 0; i < std::size(kXterm256Keys); ++i) {
    // The index keeps the sequences distinct: the first is ESC [300z, the next ESC [301z. A shared
    // sequence could not tell which capability gave the key.
    terminfo[kXterm256Keys[i].capability] = "\x1b[" + std::to_string(300 + i) + "z";
  }
  KeyDecoder decoder(KeyDecoder::Options{});
  AddTerminfoKeys(decoder, Lookup(terminfo));
  for (const XtermKey& k : kXterm256Keys) {
    EXPECT_EQ(Decode(decoder, terminfo[k.capability]), (std::vector<std::string>{k.key})) << k.capability;
  }
}

TEST(TerminalKeysTest, EscapeDelayFromTheEnvironment) {
  // The text is in milliseconds, so "25" gives 0.025 s, and "0" is a valid delay. Unset, empty,
  // negative or too large values fall back to 0.05, and so does text that is not digits
  // throughout, such as "25ms" or " 25".
  const std::pair<const char*, double> cases[] = {
      {nullptr, 0.05}, {"", 0.05},   {"25", 0.025},  {"0", 0.0},      {"1000", 1.0},
      {"abc", 0.05},   {"-5", 0.05}, {"25ms", 0.05}, {"20000", 0.05}, {" 25", 0.05},
  };
  for (const auto& [value, seconds] : cases) {
    EXPECT_DOUBLE_EQ(EscapeDelaySeconds(value), seconds) << (value ? value : "(unset)");
  }
}

}  // namespace
}  // namespace tw::terminal
