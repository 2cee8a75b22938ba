#include "ui/crunched_image.h"

#include <algorithm>

namespace tw {

namespace {

// Codes of the stream below 0x20; every code from 0x20 up is a character.
constexpr std::uint8_t kLastForeground = 0x0F;  // 0x00-0x0F: foreground colour
constexpr std::uint8_t kLastBackground = 0x17;  // 0x10-0x17: background colour
constexpr std::uint8_t kNewLine = 0x18;         // back to the line start, one row down
constexpr std::uint8_t kBlankRun = 0x19;        // n: n + 1 blanks
constexpr std::uint8_t kCharacterRun = 0x1A;    // n, c: n + 1 copies of c
constexpr std::uint8_t kBlinkToggle = 0x1B;
constexpr std::uint8_t kFirstCharacter = 0x20;  // 0x1C-0x1F mean nothing

constexpr std::size_t kRowBytes = kColumns * 2;

// The write position of the decoder. Positions never go past the end of the
// page, so a long stream cannot wrap around to the top and every cell that
// would lie beyond the page is dropped.
class PageWriter {
 public:
  PageWriter(std::span<std::uint8_t, kPageBytes> page, std::size_t start)
      : page_(page), line_start_(std::min(start, kPageBytes)), position_(line_start_) {}

  void Put(std::uint8_t character, std::uint8_t attribute) {
    if (kPageBytes - position_ < 2) {
      position_ = kPageBytes;
      return;
    }
    page_[position_] = character;
    page_[position_ + 1] = attribute;
    position_ += 2;
  }

  void PutRun(int count, std::uint8_t character, std::uint8_t attribute) {
    for (int i = 0; i < count && position_ < kPageBytes; ++i) Put(character, attribute);
  }

  // Lines that wrapped past column 80 still step down from where they started.
  void NewLine() {
    line_start_ = std::min(line_start_ + kRowBytes, kPageBytes);
    position_ = line_start_;
  }

 private:
  std::span<std::uint8_t, kPageBytes> page_;
  std::size_t line_start_;
  std::size_t position_;
};

int Word(std::span<const std::uint8_t> bytes, std::size_t at) { return bytes[at] | (bytes[at + 1] << 8); }

}  // namespace

std::optional<CrunchedHeader> ReadCrunchedHeader(std::span<const std::uint8_t> image) {
  if (image.size() < kCrunchedHeaderBytes) return std::nullopt;
  return CrunchedHeader{Word(image, 0), Word(image, 2), Word(image, 4)};
}

void DecodeCrunchedImage(std::span<std::uint8_t, kPageBytes> page, std::span<const std::uint8_t> image,
                         std::size_t start_offset) {
  const std::optional<CrunchedHeader> header = ReadCrunchedHeader(image);
  if (!header) return;
  // A header may promise more stream than the image holds; never read past it.
  const std::span<const std::uint8_t> stream = image.subspan(
      kCrunchedHeaderBytes,
      std::min<std::size_t>(static_cast<std::size_t>(header->length), image.size() - kCrunchedHeaderBytes));

  PageWriter out(page, start_offset);
  std::uint8_t attribute = 0;
  std::size_t at = 0;
  while (at < stream.size()) {
    const std::uint8_t code = stream[at++];
    if (code <= kLastForeground) {
      attribute = static_cast<std::uint8_t>((attribute & 0xF0) | code);
    } else if (code <= kLastBackground) {
      attribute = static_cast<std::uint8_t>((attribute & 0x8F) | ((code - 0x10) << 4));
    } else if (code == kNewLine) {
      out.NewLine();
    } else if (code == kBlankRun) {
      if (stream.size() - at < 1) return;  // count cut off: the run is lost
      out.PutRun(stream[at] + 1, ' ', attribute);
      at += 1;
    } else if (code == kCharacterRun) {
      if (stream.size() - at < 2) return;
      out.PutRun(stream[at] + 1, stream[at + 1], attribute);
      at += 2;
    } else if (code == kBlinkToggle) {
      attribute ^= 0x80;
    } else if (code >= kFirstCharacter) {
      out.Put(code, attribute);
    }
  }
}

void ShowCrunchedImage(DosConsole& console, std::span<const std::uint8_t> image, std::size_t start_offset) {
  switch (console.screen().video_mode()) {
    case 2:  // the colour text modes
    case 3:
    case 7:  // monochrome
      DecodeCrunchedImage(console.screen().bytes(), image, start_offset);
      return;
    default:
      // Standard output goes through the console, at the cursor.
      console.Write("Unsupported Video Mode\r\n");
  }
}

}  // namespace tw
