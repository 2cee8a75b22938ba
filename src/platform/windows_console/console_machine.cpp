#include "platform/windows_console/console_machine.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <string_view>

#include "platform/monochrome.h"
#include "platform/mouse_setting.h"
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

}  // namespace

std::optional<std::string> ConsoleMachine::CheckConsole() {
  DWORD mode = 0;
  const bool input = GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
  const bool output = GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
  return WhyNotFullScreen(input, output, "console", "in a console window");
}

ConsoleMachine::ConsoleMachine(const EnvironmentLookup& environment)
    : BackEndMachine("window", environment),
      mouse_(MouseWanted(environment)),
      colours_(MonochromeAsked(environment) ? ConsoleColours::kMonochrome : ConsoleColours::kColour),
      console_(mouse_),
      presenter_(screen_, palette_, console_, colours_) {
  presenter_.Resized();
}

ConsoleMachine::~ConsoleMachine() { Restore(); }

void ConsoleMachine::Restore() {
  console_.Restore();
  control_.Finished();
}

void ConsoleMachine::PutScreenBack(const ProgramEnd& end) {
  // As curses leaves a terminal: the caret on the bottom row, not on what had
  // focus, so that a console showing both buffers in one window (wine's in a
  // terminal) writes the report below the page instead of over it.
  if (console_.buffer() != nullptr && end.kind == ProgramEnd::Kind::kReport) {
    SetConsoleCursorPosition(AsHandle(console_.buffer()), COORD{0, kRows - 1});
  }
  Restore();
}

void ConsoleMachine::WriteFinalScreen() { console_.WriteFinalRows(FinalRows(screen_, colours_)); }

void ConsoleMachine::WriteError(const std::string& text) { WriteText(GetStdHandle(STD_ERROR_HANDLE), text); }

void ConsoleMachine::StartTone(int hertz, double seconds) {
  // Beep plays through the sound card and returns when the tone is over;
  // where it cannot (no sound device, a remote session) the time passes in
  // silence.
  const auto milliseconds = static_cast<DWORD>(std::lround(seconds * 1000.0));
  if (hertz >= 37 && hertz <= 32767 && milliseconds > 0) Beep(static_cast<DWORD>(hertz), milliseconds);
}

void ConsoleMachine::Bell() {
  // The console's bell: its own sound, or the terminal's bell under a
  // pseudo-console.
  DWORD written = 0;
  if (console_.buffer() != nullptr) WriteConsoleW(AsHandle(console_.buffer()), L"\a", 1, &written, nullptr);
}

void ConsoleMachine::Sleep(std::optional<double> until) {
  TakeControlEvents();
  EndIfLeftAtNotice();
  presenter_.Present();
  DWORD timeout = INFINITE;
  if (until) timeout = static_cast<DWORD>(MillisecondsUntil(*until));
  const HANDLE handles[2] = {AsHandle(console_.input()), AsHandle(control_.wake())};
  WaitForMultipleObjects(2, handles, FALSE, timeout);
  ReadWaitingInput();
  TakeControlEvents();
  EndIfLeftAtNotice();
}

void ConsoleMachine::TakeControlEvents() {
  // Ctrl-Break is Esc, as Ctrl-C is.
  for (int breaks = control_.TakeBreaks(); breaks > 0; --breaks) {
    input_.Feed(KeyRecord{true, 1, vk::kEscape, 0, 0x1B, 0});
  }
  TakeNoticeKeys();
  if (const std::optional<Interruption> ending = control_.Ending()) throw *ending;
}

void ConsoleMachine::ReadWaitingInput() {
  bool resized = false, arrived = false;
  INPUT_RECORD records[64];
  // A bounded number of reads: a paste that keeps coming is taken on the next call.
  for (int reads = 0; reads < 16; ++reads) {
    DWORD waiting = 0;
    if (!GetNumberOfConsoleInputEvents(AsHandle(console_.input()), &waiting) || waiting == 0) break;
    DWORD count = 0;
    if (!ReadConsoleInputW(AsHandle(console_.input()), records, 64, &count) || count == 0) break;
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
  if (resized || (arrived && presenter_.WindowSizeChanged())) presenter_.Resized();
  TakeNoticeKeys();
}

}  // namespace tw::windows
