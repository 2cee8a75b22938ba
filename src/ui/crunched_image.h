// Crunched text images, the compact form in which the screen designer saves a
// drawing: a 6-byte header, then a stream of colour changes, runs and
// characters that is decoded straight into the text page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/dos_console.h"
#include "platform/screen.h"

namespace tw {

constexpr std::size_t kCrunchedHeaderBytes = 6;

// The header, three 16-bit little-endian words.
struct CrunchedHeader {
  int width = 0;   // columns of the drawing
  int depth = 0;   // rows of the drawing it was saved from; decoding ignores it
  int length = 0;  // bytes of code stream after the header
};

// The header of an image, or nothing when the image is shorter than one.
std::optional<CrunchedHeader> ReadCrunchedHeader(std::span<const std::uint8_t> image);

// Decodes the image into the page, starting at a byte offset into it (0 for
// row 1, column 1) with the attribute black on black. Decoding uses the
// header's length of stream, or what the image holds if that is less. Cells
// that would fall outside the page are dropped, whatever the stream says.
void DecodeCrunchedImage(std::span<std::uint8_t, kPageBytes> page, std::span<const std::uint8_t> image,
                         std::size_t start_offset);

// Decodes the image into the console's page in the text modes 2, 3 and 7; in
// any other mode writes "Unsupported Video Mode" at the cursor instead.
void ShowCrunchedImage(DosConsole& console, std::span<const std::uint8_t> image, std::size_t start_offset);

}  // namespace tw
