// Saving as an ordinary user, as a SysOp who is not root runs twconfig: which
// files are replaced and which rewritten in place, and what each keeps of its
// mode, owner, group and links. Root passes every permission check, so the
// saves run in a child that has become "nobody".
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "config/safe_file_writer.h"
#include "support/child_process.h"
#include "support/config_dir.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

const std::string kOld = "old line 1\r\nold line 2\r\n";
const std::string kNew = "new line 1\r\nnew line 2 is longer\r\nnew line 3\r\n";

// Another user's ids: any number will do for owning a file.
constexpr uid_t kOtherUser = 4242;
constexpr gid_t kOtherGroup = 4242;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void MakeFile(const std::string& path, mode_t mode, uid_t uid, gid_t gid) {
  std::ofstream(path, std::ios::binary) << kOld;
  ASSERT_EQ(::chown(path.c_str(), uid, gid), 0);
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

struct stat StatOf(const std::string& path) {
  struct stat status {};
  ::stat(path.c_str(), &status);
  return status;
}

enum class Result { kRenamed, kInPlace, kCreated, kRefused };

const char* Name(Result result) {
  switch (result) {
    case Result::kRenamed: return "renamed";
    case Result::kInPlace: return "in place";
    case Result::kCreated: return "created";
    case Result::kRefused: return "refused";
  }
  return "?";
}

// One row: what stands in a directory of its own before the save.
struct Row {
  const char* what;
  // Makes the row in `dir` for `user`; returns the path the save goes to.
  std::function<std::string(const std::string& dir, UserIds user)> make;
  std::string real_file;  // relative to the row's directory: where the content lands
  Result result;
  mode_t mode;       // the mode the real file has afterwards
  bool other_owner;  // it belongs to kOtherUser afterwards (else to us)
};

std::vector<Row> Rows() {
  const auto file = [](mode_t mode, bool other, gid_t group_of_other = kOtherGroup) {
    return [=](const std::string& dir, UserIds user) {
      MakeFile(dir + "/TWINTALK.CFG", mode, other ? kOtherUser : user.uid, other ? group_of_other : user.gid);
      return dir + "/TWINTALK.CFG";
    };
  };
  const auto link = [](bool absolute, bool dangling) {
    return [=](const std::string& dir, UserIds user) {
      fs::create_directory(dir + "/real");
      ::chown((dir + "/real").c_str(), user.uid, user.gid);
      if (!dangling) MakeFile(dir + "/real/door.cfg", 0640, user.uid, user.gid);
      fs::create_symlink(absolute ? dir + "/real/door.cfg" : "real/door.cfg", dir + "/TWINTALK.CFG");
      ::lchown((dir + "/TWINTALK.CFG").c_str(), user.uid, user.gid);
      return dir + "/TWINTALK.CFG";
    };
  };
  return {
      {"our file, mode 0640", file(0640, false), "TWINTALK.CFG", Result::kRenamed, 0640, false},
      {"another user's file, our group may write", nullptr, "TWINTALK.CFG", Result::kInPlace, 0664, true},
      {"another user's file, anyone may write", file(0646, true), "TWINTALK.CFG", Result::kInPlace, 0646,
       true},
      {"another user's file we may only read", file(0644, true), "TWINTALK.CFG", Result::kRefused, 0644,
       true},
      {"read-only directory, writable file",
       [=](const std::string& dir, UserIds user) {
         const std::string path = file(0640, false)(dir, user);
         ::chmod(dir.c_str(), 0555);
         return path;
       },
       "TWINTALK.CFG", Result::kInPlace, 0640, false},
      {"read-only file", file(0440, false), "TWINTALK.CFG", Result::kRefused, 0440, false},
      {"relative symbolic link", link(false, false), "real/door.cfg", Result::kRenamed, 0640, false},
      {"absolute symbolic link", link(true, false), "real/door.cfg", Result::kRenamed, 0640, false},
      {"dangling symbolic link", link(false, true), "real/door.cfg", Result::kCreated, 0600, false},
      {"hard link",
       [=](const std::string& dir, UserIds user) {
         const std::string path = file(0640, false)(dir, user);
         fs::create_hard_link(path, dir + "/door.cfg");
         return path;
       },
       "TWINTALK.CFG", Result::kInPlace, 0640, false},
  };
}

TEST(SafeFileWriterPermissionsTest, EachKindOfFileIsReplacedOrRewrittenAndKeepsWhatItHad) {
  const std::optional<UserIds> user = UnprivilegedUser();
  if (!user) GTEST_SKIP() << "needs root, to make other users' files and to become nobody";

  ConfigDir base;
  ASSERT_EQ(::chmod(base.path().c_str(), 0755), 0);
  std::vector<Row> rows = Rows();
  // Group-writable for us: the other user's file in nobody's own group.
  rows[1].make = [&](const std::string& dir, UserIds) {
    MakeFile(dir + "/TWINTALK.CFG", 0664, kOtherUser, user->gid);
    return dir + "/TWINTALK.CFG";
  };

  struct Prepared {
    std::string dir, path;
    ino_t inode = 0;  // of the real file before the save
    gid_t group = 0;
  };
  std::vector<Prepared> prepared;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Prepared p;
    p.dir = base.path() + "/row" + std::to_string(i);
    fs::create_directory(p.dir);
    ASSERT_EQ(::chown(p.dir.c_str(), user->uid, user->gid), 0);
    p.path = rows[i].make(p.dir, *user);
    p.inode = StatOf(p.dir + "/" + rows[i].real_file).st_ino;
    p.group = rows[i].result == Result::kCreated ? user->gid : StatOf(p.dir + "/" + rows[i].real_file).st_gid;
    prepared.push_back(p);
  }

  // The child saves every row and tells, one line each: in_place errno.
  const ChildOutcome child = RunInChild(
      [&] {
        std::ostringstream lines;
        for (const Prepared& p : prepared) {
          const WriteOutcome outcome = ReplaceFileContent(SystemFileSystem(), p.path, kNew);
          lines << outcome.in_place << ' ' << (outcome.error ? outcome.error->error_number : 0) << '\n';
        }
        return lines.str();
      },
      user);
  ASSERT_TRUE(child.passed) << child.status;

  std::istringstream lines(child.output);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const Prepared& p = prepared[i];
    int in_place = 0, error = 0;
    ASSERT_TRUE(lines >> in_place >> error) << row.what;
    const std::string what = std::string(row.what) + " (expected: " + Name(row.result) + ")";
    const std::string real = p.dir + "/" + row.real_file;
    const struct stat after = StatOf(real);

    if (row.result == Result::kRefused) {
      // A file nobody may write by its mode is refused as read-only, in words that say so.
      EXPECT_EQ(error, (row.mode & 0222) == 0 ? kReadOnlyFile : EACCES) << what;
      EXPECT_EQ(Read(real), kOld) << what;
    } else {
      EXPECT_EQ(error, 0) << what << ": " << std::strerror(error);
      EXPECT_EQ(Read(p.path), kNew) << what;
      EXPECT_EQ(Read(real), kNew) << what;
    }
    EXPECT_EQ(in_place != 0, row.result == Result::kInPlace) << what;
    if (row.result == Result::kRenamed) {
      EXPECT_NE(after.st_ino, p.inode) << what;
    }
    if (row.result == Result::kInPlace || row.result == Result::kRefused) {
      EXPECT_EQ(after.st_ino, p.inode) << what;
    }
    EXPECT_EQ(after.st_mode & 07777, row.mode) << what;
    EXPECT_EQ(after.st_uid, row.other_owner ? kOtherUser : user->uid) << what;
    EXPECT_EQ(after.st_gid, p.group) << what;
    if (p.path != real) {
      EXPECT_TRUE(fs::is_symlink(p.path)) << what;
    }
    for (const auto& entry : fs::recursive_directory_iterator(p.dir)) {
      EXPECT_EQ(entry.path().filename().string().find(".twconfig-"), std::string::npos)
          << what << ": " << entry.path();
    }
  }
  EXPECT_EQ(Read(prepared.back().dir + "/door.cfg"), kNew) << "the other name of the hard link";
}

}  // namespace
}  // namespace tw::test
