#include "platform/windows_console/sysop_console.h"

#include <windows.h>

#include <algorithm>

namespace tw::windows {

namespace {

HANDLE AsHandle(void* handle) { return static_cast<HANDLE>(handle); }

}  // namespace

struct SysOpConsole::Saved {
  HANDLE output = INVALID_HANDLE_VALUE;
  DWORD input_mode = 0;
  DWORD output_mode = 0;
  CONSOLE_SCREEN_BUFFER_INFOEX info{};
  CONSOLE_CURSOR_INFO cursor{};
  std::wstring title;
  ColourTable colours{};
};

SysOpConsole::SysOpConsole(bool mouse) : saved_(std::make_unique<Saved>()) {
  Saved& sysop = *saved_;
  input_ = GetStdHandle(STD_INPUT_HANDLE);
  sysop.output = GetStdHandle(STD_OUTPUT_HANDLE);
  sysop.info.cbSize = sizeof sysop.info;
  if (!GetConsoleMode(AsHandle(input_), &sysop.input_mode) ||
      !GetConsoleMode(sysop.output, &sysop.output_mode) ||
      !GetConsoleScreenBufferInfoEx(sysop.output, &sysop.info)) {
    throw ConsoleError("twconfig: the console cannot be used (" + std::to_string(GetLastError()) + ")");
  }
  GetConsoleCursorInfo(sysop.output, &sysop.cursor);
  std::vector<wchar_t> title(1024, L'\0');
  title.resize(GetConsoleTitleW(title.data(), static_cast<DWORD>(title.size())));
  sysop.title.assign(title.begin(), title.end());
  for (int i = 0; i < 16; ++i) sysop.colours[i] = sysop.info.ColorTable[i];

  buffer_ = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (AsHandle(buffer_) == INVALID_HANDLE_VALUE) {
    buffer_ = nullptr;
    throw ConsoleError("twconfig: no screen buffer for the menus (" + std::to_string(GetLastError()) + ")");
  }
  // The page is 80x25: the window shrinks to it first where it is larger
  // (a buffer can never be smaller than its window), then the buffer is set.
  CONSOLE_SCREEN_BUFFER_INFO info{};
  GetConsoleScreenBufferInfo(AsHandle(buffer_), &info);
  const SHORT width = static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1);
  const SHORT height = static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1);
  const SMALL_RECT page_window{0, 0, static_cast<SHORT>(std::min<SHORT>(width, kColumns) - 1),
                               static_cast<SHORT>(std::min<SHORT>(height, kRows) - 1)};
  SetConsoleWindowInfo(AsHandle(buffer_), TRUE, &page_window);
  SetConsoleScreenBufferSize(AsHandle(buffer_), COORD{kColumns, kRows});
  const SMALL_RECT full_window{0, 0, kColumns - 1, kRows - 1};
  SetConsoleWindowInfo(AsHandle(buffer_), TRUE, &full_window);  // refused on a screen too small for it
  SetConsoleActiveScreenBuffer(AsHandle(buffer_));

  // Ctrl-C is a key (no processed input), the window's size changes are
  // events, and with the mouse on Quick Edit is off so that clicks reach us.
  DWORD input_mode = ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS;
  if (mouse) {
    input_mode |= ENABLE_MOUSE_INPUT;
  } else {
    input_mode |= sysop.input_mode & ENABLE_QUICK_EDIT_MODE;
  }
  SetConsoleMode(AsHandle(input_), input_mode);
  SetConsoleTitleW(L"twconfig");
}

SysOpConsole::~SysOpConsole() { Restore(); }

unsigned short SysOpConsole::attributes() const { return saved_->info.wAttributes; }

unsigned long SysOpConsole::cursor_size() const { return saved_->cursor.dwSize; }

const ColourTable& SysOpConsole::colours() const { return saved_->colours; }

void SysOpConsole::Restore() {
  if (restored_) return;
  restored_ = true;
  const Saved& sysop = *saved_;
  SetConsoleActiveScreenBuffer(sysop.output);
  if (colour_table_changed_) {
    // Setting the info back as read would shrink the window by a row and a
    // column: the call takes the window's corner as lying outside it.
    CONSOLE_SCREEN_BUFFER_INFOEX info = sysop.info;
    ++info.srWindow.Right;
    ++info.srWindow.Bottom;
    SetConsoleScreenBufferInfoEx(sysop.output, &info);
  }
  SetConsoleTextAttribute(sysop.output, sysop.info.wAttributes);
  SetConsoleCursorInfo(sysop.output, &sysop.cursor);
  SetConsoleMode(AsHandle(input_), sysop.input_mode);
  SetConsoleMode(sysop.output, sysop.output_mode);
  SetConsoleTitleW(sysop.title.c_str());
  if (buffer_ != nullptr) CloseHandle(AsHandle(buffer_));
  buffer_ = nullptr;
  FlushConsoleInputBuffer(AsHandle(input_));  // keys typed for the menus are no commands for the shell
}

void SysOpConsole::WriteFinalRows(const std::vector<std::vector<ConsoleCell>>& rows) {
  const HANDLE output = saved_->output;
  const WORD attributes = saved_->info.wAttributes;
  CONSOLE_SCREEN_BUFFER_INFO info{};
  GetConsoleScreenBufferInfo(output, &info);
  // The window is cleared and the rows stand at its top, as the sign-off
  // lines stand on the PC's screen; what scrolled out above the window is
  // the SysOp's and stays.
  const SMALL_RECT window = info.srWindow;
  const auto width = static_cast<DWORD>(window.Right - window.Left + 1);
  DWORD written = 0;
  for (SHORT row = window.Top; row <= window.Bottom; ++row) {
    FillConsoleOutputCharacterW(output, L' ', width, COORD{window.Left, row}, &written);
    FillConsoleOutputAttribute(output, attributes, width, COORD{window.Left, row}, &written);
  }
  SetConsoleCursorPosition(output, COORD{window.Left, window.Top});
  for (const std::vector<ConsoleCell>& row : rows) {
    std::size_t at = 0;
    while (at < row.size()) {
      std::size_t end = at;
      std::wstring text;
      while (end < row.size() && row[end].attribute == row[at].attribute)
        text.push_back(row[end++].character);
      SetConsoleTextAttribute(output, row[at].attribute);
      WriteConsoleW(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
      at = end;
    }
    SetConsoleTextAttribute(output, attributes);
    // A row as wide as the window has already wrapped to the next line.
    GetConsoleScreenBufferInfo(output, &info);
    if (row.empty() || info.dwCursorPosition.X != 0) WriteConsoleW(output, L"\r\n", 2, &written, nullptr);
  }
}

}  // namespace tw::windows
