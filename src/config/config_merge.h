// Two editors, one file: the 100 lines are independent settings, so the
// changes made to the file since it was loaded merge exactly, line by line.
#pragma once

#include <string>
#include <vector>

#include "config/config_table.h"

namespace tw {

// A line both sides changed, each to its own text.
struct LineConflict {
  int line;
  std::string ours;
  std::string theirs;
};

struct MergedConfig {
  ConfigTable lines;  // ours where only we changed a line, theirs where only they did;
                      // ours on a conflicting line until the SysOp chooses
  std::vector<LineConflict> conflicts;
  bool theirs_taken = false;  // some line of theirs stands in the result
};

// The three-way merge of lines 1-100 from what was loaded (base), what we hold
// now (ours) and what the file holds now (theirs). Entries 101 and 102 are
// ours: they are never in the file.
MergedConfig MergeConfig(const ConfigTable& base, const ConfigTable& ours, const ConfigTable& theirs);

}  // namespace tw
