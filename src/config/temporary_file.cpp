#include "config/temporary_file.h"

#include <cerrno>
#include <random>

#include "config/save_calls.h"
#include "platform/paths.h"
#include "platform/posix_names.h"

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
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    path_ = TemporaryName(target);
    fd_ = Uninterrupted([&] { return fs_.Open(path_, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600); });
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) path_.clear();
  return fd_ >= 0;
}

bool TemporaryFile::Close() {
  const int closing = fd_;
  fd_ = -1;
  return CloseChecked(fs_, closing);
}

bool TemporaryFile::TakePlaceOf(const std::string& target) {
  if (Uninterrupted([&] { return fs_.Rename(path_, target); }) != 0) return false;
  path_.clear();
  return true;
}

void TemporaryFile::Abandon() {
  if (fd_ >= 0) CloseQuietly(fs_, fd_);
  fd_ = -1;
  if (path_.empty()) return;
  const int saved = errno;
  Uninterrupted([&] { return fs_.Unlink(path_); });
  errno = saved;
  path_.clear();
}

}  // namespace tw
