// Who else has TWINTALK.CFG open in the menus: every twconfig leaves a mark
// beside the file while its menus run (".TWINTALK.CFG.twconfig-open-PID-START",
// its process id and when that process started). Nothing is locked by it; a
// mark of a process that is gone is removed, and so is one whose id another
// program has taken since (the start differs), so a crashed twconfig never
// stands in anybody's way.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/processes.h"

namespace tw {

struct OpenMark {
  int process_id;
  std::time_t since;  // when that twconfig opened the file
};

// The other twconfigs that have the file open, each once with its oldest mark,
// oldest first.
std::vector<OpenMark> OthersWithFileOpen(FileSystem& files, const std::string& config_path,
                                         const Processes& processes);

// Leaves this process's mark, a new empty file (a leftover regular file of
// its name is removed first); its path, to remove at the end, or nothing when
// the directory takes no new file or something else stands under the name (a
// FIFO, a link: never opened nor written through). The others then just don't
// see us.
std::optional<std::string> LeaveOpenMark(FileSystem& files, const std::string& config_path,
                                         const Processes& processes);
void RemoveOpenMark(FileSystem& files, const std::string& mark_path);

}  // namespace tw
