/*
 * Starts from a copy of ours and alters just the lines that theirs alone changed.
 */
#include "config/config_merge.h"

namespace tw {

MergedConfig MergeConfig(const ConfigTable& base, const ConfigTable& ours, const ConfigTable& theirs) {
  MergedConfig merged{ours, {}, false};
  for (int line = 1; line <= ConfigTable::kFileLines; ++line) {
    const bool we_changed = ours[line] != base[line];
    const bool they_changed = theirs[line] != base[line];
    // The same change on both sides is no conflict: base A, ours B, theirs B keeps B.
    if (!they_changed || ours[line] == theirs[line]) continue;
    if (!we_changed) {
      merged.lines.Set(line, theirs[line]);
      merged.theirs_taken = true;
      continue;
    }
    merged.conflicts.push_back({line, ours[line], theirs[line]});
  }
  return merged;
}

}  // namespace tw
