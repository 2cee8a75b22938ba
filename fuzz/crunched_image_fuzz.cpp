// Feeds arbitrary bytes to the crunched-image decoder. The first two bytes
// choose the start offset (little-endian, so starts past the page are tried
// too); the rest is the image, header included.
//
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I src \
//     fuzz/crunched_image_fuzz.cpp src/frame/crunched_image.cpp \
//     src/platform/console.cpp src/platform/screen.cpp -o crunched_image_fuzz
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "frame/crunched_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::size_t start_offset = 0;
  if (size >= 2) {
    start_offset = data[0] | (data[1] << 8);
    data += 2;
    size -= 2;
  }
  // A heap block of exactly one page, so the sanitizer sees any write past it.
  auto page = std::make_unique<tw::Page>();
  tw::DecodeCrunchedImage(*page, std::span<const std::uint8_t>(data, size), start_offset);

  // Every write moves forward from the start: nothing may land before it.
  const std::size_t before_start = start_offset < tw::kPageBytes ? start_offset : tw::kPageBytes;
  for (std::size_t at = 0; at < before_start; ++at) {
    if ((*page)[at] != 0) std::abort();
  }
  return 0;
}
