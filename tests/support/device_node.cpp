#include "support/device_node.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tw::test {

namespace {

// A character device of the null device's numbers that this process can
// open: a mount without devices lets the node be made but never opened.
bool MadeCharacterDevice(const std::string& path) {
  if (::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  ::unlink(path.c_str());
  return false;
}

}  // namespace

DeviceNode MakeDeviceNode(const std::string& path) {
  if (MadeCharacterDevice(path)) return DeviceNode::kCharacterDevice;
  if (::mkfifo(path.c_str(), 0600) != 0) ADD_FAILURE() << "mkfifo " << path << ": " << std::strerror(errno);
  return DeviceNode::kFifo;
}

bool IsDeviceNode(const std::string& path, DeviceNode node) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return false;
  if (node == DeviceNode::kFifo) return S_ISFIFO(status.st_mode);
  return S_ISCHR(status.st_mode) && status.st_rdev == makedev(1, 3);
}

}  // namespace tw::test
