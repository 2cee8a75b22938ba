// Replacing the file: every failure leaves the old file exactly as it was and
// no temporary file behind; links, modes and hard links are respected.
#include "config/safe_file_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "config/defaults.h"
#include "config/runtime_error.h"
#include "support/config_dir.h"
#include "support/faulty_file_system.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

const std::string kOld = "old line 1\r\nold line 2\r\n";
const std::string kNew = std::string(5000, 'n') + "\r\n";

TEST(SafeFileWriterTest, ReplacesTheContentAndKeepsTheMode) {
  ConfigDir dir;
  dir.WriteConfig(kOld);
  ::chmod(dir.config_path().c_str(), 0640);
  const WriteOutcome outcome = ReplaceFileContent(SystemFileSystem(), dir.config_path(), kNew);
  ASSERT_TRUE(outcome.ok());
  EXPECT_FALSE(outcome.in_place);
  EXPECT_EQ(dir.ReadConfig(), kNew);
  if (kFilesHaveModes) {
    EXPECT_EQ(ModeOf(dir.config_path()), 0640u);
  }
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"TWINTALK.CFG"});
}

TEST(SafeFileWriterTest, CreatesAMissingFileForItsOwnerOnly) {
  ConfigDir dir;
  ASSERT_TRUE(ReplaceFileContent(SystemFileSystem(), dir.config_path(), kNew).ok());
  EXPECT_EQ(dir.ReadConfig(), kNew);
  if (kFilesHaveModes) {
    EXPECT_EQ(ModeOf(dir.config_path()), 0600u);
  }
}

// A new default file takes the place of one that could not be read: it gets
// the new file's mode, whether it is replaced or rewritten in place.
TEST(SafeFileWriterTest, CanGiveAnExistingFileTheNewFilesMode) {
  struct Case {
    const char* name;
    mode_t old_mode;
    bool hard_linked;  // rewritten in place
  };
  for (const Case& c : {Case{"unreadable", 0000, false}, Case{"write only", 0200, false},
                        Case{"readable by all", 0644, false}, Case{"in place, write only", 0200, true},
                        Case{"in place, readable by all", 0644, true}}) {
    ConfigDir dir;
    dir.WriteConfig(kOld);
    if (c.hard_linked) fs::create_hard_link(dir.config_path(), dir.path() + "/door-copy.cfg");
    ASSERT_EQ(::chmod(dir.config_path().c_str(), c.old_mode), 0) << c.name;
    const WriteOutcome outcome =
        ReplaceFileContent(SystemFileSystem(), dir.config_path(), kNew, 0600, ExistingFileMode::kNewFileMode);
    ASSERT_TRUE(outcome.ok()) << c.name;
    EXPECT_EQ(outcome.in_place, c.hard_linked) << c.name;
    if (kFilesHaveModes) {
      EXPECT_EQ(ModeOf(dir.config_path()), 0600u) << c.name;
    }
    EXPECT_EQ(dir.ReadConfig(), kNew) << c.name;
  }

  // In place, a mode that cannot be set stops the write before the old content is touched.
  ConfigDir dir;
  dir.WriteConfig(kOld);
  fs::create_hard_link(dir.config_path(), dir.path() + "/door-copy.cfg");
  ::chmod(dir.config_path().c_str(), 0644);
  FaultyFileSystem faulty;
  faulty.Inject({"set_permissions", 1, EPERM, true, false});
  const WriteOutcome outcome =
      ReplaceFileContent(faulty, dir.config_path(), kNew, 0600, ExistingFileMode::kNewFileMode);
  ASSERT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.error->error_number, EPERM);
  EXPECT_EQ(dir.ReadConfig(), kOld);
  if (kFilesHaveModes) {
    EXPECT_EQ(ModeOf(dir.config_path()), 0644u);
  }
}

TEST(SafeFileWriterTest, WritesThroughSymbolicLinksAndKeepsThem) {
  TW_SKIP_WITHOUT_SYMBOLIC_LINKS();
  ConfigDir dir;
  fs::create_directory(dir.path() + "/real");
  struct Case {
    const char* name;
    std::string link_target;  // as stored in the link
    std::string real_file;
  };
  for (const Case& c : {Case{"relative", "real/door.cfg", dir.path() + "/real/door.cfg"},
                        Case{"absolute", dir.path() + "/real/abs.cfg", dir.path() + "/real/abs.cfg"},
                        Case{"dangling", "real/new.cfg", dir.path() + "/real/new.cfg"}}) {
    fs::remove(dir.config_path());
    if (std::string(c.name) != "dangling") {
      std::ofstream(c.real_file, std::ios::binary) << kOld;
    }
    fs::create_symlink(c.link_target, dir.config_path());
    ASSERT_TRUE(ReplaceFileContent(SystemFileSystem(), dir.config_path(), kNew).ok()) << c.name;
    EXPECT_TRUE(fs::is_symlink(dir.config_path())) << c.name;
    EXPECT_EQ(dir.ReadConfig(), kNew) << c.name;
    std::ifstream real(c.real_file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(real), {}), kNew) << c.name;
    for (const std::string& name : FilesIn(dir.path() + "/real")) {
      EXPECT_EQ(name.find("twconfig-"), std::string::npos) << c.name << ": " << name;
    }
  }
}

TEST(SafeFileWriterTest, RewritesAFileWithSeveralHardLinksInPlace) {
  ConfigDir dir;
  dir.WriteConfig(kOld);
  const std::string other = dir.path() + "/door-copy.cfg";
  fs::create_hard_link(dir.config_path(), other);
  const WriteOutcome outcome = ReplaceFileContent(SystemFileSystem(), dir.config_path(), kNew);
  ASSERT_TRUE(outcome.ok());
  EXPECT_TRUE(outcome.in_place);
  EXPECT_EQ(LinkCountOf(dir.config_path()), 2u);
  std::ifstream in(other, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kNew);

  // Shorter content leaves no tail of the old one.
  ASSERT_TRUE(ReplaceFileContent(SystemFileSystem(), dir.config_path(), "x\r\n").ok());
  EXPECT_EQ(dir.ReadConfig(), "x\r\n");
}

bool IsTemporary(const std::string& name) { return name.find(".twconfig-") != std::string::npos; }

int TemporariesIn(const std::string& directory) {
  const std::vector<std::string> names = FilesIn(directory);
  return static_cast<int>(std::count_if(names.begin(), names.end(), IsTemporary));
}

// What each kind of call is reported as when it fails.
FileOperation OperationOf(const std::string& call) {
  if (call == "write" || call == "set_permissions" || call == "set_size" || call == "reserve_room") {
    return FileOperation::kWrite;
  }
  if (call == "flush") return FileOperation::kFlush;
  if (call == "close") return FileOperation::kClose;
  if (call == "rename") return FileOperation::kRename;
  return FileOperation::kOpenForWriting;
}

// The words of the report that say which step failed.
std::string StepWords(FileOperation operation) {
  switch (operation) {
    case FileOperation::kWrite: return "writing failed";
    case FileOperation::kFlush: return "flushing to disk failed";
    case FileOperation::kClose: return "closing failed";
    case FileOperation::kRename: return "replacing the old file failed";
    default: return "opening for writing failed";
  }
}

// The two writes of TWINTALK.CFG: saving over the SysOp's file, and a new
// file with the defaults (where there is none, or over one that could not be
// read).
struct FileWrite {
  const char* name;
  std::optional<mode_t> old_mode;  // the file there before, if any
  std::string content;             // what the write puts there
  mode_t mode_after;
  std::function<std::optional<FileError>(FileSystem&, const std::string&)> write;
};

std::vector<FileWrite> FileWrites() {
  return {
      {"saving", 0640, kNew, 0640,
       [](FileSystem& fs, const std::string& path) { return ReplaceFileContent(fs, path, kNew).error; }},
      {"new file", std::nullopt, DefaultConfigFileContent(), 0600,
       [](FileSystem& fs, const std::string& path) { return WriteDefaultConfigFile(path, false, fs); }},
      {"new file over an unreadable one", 0200, DefaultConfigFileContent(), 0600,
       [](FileSystem& fs, const std::string& path) { return WriteDefaultConfigFile(path, true, fs); }},
  };
}

struct Injected {
  int error;  // 0 for short writes
  bool once;
  std::string Describe(const std::string& writer, int nth, const std::string& call) const {
    return writer + ", call " + std::to_string(nth) + " (" + call + ") " +
           (error ? std::strerror(error) : std::string("short write")) + (once ? ", once" : ", from then on");
  }
};

// Every call of every write fails in turn, once or from then on: a failure
// leaves the old file byte for byte with its mode and no temporary file, and
// says which step failed; a fault the writer can get over ends in the new
// file. Calls after the rename cannot undo a finished save.
TEST(SafeFileWriterTest, AFaultAtAnyCallLeavesTheOldFileOrTheNewOne) {
  for (const FileWrite& file_write : FileWrites()) {
    std::vector<std::string> baseline;
    {
      ConfigDir dir;
      if (file_write.old_mode) {
        dir.WriteConfig(kOld);
        ::chmod(dir.config_path().c_str(), *file_write.old_mode);
      }
      FaultyFileSystem clean;
      ASSERT_FALSE(file_write.write(clean, dir.config_path())) << file_write.name;
      baseline = clean.calls();
    }
    const auto at = [&](const char* call) {
      return static_cast<int>(std::find(baseline.begin(), baseline.end(), call) - baseline.begin());
    };
    const int first_write = at("write"), rename = at("rename");
    ASSERT_LT(first_write, rename) << file_write.name;
    ASSERT_LT(rename, static_cast<int>(baseline.size())) << file_write.name;

    for (int error : {ENOSPC, EIO, kQuotaFull, EACCES, EROFS, EINTR, 0}) {
      for (bool once : {true, false}) {
        for (int nth = 1; nth <= static_cast<int>(baseline.size()); ++nth) {
          const Injected injected{error, once};
          const std::string what =
              injected.Describe(file_write.name, nth, baseline[static_cast<std::size_t>(nth - 1)]);
          ConfigDir dir;
          if (file_write.old_mode) {
            dir.WriteConfig(kOld);
            ::chmod(dir.config_path().c_str(), *file_write.old_mode);
          }
          FaultyFileSystem faulty;
          faulty.Inject({"", nth, error, once, error == 0});
          const std::optional<FileError> failure = file_write.write(faulty, dir.config_path());
          const auto& calls = faulty.calls();
          const auto& refused = faulty.refused();

          const int index = nth - 1;
          if (error == 0 || (once && (error == EINTR || index > rename))) {
            EXPECT_FALSE(failure) << what;
          } else if (once && index >= first_write && index <= rename) {
            EXPECT_TRUE(failure) << what;
          }
          if (!failure) {
            EXPECT_EQ(dir.ReadConfig(), file_write.content) << what;
            if (kFilesHaveModes) {
              EXPECT_EQ(ModeOf(dir.config_path()), file_write.mode_after) << what;
            }
            EXPECT_EQ(TemporariesIn(dir.path()), 0) << what;
            continue;
          }

          ASSERT_EQ(failure->error_number, error) << what;
          if (file_write.old_mode) {
            EXPECT_EQ(dir.ReadConfig(), kOld) << what;
            if (kFilesHaveModes) {
              EXPECT_EQ(ModeOf(dir.config_path()), *file_write.old_mode) << what;
            }
          } else {
            EXPECT_FALSE(dir.ConfigExists()) << what;
          }
          // The report names the step that failed, one that was refused.
          const std::string report = FileErrorReport(*failure, dir.config_path(), SystemFileSystem());
          EXPECT_NE(report.find(RuntimeErrorMessage(*failure, dir.config_path(), SystemFileSystem())),
                    std::string::npos);
          EXPECT_NE(report.find(StepWords(failure->operation)), std::string::npos) << what;
          bool step_refused = false;
          for (std::size_t i = 0; i < calls.size(); ++i) {
            if (refused[i] && OperationOf(calls[i]) == failure->operation) step_refused = true;
            // Nothing is renamed after a failure.
            EXPECT_FALSE(calls[i] == "rename" && !refused[i]) << what;
          }
          EXPECT_TRUE(step_refused) << what << ": " << report;
          if (once) {
            EXPECT_EQ(failure->operation, OperationOf(calls[static_cast<std::size_t>(index)])) << what;
          }

          // A temporary file stays only where its removal was refused too; the
          // next save takes it away.
          bool removal_refused = false;
          for (std::size_t i = 0; i < calls.size(); ++i)
            removal_refused |= refused[i] && calls[i] == "unlink";
          if (!removal_refused) {
            EXPECT_EQ(TemporariesIn(dir.path()), 0) << what;
          }
          if (TemporariesIn(dir.path()) > 0) {
            ASSERT_TRUE(ReplaceFileContent(SystemFileSystem(), dir.config_path(), kNew).ok()) << what;
            EXPECT_EQ(TemporariesIn(dir.path()), 0) << what;
          }
        }
      }
    }
  }
}

// A file rewritten in place (here one with two hard links) cannot be put
// back after a fault once writing has begun; before that it is untouched,
// and in every case both names still lead to one file.
TEST(SafeFileWriterTest, AFaultWhileRewritingInPlaceIsReportedAndHarmlessBeforeTheFirstWrite) {
  std::vector<std::string> baseline;
  {
    ConfigDir dir;
    dir.WriteConfig(kOld);
    fs::create_hard_link(dir.config_path(), dir.path() + "/door-copy.cfg");
    FaultyFileSystem clean;
    ASSERT_TRUE(ReplaceFileContent(clean, dir.config_path(), kNew).in_place);
    baseline = clean.calls();
  }
  const int first_write =
      static_cast<int>(std::find(baseline.begin(), baseline.end(), "write") - baseline.begin());
  // From opening the file to closing it again, every fault is a failed save.
  const auto reserve = std::find(baseline.begin(), baseline.end(), "reserve_room");
  ASSERT_NE(reserve, baseline.end());
  ASSERT_EQ(*(reserve - 1), "open");
  const int opened = static_cast<int>(reserve - 1 - baseline.begin());
  const int closed = static_cast<int>(std::find(reserve, baseline.end(), "close") - baseline.begin());
  for (int error : {ENOSPC, EIO, kQuotaFull, EACCES, EROFS}) {
    for (int nth = 1; nth <= static_cast<int>(baseline.size()); ++nth) {
      const std::string what =
          Injected{error, true}.Describe("in place", nth, baseline[static_cast<std::size_t>(nth - 1)]);
      ConfigDir dir;
      dir.WriteConfig(kOld);
      const std::string other = dir.path() + "/door-copy.cfg";
      fs::create_hard_link(dir.config_path(), other);
      FaultyFileSystem faulty;
      faulty.Inject({"", nth, error, true, false});
      const WriteOutcome outcome = ReplaceFileContent(faulty, dir.config_path(), kNew);
      EXPECT_EQ(LinkCountOf(dir.config_path()), 2u) << what;
      EXPECT_EQ(TemporariesIn(dir.path()), 0) << what;
      if (nth - 1 >= opened && nth - 1 <= closed) {
        EXPECT_FALSE(outcome.ok()) << what;
      }
      if (outcome.ok()) {
        EXPECT_EQ(dir.ReadConfig(), kNew) << what;
      } else {
        EXPECT_EQ(outcome.error->error_number, error) << what;
        if (nth - 1 < first_write) {
          EXPECT_EQ(dir.ReadConfig(), kOld) << what;
        }
      }
    }
  }
}

TEST(SafeFileWriterTest, ShortWritesAndInterruptionsStillWriteEveryByte) {
  // Also content in pieces: a large one between small ones goes out from where it stands.
  const std::string large(200 * 1024, 'x');
  FileContent pieces("head\r\n");
  pieces.Append(large);
  for (int i = 0; i < 100; ++i) pieces.Append("small\r\n");
  for (const FaultyFileSystem::Fault& fault : {FaultyFileSystem::Fault{"write", 1, 0, false, true},
                                               FaultyFileSystem::Fault{"write", 1, EINTR, true, false},
                                               FaultyFileSystem::Fault{"write", 2, EINTR, true, false},
                                               FaultyFileSystem::Fault{"flush", 1, EINTR, true, false}}) {
    for (const FileContent& content : {FileContent(kNew), pieces}) {
      ConfigDir dir;
      dir.WriteConfig(kOld);
      FaultyFileSystem faulty;
      faulty.Inject(fault);
      ASSERT_TRUE(ReplaceFileContent(faulty, dir.config_path(), content).ok()) << fault.call;
      EXPECT_EQ(dir.ReadConfig(), content.Joined()) << fault.call << " " << fault.nth;
    }
  }
}

TEST(SafeFileWriterTest, SmallPiecesGoOutInOneWrite) {
  FileContent content;
  for (int i = 1; i <= 100; ++i) content.Append("a setting\r\n");
  ConfigDir dir;
  FaultyFileSystem faulty;
  ASSERT_TRUE(ReplaceFileContent(faulty, dir.config_path(), content).ok());
  EXPECT_EQ(std::count(faulty.calls().begin(), faulty.calls().end(), "write"), 1);
  EXPECT_EQ(dir.ReadConfig(), content.Joined());
}

TEST(SafeFileWriterTest, CallsComeInASafeOrder) {
  ConfigDir dir;
  dir.WriteConfig(kOld);
  FaultyFileSystem faulty;
  ASSERT_TRUE(ReplaceFileContent(faulty, dir.config_path(), kNew).ok());
  std::vector<std::string> order;
  for (const std::string& call : faulty.calls()) {
    if (call == "write" || call == "flush" || call == "close" || call == "rename" ||
        call == "sync_directory") {
      if (order.empty() || order.back() != call) order.push_back(call);
    }
  }
  // Written, flushed, closed and renamed; then the directory is flushed.
  EXPECT_EQ(order, (std::vector<std::string>{"write", "flush", "close", "rename", "sync_directory"}));
}

// A disk that takes no byte of a write without saying why.
class DiskTakingNothing : public FaultyFileSystem {
 public:
  ssize_t Write(FileHandle file, const void* data, std::size_t size) override {
    // Only the first write; a writer that kept trying would then save.
    return FaultyFileSystem::Write(file, data, writes_++ == 0 ? 0 : size);
  }

 private:
  int writes_ = 0;
};

// A save the system cannot carry out ends as a failed save the SysOp can read
// (the message and the system's reason), with the old file as it was and no
// temporary file left; the writer never keeps trying.
TEST(SafeFileWriterTest, ASaveTheSystemCannotFinishFailsCleanly) {
  DiskTakingNothing taking_nothing;
  FaultyFileSystem owner_unknown;
  owner_unknown.Inject({"keep_owner", 1, EIO, true, false});
  const struct {
    const char* name;
    FaultyFileSystem& files;
    FileError error;
    std::string message;
  } cases[] = {
      {"a write that writes nothing", taking_nothing, {FileOperation::kWrite, EIO}, "Schreibfehler"},
      {"the new file cannot be looked at",
       owner_unknown,
       {FileOperation::kOpenForWriting, EIO},
       "Ein-/Ausgabefehler"},
  };
  for (const auto& c : cases) {
    ConfigDir dir;
    dir.WriteConfig(kOld);
    ::chmod(dir.config_path().c_str(), 0640);
    const WriteOutcome outcome = ReplaceFileContent(c.files, dir.config_path(), kNew);
    ASSERT_FALSE(outcome.ok()) << c.name;
    EXPECT_EQ(*outcome.error, c.error) << c.name << ": " << std::strerror(outcome.error->error_number);
    EXPECT_EQ(RuntimeErrorMessage(*outcome.error, dir.config_path(), SystemFileSystem()), c.message)
        << c.name;
    EXPECT_EQ(dir.ReadConfig(), kOld) << c.name;
    if (kFilesHaveModes) {
      EXPECT_EQ(ModeOf(dir.config_path()), 0640u) << c.name;
    }
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"TWINTALK.CFG"}) << c.name;
    const auto& calls = c.files.calls();
    EXPECT_LE(std::count(calls.begin(), calls.end(), "write"), 1) << c.name;
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "rename"), 0) << c.name;
  }
}

// Symbolic links are followed as far as the system would follow them in
// opening the file (40); a longer chain or a loop is a failed save that
// touches nothing.
TEST(SafeFileWriterTest, FollowsFortyLinksAndRefusesMoreOrALoop) {
  TW_SKIP_WITHOUT_SYMBOLIC_LINKS();
  struct Case {
    const char* name;
    int links;  // a chain from TWINTALK.CFG to the real file; 0 for a loop
    bool saves;
  };
  for (const Case& c :
       {Case{"forty links", 40, true}, Case{"forty-one links", 41, false}, Case{"a loop", 0, false}}) {
    ConfigDir dir;
    const std::string real = dir.path() + "/door.cfg";
    std::ofstream(real, std::ios::binary) << kOld;
    // Link 1 is TWINTALK.CFG itself, link n points to link n + 1.
    const auto name = [](int n) {
      return n == 1 ? std::string("TWINTALK.CFG") : "link-" + std::to_string(n);
    };
    if (c.links == 0) {
      fs::create_symlink(name(2), dir.path() + "/" + name(1));
      fs::create_symlink(name(1), dir.path() + "/" + name(2));
    } else {
      for (int n = 1; n <= c.links; ++n) {
        fs::create_symlink(n == c.links ? "door.cfg" : name(n + 1), dir.path() + "/" + name(n));
      }
    }
    const std::vector<std::string> before = FilesIn(dir.path());

    const WriteOutcome outcome = ReplaceFileContent(SystemFileSystem(), dir.config_path(), kNew);
    std::ifstream in(real, std::ios::binary);
    const std::string real_content(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(FilesIn(dir.path()), before) << c.name;
    for (int n = 1; n <= std::max(c.links, 2); ++n) {
      EXPECT_TRUE(fs::is_symlink(dir.path() + "/" + name(n))) << c.name << ": " << name(n);
    }
    if (c.saves) {
      EXPECT_TRUE(outcome.ok()) << c.name;
      EXPECT_EQ(real_content, kNew) << c.name;
      continue;
    }
    ASSERT_FALSE(outcome.ok()) << c.name;
    EXPECT_EQ(*outcome.error, (FileError{FileOperation::kOpenForWriting, ELOOP})) << c.name;
    EXPECT_NE(FileErrorReport(*outcome.error, dir.config_path(), SystemFileSystem())
                  .find(std::string("opening for writing failed: ") + std::strerror(ELOOP)),
              std::string::npos)
        << c.name;
    EXPECT_EQ(real_content, kOld) << c.name;
  }
}

// A directory opened but not locked, as where flock says ENOLCK on some
// network file systems.
class DirectoryWithoutLocks : public FaultyFileSystem {
 public:
  std::unique_ptr<SaveDirectoryHold> HoldSaveDirectory(const std::string& directory) override {
    class Unlocked final : public SaveDirectoryHold {
     public:
      explicit Unlocked(std::unique_ptr<SaveDirectoryHold> opened) : opened_(std::move(opened)) {}
      bool locked() const override { return false; }
      DirectoryFlush Flush() override { return opened_->Flush(); }

     private:
      std::unique_ptr<SaveDirectoryHold> opened_;
    };
    std::unique_ptr<SaveDirectoryHold> opened = FaultyFileSystem::HoldSaveDirectory(directory);
    if (!opened) return nullptr;
    return std::make_unique<Unlocked>(std::move(opened));
  }
};

// Where the directory cannot be locked (flock says ENOLCK on some network
// file systems) or not even opened, the save goes ahead without the lock, but
// a temporary file found then may be another save's under way: it is left
// alone.
TEST(SafeFileWriterTest, WithoutTheDirectoryLockNoTemporaryFileIsRemoved) {
  for (const int error : {0, EACCES, EIO}) {
    ConfigDir dir;
    dir.WriteConfig(kOld);
    const std::string other_save = dir.path() + "/.TWINTALK.CFG.twconfig-a1b2c3d4";
    std::ofstream(other_save) << "half a save";
    DirectoryWithoutLocks unlocked;
    FaultyFileSystem unopened;
    unopened.Inject({"lock_directory", 1, error, false, false});
    FileSystem& files = error == 0 ? static_cast<FileSystem&>(unlocked) : unopened;
    ASSERT_TRUE(ReplaceFileContent(files, dir.config_path(), kNew).ok()) << error;
    EXPECT_TRUE(fs::exists(other_save)) << error;
    EXPECT_EQ(dir.ReadConfig(), kNew) << error;
  }
}

// Another's file put under the name the save picked for its temporary file
// (a link to a file of theirs, a file of the same name) is never opened: the
// save takes another name, and what stood there stays as it was.
class NameTakenFirst : public FaultyFileSystem {
 public:
  explicit NameTakenFirst(std::function<void(const std::string& path)> take) : take_(std::move(take)) {}
  FileHandle CreateNew(const std::string& path, mode_t permissions) override {
    if (taken_.empty()) {
      taken_ = path;
      take_(path);
    }
    return FaultyFileSystem::CreateNew(path, permissions);
  }
  const std::string& taken() const { return taken_; }

 private:
  std::function<void(const std::string& path)> take_;
  std::string taken_;
};

TEST(SafeFileWriterTest, ATemporaryNameTakenMeanwhileIsLeftToItsOwner) {
  TW_SKIP_WITHOUT_SYMBOLIC_LINKS();
  for (const bool link : {true, false}) {
    ConfigDir dir;
    dir.WriteConfig(kOld);
    const std::string theirs = dir.path() + "/theirs.cfg";
    std::ofstream(theirs) << "their own";
    NameTakenFirst files([&](const std::string& path) {
      if (link) fs::create_symlink(theirs, path);
      else std::ofstream(path) << "their own";
    });
    ASSERT_TRUE(ReplaceFileContent(files, dir.config_path(), kNew).ok()) << link;
    ASSERT_FALSE(files.taken().empty());
    EXPECT_EQ(fs::is_symlink(files.taken()), link);
    std::ifstream in(link ? theirs : files.taken(), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "their own") << link;
    EXPECT_FALSE(fs::is_symlink(dir.config_path())) << link;
    EXPECT_EQ(dir.ReadConfig(), kNew) << link;
  }
}

// A directory that lets no new file be made (EACCES, or EPERM where a
// security module or an append-only flag says no) still lets the file be
// rewritten where it stands.
class NoNewFiles : public FaultyFileSystem {
 public:
  explicit NoNewFiles(int error) : error_(error) {}
  FileHandle CreateNew(const std::string&, mode_t) override {
    errno = error_;
    return FileHandle{};
  }

 private:
  int error_;
};

TEST(SafeFileWriterTest, ADirectoryAllowingNoNewFileIsWrittenInPlace) {
  for (const int error : {EACCES, EPERM}) {
    ConfigDir dir;
    dir.WriteConfig(kOld);
    NoNewFiles files(error);
    const WriteOutcome outcome = ReplaceFileContent(files, dir.config_path(), kNew);
    ASSERT_TRUE(outcome.ok()) << error;
    EXPECT_TRUE(outcome.in_place) << error;
    EXPECT_EQ(outcome.in_place_reason, "its directory allows no new file") << error;
    EXPECT_EQ(dir.ReadConfig(), kNew) << error;
  }
  // A file that is not there yet cannot be written in place.
  ConfigDir dir;
  NoNewFiles files(EPERM);
  const WriteOutcome outcome = ReplaceFileContent(files, dir.config_path(), kNew);
  ASSERT_FALSE(outcome.ok());
  EXPECT_EQ(*outcome.error, (FileError{FileOperation::kOpenForWriting, EPERM}));
  EXPECT_FALSE(dir.ConfigExists());
}

// Rewritten in place: room reserved first, then written, cut to size and
// flushed before the file is closed; nothing is renamed.
TEST(SafeFileWriterTest, InPlaceCallsComeInASafeOrder) {
  ConfigDir dir;
  dir.WriteConfig(kOld);
  fs::create_hard_link(dir.config_path(), dir.path() + "/door-copy.cfg");
  FaultyFileSystem faulty;
  const WriteOutcome outcome = ReplaceFileContent(faulty, dir.config_path(), kNew);
  ASSERT_TRUE(outcome.ok());
  ASSERT_TRUE(outcome.in_place);
  std::vector<std::string> order;
  for (const std::string& call : faulty.calls()) {
    if (call == "reserve_room" || call == "write" || call == "set_size" || call == "flush" ||
        call == "close" || call == "rename") {
      if (order.empty() || order.back() != call) order.push_back(call);
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"reserve_room", "write", "set_size", "flush", "close"}));
  EXPECT_EQ(dir.ReadConfig(), kNew);
}

// A file system that reserves no room ahead.
class NoRoomReserved : public FaultyFileSystem {
 public:
  RoomReservation ReserveRoom(FileHandle, off_t) override { return RoomReservation::kNotOffered; }
};

// A full disk found by the reservation stops the rewrite before its first
// byte: the old content stands, and the SysOp reads why.
TEST(SafeFileWriterTest, AFullDiskStopsARewriteInPlaceBeforeTheOldContentIsTouched) {
  for (const int error : {ENOSPC, kQuotaFull}) {
    ConfigDir dir;
    dir.WriteConfig(kOld);
    fs::create_hard_link(dir.config_path(), dir.path() + "/door-copy.cfg");
    FaultyFileSystem faulty;
    faulty.Inject({"reserve_room", 1, error, true, false});
    const WriteOutcome outcome = ReplaceFileContent(faulty, dir.config_path(), kNew);
    ASSERT_FALSE(outcome.ok()) << error;
    EXPECT_TRUE(outcome.in_place);
    EXPECT_EQ(*outcome.error, (FileError{FileOperation::kWrite, error}));
    EXPECT_EQ(RuntimeErrorMessage(*outcome.error, dir.config_path(), SystemFileSystem()),
              "Diskette/Festplatte voll");
    EXPECT_EQ(dir.ReadConfig(), kOld);
    EXPECT_EQ(std::count(faulty.calls().begin(), faulty.calls().end(), "write"), 0);
  }
  // A file system that cannot reserve room goes on and writes.
  ConfigDir dir;
  dir.WriteConfig(kOld);
  fs::create_hard_link(dir.config_path(), dir.path() + "/door-copy.cfg");
  NoRoomReserved no_room;
  ASSERT_TRUE(ReplaceFileContent(no_room, dir.config_path(), kNew).ok());
  EXPECT_EQ(dir.ReadConfig(), kNew);
}

}  // namespace
}  // namespace tw::test
