/*
 * Puts a randomly named file beside a target, then renames it over the target or deletes it.
 * Callers go through Create, Close and TakePlaceOf in that order. A set file_ means a handle still
 * to close and a non-empty path_ a file still to remove, so Abandon can follow any step.
 */
#include "config/temporary_file.h"

#include <cerrno>
#include <random>
#include <utility>

#include "config/save_calls.h"
#include "platform/paths.h"

namespace tw {

namespace {

constexpr char kTemporaryLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kTemporarySuffixLength = 8;

std::string TemporaryPrefix(const std::string& target) {
  return JoinPath(DirectoryOf(target), "." + FileNameOf(target) + ".twconfig-");
}

std::string TemporaryName(const std::string& target) {
  static std::mt19937_64 generator{std::random_device{}()};
  std::string name = TemporaryPrefix(target);
  for (std::size_t i = 0; i < kTemporarySuffixLength; ++i) {
    // The - 1 leaves out the array's closing NUL, giving indexes 0 to 35.
    name.push_back(kTemporaryLetters[generator() % (sizeof kTemporaryLetters - 1)]);
  }
  return name;
}

}  // namespace

bool IsTemporaryOf(const std::string& name, const std::string& target) {
  const std::string prefix = FileNameOf(TemporaryPrefix(target));
  if (name.size() != prefix.size() + kTemporarySuffixLength || name.compare(0, prefix.size(), prefix) != 0) {
    return false;
  }
  return name.find_first_not_of(kTemporaryLetters, prefix.size()) == std::string::npos;
}

bool TemporaryFile::Create(const std::string& target) {
  for (int attempt = 0; attempt < 100 && !file_; ++attempt) {
    path_ = TemporaryName(target);
    file_ = Uninterrupted([&] { return fs_.CreateNew(path_, 0600); });
    // Only a name already taken is worth another draw; other errors would repeat.
    if (!file_ && errno != EEXIST) break;
  }
  // After EEXIST the path names somebody else's file, which Abandon would otherwise delete.
  if (!file_) path_.clear();
  return static_cast<bool>(file_);
}

// file_ is emptied even when closing fails, so Abandon cannot close the handle twice.
bool TemporaryFile::Close() { return CloseChecked(fs_, std::exchange(file_, FileHandle{})); }

bool TemporaryFile::TakePlaceOf(const std::string& target) {
  if (Uninterrupted([&] { return fs_.Rename(path_, target); }) != 0) return false;
  path_.clear();
  return true;
}

void TemporaryFile::Abandon() {
  if (file_) CloseQuietly(fs_, std::exchange(file_, FileHandle{}));
  if (path_.empty()) return;
  const int saved = errno;
  Uninterrupted([&] { return fs_.Unlink(path_); });
  errno = saved;
  path_.clear();
}

}  // namespace tw
