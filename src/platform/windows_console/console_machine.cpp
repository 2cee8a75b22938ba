#include "platform/windows_console/console_machine.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <vector>

#include "platform/monochrome.h"
#include "platform/program_path.h"
#include "platform/size_notice.h"
#include "platform/write_all.h"

namespace tw::windows {

namespace {

HANDLE AsHandle(void* handle) { return static_cast<HANDLE>(handle); }

std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(std::max(length, 0)), L'\0');
  if (length > 0)
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

// Text for the SysOp on a console handle: UTF-16 to a console, UTF-8 bytes
// when redirected to a file or a pipe.
void WriteText(HANDLE handle, std::string_view utf8) {
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) {
    const std::wstring wide = Wide(utf8);
    DWORD written = 0;
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  // A write that fails or takes nothing ends the text: nobody is left to read it.
  WriteAll(utf8, [handle](const char* data, std::size_t size) -> ssize_t {
    DWORD written = 0;
    if (!WriteFile(handle, data, static_cast<DWORD>(size), &written, nullptr)) {
      errno = EIO;
      return -1;
    }
    return static_cast<ssize_t>(written);
  });
}

ProgramEnd EndedBy(const ControlEnding& ending) {
  return ProgramEnd{ending.status, ProgramEnd::Kind::kReport,
                    "twconfig: ended as " + ending.cause + "; changes not yet saved were not written."};
}

// The SysOp left at the size notice, which says it does not save.
ProgramEnd LeftAtNotice() {
  return ProgramEnd{0, ProgramEnd::Kind::kReport,
                    "twconfig: left while the window was too small; changes not yet saved were not written."};
}

bool MouseWanted() {
  const char* setting = std::getenv("TWCONFIG_MOUSE");
  return setting == nullptr || std::strcmp(setting, "0") != 0;
}

SMALL_RECT SpanRect(const RowSpan& span) {
  const auto row = static_cast<SHORT>(span.row - 1);
  return SMALL_RECT{static_cast<SHORT>(span.first_column - 1), row, static_cast<SHORT>(span.last_column - 1),
                    row};
}

}  // namespace

struct ConsoleMachine::SysOpConsole {
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE output = INVALID_HANDLE_VALUE;
  DWORD input_mode = 0;
  DWORD output_mode = 0;
  CONSOLE_SCREEN_BUFFER_INFOEX info{};
  CONSOLE_CURSOR_INFO cursor{};
  std::wstring title;
  ColourTable colours{};
};

std::optional<std::string> ConsoleMachine::CheckConsole() {
  DWORD mode = 0;
  const bool input = GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
  const bool output = GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
  if (input && output) return std::nullopt;
  const char* which = !input && !output ? "standard input and output are"
                      : !input          ? "standard input is"
                                        : "standard output is";
  return std::string("twconfig: ") + which +
         " not a console; run twconfig in a console window, it is a full-screen program";
}

ConsoleMachine::ConsoleMachine()
    : sysop_(std::make_unique<SysOpConsole>()),
      mouse_(MouseWanted()),
      colours_(MonochromeAsked(SystemEnvironment) ? ConsoleColours::kMonochrome : ConsoleColours::kColour),
      shadow_(colours_),
      machine_(SystemMachine(screen_, palette_, *this, *this, *this)) {
  SysOpConsole& sysop = *sysop_;
  sysop.input = GetStdHandle(STD_INPUT_HANDLE);
  sysop.output = GetStdHandle(STD_OUTPUT_HANDLE);
  sysop.info.cbSize = sizeof sysop.info;
  if (!GetConsoleMode(sysop.input, &sysop.input_mode) || !GetConsoleMode(sysop.output, &sysop.output_mode) ||
      !GetConsoleScreenBufferInfoEx(sysop.output, &sysop.info)) {
    throw ConsoleError("twconfig: the console cannot be used (" + std::to_string(GetLastError()) + ")");
  }
  GetConsoleCursorInfo(sysop.output, &sysop.cursor);
  std::vector<wchar_t> title(1024, L'\0');
  title.resize(GetConsoleTitleW(title.data(), static_cast<DWORD>(title.size())));
  sysop.title.assign(title.begin(), title.end());
  for (int i = 0; i < 16; ++i) sysop.colours[i] = sysop.info.ColorTable[i];
  shown_colours_ = sysop.colours;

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
  if (mouse_) {
    input_mode |= ENABLE_MOUSE_INPUT;
  } else {
    input_mode |= sysop.input_mode & ENABLE_QUICK_EDIT_MODE;
  }
  SetConsoleMode(sysop.input, input_mode);
  SetConsoleTitleW(L"twconfig");
  Resized();
}

ConsoleMachine::~ConsoleMachine() { Restore(); }

void ConsoleMachine::Restore() {
  if (restored_) return;
  restored_ = true;
  SysOpConsole& sysop = *sysop_;
  SetConsoleActiveScreenBuffer(sysop.output);
  if (colours_changed_) {
    // Setting the info back as read would shrink the window by a row and a
    // column: the call takes the window's corner as lying outside it.
    CONSOLE_SCREEN_BUFFER_INFOEX info = sysop.info;
    ++info.srWindow.Right;
    ++info.srWindow.Bottom;
    SetConsoleScreenBufferInfoEx(sysop.output, &info);
  }
  SetConsoleTextAttribute(sysop.output, sysop.info.wAttributes);
  SetConsoleCursorInfo(sysop.output, &sysop.cursor);
  SetConsoleMode(sysop.input, sysop.input_mode);
  SetConsoleMode(sysop.output, sysop.output_mode);
  SetConsoleTitleW(sysop.title.c_str());
  if (buffer_ != nullptr) CloseHandle(AsHandle(buffer_));
  buffer_ = nullptr;
  FlushConsoleInputBuffer(sysop.input);  // keys typed for the menus are no commands for the shell
  control_.Finished();
}

void ConsoleMachine::Finish(const ProgramEnd& end) {
  if (finished_) return;
  finished_ = true;
  // As curses leaves a terminal: the caret on the bottom row, not on what had
  // focus, so that a console showing both buffers in one window (wine's in a
  // terminal) writes the report below the page instead of over it.
  if (buffer_ != nullptr && end.kind == ProgramEnd::Kind::kReport) {
    SetConsoleCursorPosition(AsHandle(buffer_), COORD{0, kRows - 1});
  }
  Restore();
  if (end.kind == ProgramEnd::Kind::kKeepScreen) {
    WriteFinalScreen();
  } else if (!end.report.empty()) {
    WriteText(GetStdHandle(STD_ERROR_HANDLE), end.report + "\n");
  }
}

void ConsoleMachine::WriteFinalScreen() {
  const HANDLE output = sysop_->output;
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
    FillConsoleOutputAttribute(output, sysop_->info.wAttributes, width, COORD{window.Left, row}, &written);
  }
  SetConsoleCursorPosition(output, COORD{window.Left, window.Top});
  for (const std::vector<ConsoleCell>& row : FinalRows(screen_, colours_)) {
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
    SetConsoleTextAttribute(output, sysop_->info.wAttributes);
    // A row as wide as the window has already wrapped to the next line.
    GetConsoleScreenBufferInfo(output, &info);
    if (row.empty() || info.dwCursorPosition.X != 0) WriteConsoleW(output, L"\r\n", 2, &written, nullptr);
  }
}

double ConsoleMachine::Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::tm ConsoleMachine::LocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_s(&local, &now);
  return local;
}

void ConsoleMachine::Tone(int hertz, double ticks) {
  const double seconds = std::max(0.0, ticks * kTimerTick);
  const double until = Now() + seconds;
  Present();
  // Beep plays through the sound card and returns when the tone is over;
  // where it cannot (no sound device, a remote session) the time passes in
  // silence.
  const auto milliseconds = static_cast<DWORD>(std::lround(seconds * 1000.0));
  if (hertz >= 37 && hertz <= 32767 && milliseconds > 0) Beep(static_cast<DWORD>(hertz), milliseconds);
  Wait(std::max(0.0, until - Now()));
}

void ConsoleMachine::Bell() {
  // The console's bell: its own sound, or the terminal's bell under a
  // pseudo-console.
  DWORD written = 0;
  if (buffer_ != nullptr) WriteConsoleW(AsHandle(buffer_), L"\a", 1, &written, nullptr);
}

void ConsoleMachine::Sleep(std::optional<double> until) {
  TakeControlEvents();
  if (left_at_notice_) throw LeftAtNotice();
  Present();
  DWORD timeout = INFINITE;
  if (until) {
    // Rounded up: waking a little early would only spin through another wait.
    timeout = static_cast<DWORD>(std::clamp(std::ceil((*until - Now()) * 1000.0), 0.0, 3.6e6));
  }
  const HANDLE handles[2] = {sysop_->input, AsHandle(control_.wake())};
  WaitForMultipleObjects(2, handles, FALSE, timeout);
  ReadWaitingInput();
  TakeControlEvents();
  if (left_at_notice_) throw LeftAtNotice();
}

void ConsoleMachine::TakeControlEvents() {
  // Ctrl-Break is Esc, as Ctrl-C is.
  for (int breaks = control_.TakeBreaks(); breaks > 0; --breaks) {
    input_.Feed(KeyRecord{true, 1, vk::kEscape, 0, 0x1B, 0});
  }
  TakeNoticeKeys();
  if (const std::optional<ControlEnding> ending = control_.Ending()) throw EndedBy(*ending);
}

void ConsoleMachine::ReadWaitingInput() {
  bool resized = false, arrived = false;
  INPUT_RECORD records[64];
  // A bounded number of reads: a paste that keeps coming is taken on the next call.
  for (int reads = 0; reads < 16; ++reads) {
    DWORD waiting = 0;
    if (!GetNumberOfConsoleInputEvents(sysop_->input, &waiting) || waiting == 0) break;
    DWORD count = 0;
    if (!ReadConsoleInputW(sysop_->input, records, 64, &count) || count == 0) break;
    arrived = true;
    for (DWORD i = 0; i < count; ++i) {
      const INPUT_RECORD& record = records[i];
      if (record.EventType == KEY_EVENT) {
        const KEY_EVENT_RECORD& k = record.Event.KeyEvent;
        input_.Feed(KeyRecord{k.bKeyDown != 0, k.wRepeatCount, k.wVirtualKeyCode, k.wVirtualScanCode,
                              static_cast<char16_t>(k.uChar.UnicodeChar), k.dwControlKeyState});
      } else if (record.EventType == MOUSE_EVENT && mouse_) {
        const MOUSE_EVENT_RECORD& m = record.Event.MouseEvent;
        input_.Feed(MouseRecord{m.dwMousePosition.X, m.dwMousePosition.Y, m.dwButtonState,
                                m.dwControlKeyState, m.dwEventFlags});
      } else if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
        resized = true;
      }
    }
  }
  // The classic console says nothing when only its window shrinks below the
  // buffer, so the window's size is looked at whenever input arrives.
  if (resized || (arrived && WindowSizeChanged())) Resized();
  TakeNoticeKeys();
}

bool ConsoleMachine::WindowSizeChanged() const {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(AsHandle(buffer_), &info)) return false;
  return info.srWindow.Right - info.srWindow.Left + 1 != window_columns_ ||
         info.srWindow.Bottom - info.srWindow.Top + 1 != window_rows_;
}

void ConsoleMachine::TakeNoticeKeys() {
  while (too_small_ && input_.HasEvent() && !left_at_notice_) {
    const NoticeAnswer answer = TakeNoticeEvent(input_.PopEvent(), asking_, held_);
    if (answer.asking != asking_) notice_shown_ = false;
    asking_ = answer.asking;
    left_at_notice_ = answer.leave;
  }
}

void ConsoleMachine::Resized() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(AsHandle(buffer_), &info)) return;
  window_columns_ = info.srWindow.Right - info.srWindow.Left + 1;
  window_rows_ = info.srWindow.Bottom - info.srWindow.Top + 1;
  too_small_ = window_columns_ < kColumns || window_rows_ < kRows;
  if (!too_small_) asking_ = false;
  notice_shown_ = false;
  // Whatever stood outside the page or in the notice goes; the page comes back whole.
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  DWORD written = 0;
  FillConsoleOutputCharacterW(AsHandle(buffer_), L' ', cells, COORD{0, 0}, &written);
  FillConsoleOutputAttribute(AsHandle(buffer_), sysop_->info.wAttributes, cells, COORD{0, 0}, &written);
  shadow_.Invalidate();
  Present();
}

void ConsoleMachine::ShowNotice() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  GetConsoleScreenBufferInfo(AsHandle(buffer_), &info);
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  DWORD written = 0;
  FillConsoleOutputCharacterW(AsHandle(buffer_), L' ', cells, COORD{0, 0}, &written);
  FillConsoleOutputAttribute(AsHandle(buffer_), sysop_->info.wAttributes, cells, COORD{0, 0}, &written);
  const PlacedSizeNotice notice = PlaceSizeNotice(window_rows_, window_columns_, asking_);
  const auto in_window = [&info](int row, int column) {
    return COORD{static_cast<SHORT>(info.srWindow.Left + column),
                 static_cast<SHORT>(info.srWindow.Top + row)};
  };
  for (const PlacedNoticeLine& line : notice.lines) {
    const std::wstring text = Wide(line.text);
    WriteConsoleOutputCharacterW(AsHandle(buffer_), text.data(), static_cast<DWORD>(text.size()),
                                 in_window(line.row, line.column), &written);
  }
  CONSOLE_CURSOR_INFO cursor = sysop_->cursor;
  cursor.bVisible = FALSE;
  SetConsoleCursorInfo(AsHandle(buffer_), &cursor);
  SetConsoleCursorPosition(AsHandle(buffer_), in_window(notice.cursor_row, notice.cursor_column));
  notice_shown_ = true;
  shadow_.Invalidate();
}

void ConsoleMachine::Present() {
  if (buffer_ == nullptr) return;
  if (too_small_) {
    if (!notice_shown_) ShowNotice();
    return;
  }
  if (palette_.generation() != palette_generation_) {
    palette_generation_ = palette_.generation();
    const ColourTable colours = ColourTableOf(palette_, sysop_->colours);
    if (colours != shown_colours_) WriteColourTable(colours);
  }
  const ConsoleFrame frame = shadow_.Take(screen_);
  std::vector<CHAR_INFO> cells;
  for (const RowSpan& span : frame.spans) {
    cells.resize(span.cells.size());
    for (std::size_t i = 0; i < span.cells.size(); ++i) {
      cells[i].Char.UnicodeChar = static_cast<WCHAR>(span.cells[i].character);
      cells[i].Attributes = span.cells[i].attribute;
    }
    SMALL_RECT rect = SpanRect(span);
    WriteConsoleOutputW(AsHandle(buffer_), cells.data(), COORD{static_cast<SHORT>(cells.size()), 1},
                        COORD{0, 0}, &rect);
  }
  if (frame.cursor_moved) {
    SetConsoleCursorPosition(AsHandle(buffer_), COORD{static_cast<SHORT>(frame.cursor.column - 1),
                                                      static_cast<SHORT>(frame.cursor.row - 1)});
  }
  if (frame.visibility_changed) {
    CONSOLE_CURSOR_INFO cursor = sysop_->cursor;
    cursor.bVisible = frame.cursor.visible ? TRUE : FALSE;
    SetConsoleCursorInfo(AsHandle(buffer_), &cursor);
  }
}

void ConsoleMachine::WriteColourTable(const ColourTable& table) {
  CONSOLE_SCREEN_BUFFER_INFOEX info{};
  info.cbSize = sizeof info;
  if (!GetConsoleScreenBufferInfoEx(AsHandle(buffer_), &info)) return;
  for (int i = 0; i < 16; ++i) info.ColorTable[i] = table[i];
  ++info.srWindow.Right;  // see Restore
  ++info.srWindow.Bottom;
  if (SetConsoleScreenBufferInfoEx(AsHandle(buffer_), &info)) {
    shown_colours_ = table;
    colours_changed_ = true;
  }
}

}  // namespace tw::windows
