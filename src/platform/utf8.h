// UTF-8, strictly: the one decoder of the program (typed keys, values given on
// the command line, text from outside made printable) and its encoder. Only
// the shortest form of a character is one: overlong forms (C1 81 for "A"),
// surrogates (ED A0 80) and values above U+10FFFF are not UTF-8, as the
// standard has it, so no byte sequence can pass for a character it is not.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tw::utf8 {

struct Decoded {
  enum class Status {
    kCharacter,  // `character`, taking `length` bytes
    kTruncated,  // the bytes begin a character but end before it does
    kMalformed,  // the first byte begins no character here
  };
  Status status = Status::kMalformed;
  char32_t character = 0;
  std::size_t length = 0;
  bool ok() const { return status == Status::kCharacter; }
};

// The character at the start of `bytes` (which must not be empty).
Decoded DecodeOne(std::string_view bytes);

// A character (up to U+10FFFF, no surrogate) in UTF-8.
std::string Encode(char32_t character);

}  // namespace tw::utf8
