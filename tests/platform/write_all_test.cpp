// Every byte written, in order, through short writes and interruptions; a
// write that cannot go on fails with its reason instead of looping.
#include "platform/write_all.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace tw::test {
namespace {

TEST(WriteAllTest, WritesEveryByteOrSaysWhyNot) {
  struct Case {
    const char* name;
    // What the nth write (from 0) does with `size` bytes offered: how many it
    // writes, or -1 with the errno it sets.
    ssize_t (*behave)(int nth, std::size_t size, int& error);
    bool written;
    int error;  // when not written
  };
  const Case cases[] = {
      {"whole", [](int, std::size_t size, int&) { return static_cast<ssize_t>(size); }, true, 0},
      {"three bytes at a time",
       [](int, std::size_t size, int&) { return static_cast<ssize_t>(size < 3 ? size : 3); }, true, 0},
      {"every other write interrupted",
       [](int nth, std::size_t size, int& error) {
         if (nth % 2 == 0) return error = EINTR, ssize_t{-1};
         return static_cast<ssize_t>(size < 5 ? size : 5);
       },
       true, 0},
      {"a full disk after some bytes",
       [](int nth, std::size_t, int& error) { return nth == 0 ? ssize_t{4} : (error = ENOSPC, ssize_t{-1}); },
       false, ENOSPC},
      {"nothing taken", [](int, std::size_t, int&) { return ssize_t{0}; }, false, EIO},
      {"interrupted for ever", [](int, std::size_t, int& error) { return error = EINTR, ssize_t{-1}; }, false,
       EINTR},
  };
  const std::string text = "twelve bytes, then some more";
  for (const Case& c : cases) {
    std::string out;
    int calls = 0;
    errno = 0;
    const bool written = WriteAll(text, [&](const char* data, std::size_t size) {
      int error = 0;
      const ssize_t n = c.behave(calls++, size, error);
      if (n < 0) {
        errno = error;
      } else {
        out.append(data, static_cast<std::size_t>(n));
      }
      return n;
    });
    EXPECT_EQ(written, c.written) << c.name;
    if (c.written) {
      EXPECT_EQ(out, text) << c.name;
    } else {
      EXPECT_EQ(errno, c.error) << c.name;
      EXPECT_EQ(out, text.substr(0, out.size())) << c.name;
      EXPECT_LE(calls, 1000) << c.name;
    }
  }
}

}  // namespace
}  // namespace tw::test
