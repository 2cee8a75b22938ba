// tw-write-defaults [--force] PATH: puts a new configuration with the default
// settings at PATH, e.g. beside a copy of twconfig to try it out.
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

#include "config/defaults.h"
#include "config/runtime_error.h"

int main(int argc, char** argv) {
  bool force = false;
  std::string path;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--force") {
      force = true;
    } else if (path.empty() && !argument.empty() && argument.front() != '-') {
      path = argument;
    } else {
      path.clear();
      break;
    }
  }
  if (path.empty()) {
    std::fprintf(stderr, "usage: tw-write-defaults [--force] PATH\n");
    return 2;
  }

  const auto error = tw::WriteDefaultConfigFile(path, force);
  if (!error) return 0;
  if (error->operation == tw::FileOperation::kOpenForWriting && error->error_number == EEXIST) {
    std::fprintf(stderr, "%s already exists; use --force to replace it\n", path.c_str());
  } else {
    std::fprintf(stderr, "%s\n", tw::FileErrorReport(*error, path).c_str());
  }
  return 1;
}
