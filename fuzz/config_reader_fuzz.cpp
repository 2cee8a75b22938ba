// Feeds arbitrary bytes to the configuration reader and checks that the lines
// it gives, each put back with its line end, are the input's first 100 lines:
// only NUL bytes and everything from code 26 on are dropped. What saving
// writes of a table so read is those lines, each ended by CR LF.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "config/config_reader.h"
#include "config/leaving.h"

namespace {

[[noreturn]] void Fail(const char* what, int line) {
  std::fprintf(stderr, "line %d: %s\n", line, what);
  std::abort();
}

// The input as the reader sees it: NULs gone, cut at the first code 26.
std::string Kept(const std::uint8_t* data, std::size_t size) {
  std::string kept;
  for (std::size_t i = 0; i < size && data[i] != 26; ++i) {
    if (data[i] != 0) kept.push_back(static_cast<char>(data[i]));
  }
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string kept = Kept(data, size);
  tw::StringByteSource source(std::string(reinterpret_cast<const char*>(data), size));
  tw::ConfigTable table;
  const tw::ConfigReadResult result = tw::ReadConfigLines(source, table);
  if (result.status == tw::ConfigReadResult::Status::kSystemError) Fail("system error", 0);
  const int lines = result.ok() ? tw::ConfigTable::kFileLines : result.complete_lines;
  if (!result.ok() && (lines < 0 || lines >= tw::ConfigTable::kFileLines)) Fail("count", lines);

  // Walk the kept input along the lines: each must stand there, followed by
  // the end of the input or a carriage return (and maybe a line feed) that
  // ended it, which a CR LF written back stands for.
  std::size_t at = 0;
  std::string lines_of_input;  // the kept input's lines, each ended by CR LF
  for (int index = 1; index <= lines; ++index) {
    const std::string& line = table[index];
    if (kept.compare(at, line.size(), line) != 0) Fail("text differs", index);
    lines_of_input += kept.substr(at, line.size()) + "\r\n";
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '\r' && (i == 0 || line[i - 1] != '\n')) Fail("CR should end it", index);
    }
    at += line.size();
    if (at == kept.size()) {
      if (index < lines) Fail("lines after the end", index);
      break;
    }
    if (kept[at] != '\r' || (!line.empty() && line.back() == '\n')) Fail("line cut", index);
    ++at;
    if (at < kept.size() && kept[at] == '\n') ++at;
  }
  if (result.ok() && tw::ConfigFileContent(table) != lines_of_input) Fail("saved otherwise", 0);
  // A short read has used up all the input.
  if (!result.ok() && at != kept.size()) Fail("input left over", lines);
  for (int index = lines + 1; index <= tw::ConfigTable::kEntries; ++index) {
    if (!table[index].empty()) Fail("entry after the last line", index);
  }

  // Written back with CR LF, the lines re-read as the same lines, unless one
  // ends in a line feed (the CR after it would then stay in the entry).
  std::string written;
  bool lf_ended = false;
  for (int index = 1; index <= lines; ++index) {
    written += table[index] + "\r\n";
    if (!table[index].empty() && table[index].back() == '\n') lf_ended = true;
  }
  if (!lf_ended) {
    tw::StringByteSource again(written);
    tw::ConfigTable reread;
    const tw::ConfigReadResult second = tw::ReadConfigLines(again, reread);
    if (second.ok() != result.ok() || reread != table) Fail("written back reads otherwise", 0);
  }
  return 0;
}
