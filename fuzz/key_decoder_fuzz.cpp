// Feeds arbitrary bytes to the key decoder, as one read and as two reads split
// at every point: a terminal may hand over a key sequence in pieces, and the
// SysOp must get the same keys either way. The first byte chooses UTF-8 or
// single-byte input, whether one terminfo sequence is added, and whether
// mouse reports are taken.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices.h"
#include "platform/terminal/key_decoder.h"

namespace {

// Longer inputs are cut: every split point is tried, so the work grows with
// the square of the length.
constexpr std::size_t kLongestInput = 512;

tw::terminal::KeyDecoder MakeDecoder(std::uint8_t choice) {
  tw::terminal::KeyDecoder::Options options;
  options.utf8 = (choice & 1) != 0;
  options.mouse = (choice & 8) == 0;
  tw::terminal::KeyDecoder decoder(options);
  if (choice & 2) decoder.AddSequence("\x1b[17~", tw::key::Function(6));
  if (choice & 4) decoder.AddSequence("\x7f", tw::key::kDelete);
  return decoder;
}

// All the keys, with the wait for the rest of a sequence run out at the end.
std::vector<tw::Event> Keys(std::uint8_t choice, std::string_view input, std::size_t split) {
  tw::terminal::KeyDecoder decoder = MakeDecoder(choice);
  decoder.Feed(input.substr(0, split), 1.0);
  decoder.Feed(input.substr(split), 1.0);
  decoder.Expire(10.0);
  std::vector<tw::Event> keys;
  while (decoder.HasEvent()) keys.push_back(decoder.PopEvent());
  if (decoder.Deadline()) std::abort();  // nothing may wait after the time ran out
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t choice = data[0];
  const std::string_view input(reinterpret_cast<const char*>(data + 1), std::min(size - 1, kLongestInput));
  const std::vector<tw::Event> whole = Keys(choice, input, input.size());
  for (const tw::Event& event : whole) {
    if (event.empty()) std::abort();
    // A mouse event only with the mouse on, and on a cell a terminal can name.
    if (const tw::MouseEvent* mouse = event.mouse()) {
      if ((choice & 8) != 0 || mouse->row < 1 || mouse->row > 255 || mouse->column < 1 ||
          mouse->column > 255) {
        std::abort();
      }
      continue;
    }
    // No key is longer than an extended key.
    if (event.key().size() > 2) std::abort();
  }
  for (std::size_t split = 0; split < input.size(); ++split) {
    if (Keys(choice, input, split) != whole) {
      std::fprintf(stderr, "split at %zu gives other keys\n", split);
      std::abort();
    }
  }
  return 0;
}
