// A device for the program to meet where it expects TWINTALK.CFG, made in
// the test's own directory: never one of the machine's own, so that a fault
// that replaces the node or writes into it fails the test and harms nothing.
#pragma once

#include <string>

namespace tw::test {

enum class DeviceNode {
  kCharacterDevice,  // a private node of the null device's numbers (root only)
  kFifo,             // where no device node can be made (not root) or opened there
};

// Makes the node at `path` and says which it is; fails the test when neither can be made.
DeviceNode MakeDeviceNode(const std::string& path);
// The node is still there as it was made.
bool IsDeviceNode(const std::string& path, DeviceNode node);

}  // namespace tw::test
