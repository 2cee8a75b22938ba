// Writing every byte of a text, through the short writes and interruptions a
// write may come back with: the one loop the saves and the terminal share.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string_view>

namespace tw {

// A write as write(2) makes it: how many of the bytes given it were written,
// or -1 with errno set.
using WriteCall = std::function<ssize_t(const char* data, std::size_t size)>;

// Hands `bytes` to `write` until every one is written. False with errno set
// when a write fails, EIO when one writes nothing; a write interrupted over
// and over is given up in the end, so a system that always says EINTR cannot
// hang the program.
bool WriteAll(std::string_view bytes, const WriteCall& write);

}  // namespace tw
