/*
 * Runs a function in a forked child and brings its text and verdict back to the parent. The text
 * travels through a pipe and the verdict in the exit status: 0 for a pass, 1 for a failed
 * expectation, kSkipped for a skip. The parent reads the pipe to its end before it waits for the
 * child, then turns the status into a ChildOutcome.
 */
#include "support/child_process.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tw::test {

namespace {

constexpr int kSkipped = 77;
int g_report_fd = -1;  // the child's end of the pipe

// A write may take only part of the text or be interrupted, so it goes on from where it stopped.
// Any other error ends it silently.
void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

[[noreturn]] void EndChild(int code, const std::string& text) {
  WriteAll(g_report_fd, text);
  // _exit does not flush stdio, so failure messages would be lost without this. It also skips the
  // exit handlers inherited from the parent.
  std::fflush(stdout);
  std::fflush(stderr);
  ::_exit(code);
}

}  // namespace

std::optional<UserIds> UnprivilegedUser() {
  if (::geteuid() != 0) return std::nullopt;
  const passwd* nobody = ::getpwnam("nobody");
  if (!nobody || nobody->pw_uid == 0) return UserIds{65534, 65534};
  return UserIds{nobody->pw_uid, nobody->pw_gid};
}

void SkipChild(const std::string& reason) { EndChild(kSkipped, reason); }

ChildOutcome RunInChild(const std::function<std::string()>& body, std::optional<UserIds> user) {
  ChildOutcome outcome;
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) {
    outcome.status = std::string("pipe: ") + std::strerror(errno);
    return outcome;
  }
  // Text still buffered at the fork would be printed by both processes.
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = ::fork();
  if (pid < 0) {
    outcome.status = std::string("fork: ") + std::strerror(errno);
    return outcome;
  }
  if (pid == 0) {
    ::close(pipe_fds[0]);
    g_report_fd = pipe_fds[1];
    // The order matters: once setuid has given up root, the groups can no longer be changed.
    if (user && (::setgroups(0, nullptr) != 0 || ::setgid(user->gid) != 0 || ::setuid(user->uid) != 0)) {
      const int error = errno;
      SkipChild("no ordinary user to run as: cannot become uid " + std::to_string(user->uid) + ": " +
                std::strerror(error));
    }
    std::string text;
    try {
      text = body();
    } catch (const std::exception& error) {
      ADD_FAILURE() << "exception in the child: " << error.what();
    }
    EndChild(::testing::Test::HasFailure() ? 1 : 0, text);
  }

  ::close(pipe_fds[1]);
  char buffer[4096];
  // Waiting first could hang: a child that fills the pipe blocks until someone reads.
  for (;;) {
    const ssize_t n = ::read(pipe_fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    outcome.output.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipe_fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  if (WIFEXITED(status)) {
    outcome.status = "exit status " + std::to_string(WEXITSTATUS(status));
    if (WEXITSTATUS(status) == kSkipped) {
      outcome.skipped = outcome.output.empty() ? "skipped" : outcome.output;
      outcome.output.clear();
      outcome.status += ": " + outcome.skipped;
    }
    outcome.passed = WEXITSTATUS(status) == 0;
  } else if (WIFSIGNALED(status)) {
    outcome.status = std::string("killed by ") + ::strsignal(WTERMSIG(status));
  }
  return outcome;
}

}  // namespace tw::test
