// Feeds arbitrary bytes to the configuration reader and checks its table
// against the lines the file format gives for those bytes, worked out here on
// their own: what saving writes is those lines, each ended by CR LF, and the
// lines written back read as the same table.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "config/config_reader.h"

namespace {

[[noreturn]] void Fail(const char* what, int line) {
  std::fprintf(stderr, "line %d: %s\n", line, what);
  std::abort();
}

// Lines 1 to 100 of TWINTALK.CFG as the format has them; fewer when the file
// ends first, which is a short read.
struct FormatLines {
  std::vector<std::string> lines;
  bool complete = false;
};

FormatLines LinesOfTheFormat(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  text.resize(std::min(text.size(), text.find('\x1a')));  // code 26 is the end of the file
  std::erase(text, '\0');                                 // NUL bytes are not part of any line

  FormatLines format;
  std::size_t start = 0;
  while (format.lines.size() < 100 && start < text.size()) {
    // The line ends at its first CR that does not come right after a line
    // feed of the line itself; without one it ends with the file.
    std::size_t end = text.find('\r', start);
    while (end != std::string::npos && end > start && text[end - 1] == '\n') {
      end = text.find('\r', end + 1);
    }
    if (end == std::string::npos) {
      format.lines.push_back(text.substr(start));
      start = text.size();
    } else {
      format.lines.push_back(text.substr(start, end - start));
      start = end + 1;
      if (start < text.size() && text[start] == '\n') ++start;  // the CR's own LF
    }
  }
  format.complete = format.lines.size() == 100;
  return format;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FormatLines format = LinesOfTheFormat(data, size);
  const int lines = static_cast<int>(format.lines.size());

  tw::StringByteSource source(std::string(reinterpret_cast<const char*>(data), size));
  tw::ConfigTable table;
  const tw::ConfigReadResult result = tw::ReadConfigLines(source, table);
  if (result.status == tw::ConfigReadResult::Status::kSystemError) Fail("system error", 0);
  if (result.ok() != format.complete)
    Fail(result.ok() ? "read in full, but short" : "short, but complete", lines);
  if (!result.ok() && result.complete_lines != lines)
    Fail("short read counts other lines", result.complete_lines);

  for (int index = 1; index <= lines; ++index) {
    if (table[index] != format.lines[static_cast<std::size_t>(index - 1)]) Fail("text differs", index);
  }
  for (int index = lines + 1; index <= tw::ConfigTable::kEntries; ++index) {
    if (!table[index].empty()) Fail("entry after the last line", index);
  }

  // Read with every line measured ahead, and against what the first half of
  // the input reads as (some lines the same, some not): the same table.
  const std::string input(reinterpret_cast<const char*>(data), size);
  tw::StringByteSource measured_source(input);
  tw::ConfigTable measured;
  const tw::ConfigReadResult measured_result = tw::ReadConfigLines(measured_source, measured, nullptr, 0);
  if (measured_result.ok() != result.ok() || measured != table) Fail("measured ahead reads otherwise", 0);
  tw::StringByteSource half_source(input.substr(0, size / 2));
  tw::ConfigTable known;
  tw::ReadConfigLines(half_source, known);
  tw::StringByteSource against_source(input);
  tw::ConfigTable against;
  const tw::ConfigReadResult against_result = tw::ReadConfigLines(against_source, against, &known, 1);
  if (against_result.ok() != result.ok() || against != table) Fail("read against known lines otherwise", 0);

  std::string format_written;
  for (const std::string& line : format.lines) format_written += line + "\r\n";
  if (result.ok() && tw::ConfigFileContent(table) != format_written) Fail("saved otherwise", 0);

  // Written back with CR LF, the lines re-read as the same table, unless one
  // ends in a line feed (the CR after it would then stay in the entry).
  bool lf_ended = false;
  for (const std::string& line : format.lines) lf_ended = lf_ended || (!line.empty() && line.back() == '\n');
  if (!lf_ended) {
    tw::StringByteSource again(format_written);
    tw::ConfigTable reread;
    const tw::ConfigReadResult second = tw::ReadConfigLines(again, reread);
    if (second.ok() != result.ok() || reread != table) Fail("written back reads otherwise", 0);
  }
  return 0;
}
