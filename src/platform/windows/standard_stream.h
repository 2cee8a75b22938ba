// Standard output and standard error on Windows: UTF-8 text shown as its
// characters on a console (WriteConsoleW, whatever the console's code page),
// and written as the very bytes when redirected to a file or a pipe.
#pragma once

#include <windows.h>

#include <streambuf>
#include <string>

namespace tw::windows {

class StandardStream : public std::streambuf {
 public:
  // STD_OUTPUT_HANDLE or STD_ERROR_HANDLE.
  explicit StandardStream(DWORD which);
  ~StandardStream() override;

  bool on_console() const { return console_; }

  // The UTF-16 a console is given for bytes: whole characters only, the
  // bytes of one cut off at the end left in pending for the next write;
  // bytes that are no UTF-8 shown as U+FFFD.
  static std::wstring ConsoleText(std::string& pending);

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* data, std::streamsize size) override;
  int sync() override;

 private:
  bool Flush(bool everything);

  HANDLE handle_;
  bool console_ = false;
  std::string buffer_;
};

}  // namespace tw::windows
