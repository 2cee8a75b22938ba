// A signal that would end twconfig, sent while it rewrites the file in place
// (a hard link keeps it from being replaced): the save goes on to its end,
// and only then does the program end as the signal says. The file is never
// left half old, half new. Each try kills the real program once the file
// shows its first change, so it is caught inside the writing.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "run_twconfig.h"

namespace tw::cli {
namespace {

constexpr int kHugeLine = 93;   // reserved.line-93: the menus never show it
constexpr int kEvent = 20'000;  // ms: far beyond what one save takes

// How one try went.
struct Try {
  bool seen_writing = false;  // the file changed while the program ran
  int status = 0;             // as waitpid gives it
};

// Runs twconfig with `args` and sends `signal` once the file at `watched`
// is first changed; waits for the program's end.
Try RunAndSignal(const std::vector<std::string>& args, const std::string& watched, int signal,
                 const std::string& cwd) {
  Try result;
  const int events = ::inotify_init1(IN_CLOEXEC);
  if (events < 0 || ::inotify_add_watch(events, watched.c_str(), IN_MODIFY) < 0) {
    ADD_FAILURE() << "inotify: " << std::strerror(errno);
    return result;
  }
  std::vector<char*> argv{const_cast<char*>(TW_CONFIG_PROGRAM)};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> env_strings;
  for (const auto& [name, value] : ScriptEnvironment()) env_strings.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (std::string& entry : env_strings) envp.push_back(entry.data());
  envp.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid == 0) {
    // The signals as a shell leaves them to a command it starts, whatever
    // this test inherited; no core file for SIGQUIT.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (const int s : {SIGINT, SIGQUIT, SIGTERM, SIGHUP}) ::signal(s, SIG_DFL);
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    if (::chdir(cwd.c_str()) != 0) ::_exit(126);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  pollfd changed{events, POLLIN, 0};
  if (pid > 0 && ::poll(&changed, 1, kEvent) == 1) {
    result.seen_writing = true;
    ::kill(pid, signal);
  }
  ::close(events);
  if (pid > 0) {
    if (!result.seen_writing) ::kill(pid, SIGKILL);
    while (::waitpid(pid, &result.status, 0) < 0 && errno == EINTR) {}
  }
  return result;
}

TEST_F(CliTest, ASignalDuringAnInPlaceSaveEndsTheProgramOnlyOnceTheFileIsWhole) {
  // Two files that differ in length from line 2 on, so that any mix of them shows.
  const std::string huge(20 << 20, 'x');
  const std::string names[2] = {"Al", "Alexander"};
  const std::string contents[2] = {DefaultFileWith({{2, names[0]}, {kHugeLine, huge}}, 100),
                                   DefaultFileWith({{2, names[1]}, {kHugeLine, huge}}, 100)};
  dir_.WriteConfig(contents[0]);
  const std::string other_name = dir_.path() + "/link";
  ASSERT_EQ(::link(cfg().c_str(), other_name.c_str()), 0);

  // A signal sent as the file first changes lands inside the writing unless
  // this test wakes only after the program is done (a busy machine): such a
  // try ends with status 0 and the new file, and another is made. Eight must
  // land; without the hold any of them would leave the file damaged.
  const int signals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
  int landed = 0;
  for (int attempt = 1; attempt <= 40 && landed < 8; ++attempt) {
    const int signal = signals[landed % 4];
    const std::string& name = names[attempt % 2];
    const std::string what = std::string("try ") + std::to_string(attempt) + ", " + ::strsignal(signal);
    const Try run = RunAndSignal({"--set", "paging.sysop-name=" + name, cfg()}, cfg(), signal, dir_.path());
    ASSERT_TRUE(run.seen_writing) << what << ": the program never wrote the file";
    const bool ended_by_it = WIFSIGNALED(run.status) && WTERMSIG(run.status) == signal;
    EXPECT_TRUE(ended_by_it || (WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0))
        << what << ": ended with status " << run.status;
    if (ended_by_it) ++landed;
    const std::string now = dir_.ReadConfig();
    // (Not EXPECT_EQ: a 20 MiB difference would flood the log.)
    ASSERT_TRUE(now == contents[attempt % 2])
        << what << ": the file is " << (now == contents[1 - attempt % 2] ? "the old one" : "damaged") << ", "
        << now.size() << " bytes, line 2 " << testing::PrintToString(FirstLines(now, 2).substr(0, 80));
    EXPECT_EQ(test::FilesIn(dir_.path()), (std::vector<std::string>{"TWINTALK.CFG", "link"})) << what;
  }
  EXPECT_EQ(landed, 8) << "tries that the signal ended";
  // Rewritten in place: the hard link's other name holds what the last try wrote.
  EXPECT_TRUE(ReadFile(other_name) == dir_.ReadConfig()) << "the hard link's other name";
}

}  // namespace
}  // namespace tw::cli
