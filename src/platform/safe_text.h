// Text from outside (a path, a value from the file, an argument, a reason the
// system gives) made safe to print on a terminal or standard error: a name
// holding an escape sequence must not retitle the SysOp's window, set the
// clipboard or move the cursor when a report names it.
#pragma once

#include <string>
#include <string_view>

namespace tw {

// The text with every control character written as \xHH (lower-case hex):
// bytes 0x00-0x1F and 0x7F, the C1 controls as UTF-8 (U+0080-U+009F, both
// bytes shown), the format characters as UTF-8 (the bidirectional marks,
// embeddings, overrides and isolates, U+200B-U+200F, U+FEFF and the rest of
// Unicode's Cf, every byte shown), and raw bytes 0x80-0x9F that belong to no well-formed UTF-8
// character. Everything else passes as it is: UTF-8 text such as "Grüße",
// other bytes of an 8-bit character set, and backslashes (DOS paths are full
// of them), but for a backslash before another one, before "x" or before an
// escaped byte, which is written \\ so that the text reads back one way only.
std::string Printable(std::string_view text);

// A value in double quotes, as messages name it.
std::string Quoted(std::string_view text);

// The same for a value given from outside, which may be huge: one of more than
// 100 bytes shows its first 80 (no character cut in two) and its length.
std::string QuotedCut(std::string_view text);

}  // namespace tw
