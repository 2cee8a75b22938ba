/*
 * Checks that the sequences a terminal reports for its keys reach the key decoder, and how the
 * escape delay is read from text. A map stands in for terminfo: Lookup wraps it, AddTerminfoKeys
 * queries it to teach the decoder, and Decode feeds bytes and drains the keys. The keys are added
 * before any byte is fed; without them the odd sequences yield nothing.
 */
#include "platform/terminal/terminal_keys.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/devices.h"

namespace tw::terminal {
namespace {

std::vector<std::string> Decode(KeyDecoder& decoder, const std::string& bytes) {
  decoder.Feed(bytes, 0.0);
  // Moves the clock on from 0 to 10, so input still waiting for more bytes is settled before the
  // queue is drained.
  decoder.Expire(10.0);
  std::vector<std::string> keys;
  while (decoder.HasKey()) keys.push_back(decoder.PopKey());
  return keys;
}

// A terminal whose keys are in no built-in table.
const std::map<std::string, std::string> kOddTerminal = {
    {"kcuu1", "\x1b[[u"}, {"kcud1", "\x1bOw"},   {"kf1", "\x1b[201z"},
    {"kf12", "\x1b[202z"}, {"kcbt", "\x1b[1;2z"}, {"kent", "\x1bOu"},
    {"kdch1", "\x7f"},  // a lone DEL stays the decoder's own business
};

CapabilityLookup Lookup(const std::map<std::string, std::string>& terminfo) {
  // Holds the map by reference: the map must outlive the returned lookup.
  return [&terminfo](const char* capability) -> std::optional<std::string> {
    const auto found = terminfo.find(capability);
    if (found == terminfo.end()) return std::nullopt;
    return found->second;
  };
}

TEST(TerminalKeysTest, TheTerminalsOwnSequencesBecomePcKeys) {
  KeyDecoder decoder(KeyDecoder::Options{});
  AddTerminfoKeys(decoder, Lookup(kOddTerminal));
  EXPECT_EQ(Decode(decoder, "\x1b[[u\x1bOw\x1b[201z\x1b[202z\x1b[1;2z\x1bOu"),
            (std::vector<std::string>{key::kUp, key::kDown, key::Function(1), key::Function(12),
                                      key::Extended(0x0F), key::kEnter}));
  EXPECT_EQ(Decode(decoder, "\x7f"), (std::vector<std::string>{key::kBackspace}));
}

TEST(TerminalKeysTest, WithoutThemTheSameBytesAreSwallowed) {
  KeyDecoder decoder(KeyDecoder::Options{});
  EXPECT_TRUE(Decode(decoder, "\x1b[[u\x1bOw\x1b[201z").empty());
}

TEST(TerminalKeysTest, EveryCapabilityGivesTheKeyOfItsTableEntry) {
  std::map<std::string, std::string> terminfo;
  for (std::size_t i = 0; i < TerminfoKeys().size(); ++i) {
    // The index makes each sequence unique, entry 0 giving ESC [300z and entry 1 ESC [301z, so
    // swapped entries show up.
    terminfo[TerminfoKeys()[i].capability] = "\x1b[" + std::to_string(300 + i) + "z";
  }
  KeyDecoder decoder(KeyDecoder::Options{});
  AddTerminfoKeys(decoder, Lookup(terminfo));
  for (std::size_t i = 0; i < TerminfoKeys().size(); ++i) {
    EXPECT_EQ(Decode(decoder, terminfo[TerminfoKeys()[i].capability]),
              (std::vector<std::string>{TerminfoKeys()[i].key}))
        << TerminfoKeys()[i].capability;
  }
}

TEST(TerminalKeysTest, EscapeDelayFromTheEnvironment) {
  // Whole milliseconds become seconds, "25" giving 0.025; unset, malformed or too large values
  // fall back to 0.05.
  const std::pair<const char*, double> cases[] = {
      {nullptr, 0.05}, {"", 0.05},   {"25", 0.025}, {"0", 0.0},       {"1000", 1.0},
      {"abc", 0.05},   {"-5", 0.05}, {"25ms", 0.05}, {"20000", 0.05}, {" 25", 0.05},
  };
  for (const auto& [value, seconds] : cases) {
    EXPECT_DOUBLE_EQ(EscapeDelaySeconds(value), seconds) << (value ? value : "(unset)");
  }
}

}  // namespace
}  // namespace tw::terminal
