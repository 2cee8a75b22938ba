// How much memory and time `twconfig --set-from` takes for a large settings
// file: the peak resident size of the program (from the kernel's account of
// the child) and its wall time, beside the same for a file of one line, for
// files of the sizes given made of
//   - lines that are no KEY=VALUE ("x"), each refused,
//   - lines naming no setting ("x=1"), each refused,
//   - one value too long for its field, refused,
//   - one value taken as it is (reserved.line-93), saved into the file.
//
//   set_from_memory [MEGABYTES ...]   (20 and 80 by default)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Measured {
  long peak_kib = -1;
  double seconds = 0;
  int status = -1;
};

// Runs the program with `args`, its standard error into `err` (a file of the
// benchmark's own directory), and measures it.
Measured RunProgram(const std::vector<std::string>& args, const std::string& err) {
  std::vector<char*> argv{const_cast<char*>(TW_RELEASE_PROGRAM)};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const int fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(126);
    execv(argv[0], argv.data());
    _exit(127);
  }
  Measured measured;
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return measured;
  measured.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  measured.peak_kib = usage.ru_maxrss;
  measured.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return measured;
}

// A settings file of about `bytes` bytes: `line` over and over, or `head`
// followed by one value of that size.
void WriteRepeated(const std::string& path, const std::string& line, std::size_t bytes) {
  std::string block;
  while (block.size() < (1 << 20)) block += line;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (std::size_t written = 0; written < bytes; written += block.size()) out << block;
}
void WriteOneValue(const std::string& path, const std::string& head, std::size_t bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << head;
  const std::string megabyte(1 << 20, 'v');
  for (std::size_t written = 0; written < bytes; written += megabyte.size()) out << megabyte;
  out << "\n";
}

double Mib(long kib) { return static_cast<double>(kib) / 1024.0; }

}  // namespace

int main(int argc, char** argv) {
  std::vector<long> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atol(argv[i]));
  if (sizes.empty()) sizes = {20, 80};

  std::string pattern = (fs::temp_directory_path() / "tw-set-from-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::perror("set_from_memory: mkdtemp");
    return 1;
  }
  const fs::path dir = pattern;
  const std::string cfg = (dir / "TWINTALK.CFG").string();
  const std::string settings = (dir / "node.settings").string();
  const std::string err = (dir / "err").string();
  const auto fresh_file = [&] { return RunProgram({"--init", "--force", cfg}, err).status == 0; };

  if (!fresh_file()) {
    std::fprintf(stderr, "set_from_memory: twconfig --init failed\n");
    return 1;
  }
  WriteRepeated(settings, "paging.page-duration=5\n", 1);
  const Measured plain = RunProgram({"--set-from", settings, cfg}, err);
  std::printf("a settings file of one line: peak %.1f MiB, %.3f s\n", Mib(plain.peak_kib), plain.seconds);

  struct Kind {
    const char* name;
    int status;  // what twconfig is to end with
    void (*write)(const std::string& path, std::size_t bytes);
  };
  const Kind kinds[] = {
      {"lines \"x\"", 2, [](const std::string& p, std::size_t b) { WriteRepeated(p, "x\n", b); }},
      {"lines \"x=1\"", 2, [](const std::string& p, std::size_t b) { WriteRepeated(p, "x=1\n", b); }},
      {"a value too long", 1,
       [](const std::string& p, std::size_t b) { WriteOneValue(p, "paging.sysop-name=", b); }},
      {"a value saved", 0,
       [](const std::string& p, std::size_t b) { WriteOneValue(p, "reserved.line-93=", b); }},
  };
  bool failed = false;
  for (const long megabytes : sizes) {
    const std::size_t bytes = static_cast<std::size_t>(megabytes) << 20;
    for (const Kind& kind : kinds) {
      if (!fresh_file()) return 1;
      kind.write(settings, bytes);
      const double input = Mib(static_cast<long>(fs::file_size(settings) >> 10));
      const Measured m = RunProgram({"--set-from", settings, cfg}, err);
      const double above = Mib(m.peak_kib - plain.peak_kib);
      std::printf(
          "%4ld MiB of %-17s status %d, peak %7.1f MiB, %7.1f MiB above one line (%.2f times the input), "
          "%6.2f s, stderr %ld bytes\n",
          megabytes, (std::string(kind.name) + ":").c_str(), m.status, Mib(m.peak_kib), above, above / input,
          m.seconds, static_cast<long>(fs::file_size(err)));
      if (m.status != kind.status) {
        std::fprintf(stderr, "set_from_memory: %s: status %d, not %d\n", kind.name, m.status, kind.status);
        failed = true;
      }
    }
  }
  fs::remove_all(dir);
  return failed ? 1 : 0;
}
