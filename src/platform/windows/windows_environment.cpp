// The environment on Windows, read through the wide API so that a value in
// any script arrives as UTF-8.
#include <windows.h>

#include <map>
#include <mutex>
#include <string>

#include "platform/environment.h"
#include "platform/windows/wide_text.h"

namespace tw {

const char* SystemEnvironment(const char* name) {
  const std::optional<std::wstring> wide_name = windows::Widen(name);
  if (!wide_name || wide_name->empty()) return nullptr;
  std::wstring value(256, L'\0');
  for (;;) {
    ::SetLastError(ERROR_SUCCESS);
    const DWORD length =
        ::GetEnvironmentVariableW(wide_name->c_str(), value.data(), static_cast<DWORD>(value.size()));
    if (length == 0 && ::GetLastError() == ERROR_ENVVAR_NOT_FOUND) return nullptr;
    if (length < value.size()) {
      value.resize(length);
      break;
    }
    value.resize(length);
  }
  // Each name's latest value is kept, so that the pointer handed out stays valid.
  static std::mutex mutex;
  static std::map<std::string, std::string> values;
  std::lock_guard<std::mutex> hold(mutex);
  std::string& kept = values[name];
  kept = windows::Narrow(value);
  return kept.c_str();
}

}  // namespace tw
