/*
 * The lead byte settles a character's length and the range its second byte may have, then each
 * further byte adds six bits. Encoding splits the value the same way, by its size.
 */
#include "platform/utf8.h"

namespace tw::utf8 {

Decoded DecodeOne(std::string_view bytes) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {Decoded::Status::kCharacter, lead, 1};
  std::size_t length = 0;
  char32_t character = 0;
  // The range of the second byte: narrower after the leads where the
  // shortest form, the surrogates or U+10FFFF set the bound.
  unsigned char low = 0x80, high = 0xBF;
  // C0 and C1 could only begin overlong forms and 80 to BF only continue a character, so as leads
  // they fall through to malformed.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    character = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    character = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    character = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {};
  }
  for (std::size_t i = 1; i < length; ++i) {
    // The end is tested only after the bytes before it passed: E2 82 alone is truncated, since
    // more input could complete it, but E2 28 is malformed.
    if (i == bytes.size()) return {Decoded::Status::kTruncated, 0, 0};
    const unsigned char next = byte(i);
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return {};
    // For E2 82 AC the value grows from 0x2 to 0x82 to 0x20AC.
    character = (character << 6) | (next & 0x3F);
  }
  return {Decoded::Status::kCharacter, character, length};
}

std::string Encode(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  return out;
}

}  // namespace tw::utf8
