// The code page against the C library's own converter, which Windows lacks.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstddef>
#include <cstdint>

#include "platform/cp437.h"

namespace tw {
namespace {

TEST(Cp437, UpperHalfAgreesWithTheSystemConverter) {
  iconv_t converter = iconv_open("UTF-32LE", "CP437");
  if (converter == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "no CP437 converter here";
  // Codes below 0x80 are left out: ToUnicode gives control codes their PC glyphs, 0x01 as U+263A,
  // where the converter keeps control characters.
  for (int code = 0x80; code < 0x100; ++code) {
    char in = static_cast<char>(code);
    unsigned char out[4] = {};
    // iconv moves both pointers and lowers both counts, so they are set afresh for each code.
    char* in_at = &in;
    char* out_at = reinterpret_cast<char*>(out);
    std::size_t in_left = 1;
    std::size_t out_left = sizeof out;
    ASSERT_NE(iconv(converter, &in_at, &in_left, &out_at, &out_left), static_cast<std::size_t>(-1))
        << "code " << code;
    // Put together low byte first, as UTF-32LE orders it: 0x82 comes out as E9 00 00 00, giving
    // 0xE9.
    const std::uint32_t expected = out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24;
    EXPECT_EQ(static_cast<std::uint32_t>(cp437::ToUnicode(static_cast<std::uint8_t>(code))), expected)
        << "code " << code;
  }
  iconv_close(converter);
}

}  // namespace
}  // namespace tw
