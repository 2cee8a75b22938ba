/*
 * Gathers output bytes in buffer_ and hands them on when 4096 have come together, at a sync, or at
 * destruction. No put area is set up, so single characters arrive through overflow and blocks
 * through xsputn, and both end in Flush. There a console gets UTF-16 made from the whole
 * characters, with a cut-off one waiting in buffer_, while a file or pipe gets the bytes
 * unchanged.
 */
#include "platform/windows/standard_stream.h"

#include <limits>

namespace tw::windows {

namespace {

constexpr std::size_t kBufferSize = 4096;

// How many bytes at the end of text begin a UTF-8 character they do not finish.
std::size_t UnfinishedTail(const std::string& text) {
  const std::size_t size = text.size();
  // A UTF-8 character has at most four bytes, so an unfinished one has at most three. With E2 82
  // at the end, 82 is passed over, E2 announces 3 bytes while back is 2, and 2 is returned.
  for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
    const auto byte = static_cast<unsigned char>(text[size - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? back : 0;
  }
  return 0;
}

}  // namespace

StandardStream::StandardStream(DWORD which) : handle_(::GetStdHandle(which)) {
  DWORD mode = 0;
  // GetConsoleMode succeeds for console handles and fails for files and pipes, which tells them
  // apart.
  console_ = handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle_, &mode);
}

StandardStream::~StandardStream() { Flush(true); }

std::wstring StandardStream::ConsoleText(std::string& pending) {
  const std::size_t whole = pending.size() - UnfinishedTail(pending);
  std::wstring text;
  if (whole > 0 && whole <= static_cast<std::size_t>(std::numeric_limits<int>::max() / 2)) {
    const int size = static_cast<int>(whole);
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, pending.data(), size, nullptr, 0);
    text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    if (length > 0) ::MultiByteToWideChar(CP_UTF8, 0, pending.data(), size, text.data(), length);
  }
  pending.erase(0, whole);
  return text;
}

bool StandardStream::Flush(bool everything) {
  // Without a usable handle the text is dropped and counted as written, so the stream does not go
  // bad.
  if (handle_ == nullptr || handle_ == INVALID_HANDLE_VALUE) {
    buffer_.clear();
    return true;
  }
  if (console_) {
    std::wstring text = ConsoleText(buffer_);
    if (everything && !buffer_.empty()) {
      text += L'\xFFFD';  // a character cut off for good
      buffer_.clear();
    }
    std::size_t done = 0;
    while (done < text.size()) {
      DWORD written = 0;
      const DWORD chunk = static_cast<DWORD>(text.size() - done > 16384 ? 16384 : text.size() - done);
      if (!::WriteConsoleW(handle_, text.data() + done, chunk, &written, nullptr) || written == 0)
        return false;
      done += written;
    }
    return true;
  }
  std::size_t done = 0;
  while (done < buffer_.size()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(buffer_.size() - done > 65536 ? 65536 : buffer_.size() - done);
    if (!::WriteFile(handle_, buffer_.data() + done, chunk, &written, nullptr) || written == 0) {
      buffer_.clear();
      return false;
    }
    done += written;
  }
  buffer_.clear();
  return true;
}

StandardStream::int_type StandardStream::overflow(int_type c) {
  // An eof argument brings no character and only asks for a flush; success must be reported as
  // something other than eof.
  if (traits_type::eq_int_type(c, traits_type::eof())) return sync() == 0 ? traits_type::not_eof(c) : c;
  buffer_ += traits_type::to_char_type(c);
  if (buffer_.size() >= kBufferSize && !Flush(false)) return traits_type::eof();
  return c;
}

std::streamsize StandardStream::xsputn(const char* data, std::streamsize size) {
  buffer_.append(data, static_cast<std::size_t>(size));
  if (buffer_.size() >= kBufferSize && !Flush(false)) return 0;
  return size;
}

int StandardStream::sync() { return Flush(false) ? 0 : -1; }

}  // namespace tw::windows
