// Part of a test run in a child process: as an unprivileged user (root passes
// every permission check, so a test of permissions must drop its privileges to
// prove anything), or in a mount namespace of its own. The child's EXPECT and
// ASSERT failures are printed by the child and make it end unsuccessfully.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

namespace tw::test {

struct UserIds {
  uid_t uid;
  gid_t gid;
};

// "nobody" with its group, when this process may become it (it runs as root).
std::optional<UserIds> UnprivilegedUser();

struct ChildOutcome {
  bool passed = false;  // the child ended normally with no failure
  std::string output;   // what the body returned
  std::string skipped;  // why the child skipped, when it did
  std::string status;   // how the child ended, for a failure message
};

// Runs `body` in a forked child, first as `user` when one is given (its
// supplementary groups dropped; a child that cannot become it skips). The
// body returns text for the parent, or calls SkipChild.
ChildOutcome RunInChild(const std::function<std::string()>& body, std::optional<UserIds> user = std::nullopt);

// Ends the child, telling the parent to skip the test with this reason.
[[noreturn]] void SkipChild(const std::string& reason);

}  // namespace tw::test
