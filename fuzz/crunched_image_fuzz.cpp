// Feeds arbitrary bytes to ShowCrunchedImage. The first two bytes choose the
// start offset (little-endian, so starts past the page are tried too), the
// third the video mode; the rest is the image, header included. The screen
// is an allocation of its own with the page at its start, so the sanitizer
// sees a write before the page or past the screen, and the screen's state
// after the page is checked unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "platform/devices.h"
#include "platform/dos_console.h"
#include "ui/crunched_image.h"

namespace {

class SilentSpeaker : public tw::Speaker {
 public:
  void Tone(int, double) override {}
  void Bell() override {}
};

constexpr int kModes[] = {3, 2, 7, 1};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const std::size_t start_offset = data[0] | (data[1] << 8);
  const int mode = kModes[data[2] % 4];
  const std::span<const std::uint8_t> image(data + 3, size - 3);

  auto screen = std::make_unique<tw::Screen>();
  static_assert(sizeof(tw::Page) == tw::kPageBytes);
  if (static_cast<void*>(screen->page().data()) != static_cast<void*>(screen.get())) std::abort();
  screen->page().fill(0);
  screen->set_video_mode(mode);
  screen->SetCursor(7, 9);
  SilentSpeaker speaker;
  tw::DosConsole console(*screen, speaker);
  tw::ShowCrunchedImage(console, image, start_offset);

  if (screen->video_mode() != mode) std::abort();
  if (mode == 1) return 0;  // the message went through the console
  if (screen->cursor_row() != 7 || screen->cursor_column() != 9 || !screen->cursor_visible()) std::abort();
  // Every write moves forward from the start: nothing may land before it.
  const std::size_t before_start = start_offset < tw::kPageBytes ? start_offset : tw::kPageBytes;
  for (std::size_t at = 0; at < before_start; ++at) {
    if (screen->page()[at] != 0) std::abort();
  }
  return 0;
}
