// How much memory loading a TWINTALK.CFG with one huge line takes: the file
// is written to a temporary directory, read as start-up reads it (the table
// and the copy kept as loaded), and the peak resident size is reported.
//
//   reading_memory [MEGABYTES]   (100 by default)
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "config/config_reader.h"

namespace {

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

}  // namespace

int main(int argc, char** argv) {
  const long megabytes = argc > 1 ? std::atol(argv[1]) : 100;
  char pattern[] = "/tmp/tw-reading-memory-XXXXXX";
  const char* directory = mkdtemp(pattern);
  if (!directory) return 1;
  const std::string path = std::string(directory) + "/TWINTALK.CFG";
  {
    std::ofstream file(path, std::ios::binary);
    const std::string chunk(1 << 20, 'x');
    for (long i = 0; i < megabytes; ++i) file << chunk;
    file << "\r\n";
    for (int line = 2; line < 100; ++line) file << "line\r\n";
    file << "\x01\r\n";
  }
  const double before = PeakMegabytes();
  tw::ConfigTable table;
  const tw::ConfigReadResult result = tw::ReadConfigFile(path, table);
  const double read = PeakMegabytes();
  const tw::ConfigTable loaded = table;  // start-up keeps the table as loaded beside it
  const double kept = PeakMegabytes();
  std::filesystem::remove_all(directory);
  std::printf("line of %ld MiB: read %s; peak resident before %.1f MiB, after reading %.1f MiB, "
              "with the copy as loaded %.1f MiB (%.2f times the line)\n",
              megabytes, result.ok() ? "whole" : "short", before, read, kept,
              (kept - before) / static_cast<double>(megabytes));
  return loaded[1].size() == static_cast<std::size_t>(megabytes) << 20 ? 0 : 1;
}
