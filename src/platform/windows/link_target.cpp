#include "platform/windows/link_target.h"

#include <winioctl.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/windows/system_errors.h"

namespace tw::windows {

namespace {

// The head of a symbolic link's reparse data (the DDK's REPARSE_DATA_BUFFER,
// which the Windows headers of user programs lack); the names follow it, at
// offsets in bytes from its end.
struct SymbolicLinkReparseHead {
  ULONG tag;
  USHORT data_length;
  USHORT reserved;
  USHORT substitute_offset;
  USHORT substitute_length;
  USHORT print_offset;
  USHORT print_length;
  ULONG flags;
};

// An absolute link's substitute name in the form the kernel reads: \??\C:\BBS
// or \??\UNC\server\share.
std::wstring WithoutKernelPrefix(const std::wstring& name) {
  const std::wstring unc = L"\\??\\UNC\\";
  const std::wstring local = L"\\??\\";
  if (name.compare(0, unc.size(), unc) == 0) return L"\\\\" + name.substr(unc.size());
  if (name.compare(0, local.size(), local) == 0) return name.substr(local.size());
  return name;
}

}  // namespace

std::optional<std::wstring> SymbolicLinkTarget(HANDLE link) {
  std::vector<unsigned char> data(MAXIMUM_REPARSE_DATA_BUFFER_SIZE);
  DWORD got = 0;
  if (!::DeviceIoControl(link, FSCTL_GET_REPARSE_POINT, nullptr, 0, data.data(),
                         static_cast<DWORD>(data.size()), &got, nullptr)) {
    const DWORD error = ::GetLastError();
    errno = error == ERROR_NOT_A_REPARSE_POINT ? EINVAL : ErrorNumberOf(error);
    return std::nullopt;
  }
  SymbolicLinkReparseHead head{};
  if (got < sizeof head) {
    errno = EINVAL;
    return std::nullopt;
  }
  std::memcpy(&head, data.data(), sizeof head);
  if (head.tag != IO_REPARSE_TAG_SYMLINK) {
    errno = EINVAL;
    return std::nullopt;
  }
  const auto name = [&](USHORT offset, USHORT length) -> std::optional<std::wstring> {
    const std::size_t start = sizeof head + offset;
    if (length % sizeof(wchar_t) != 0 || start + length > got) return std::nullopt;
    std::wstring text(length / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), data.data() + start, length);
    return text;
  };
  const std::optional<std::wstring> print = name(head.print_offset, head.print_length);
  if (print && !print->empty()) return *print;
  const std::optional<std::wstring> substitute = name(head.substitute_offset, head.substitute_length);
  if (!substitute || substitute->empty()) {
    errno = EIO;
    return std::nullopt;
  }
  return (head.flags & SYMLINK_FLAG_RELATIVE) ? *substitute : WithoutKernelPrefix(*substitute);
}

}  // namespace tw::windows
