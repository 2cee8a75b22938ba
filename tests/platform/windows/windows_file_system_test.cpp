// The Windows file system behind the seam answers as the POSIX one does:
// the same error numbers, the same save and lock behaviour.
#include <aclapi.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "config/safe_file_writer.h"
#include "platform/file_system.h"
#include "platform/paths.h"
#include "platform/posix_names.h"
#include "platform/windows/directory_mutex.h"
#include "platform/windows/owned_handle.h"
#include "platform/windows/wide_text.h"
#include "support/config_dir.h"

namespace tw::test {
namespace {

class WindowsFileSystemTest : public ::testing::Test {
 protected:
  std::string PathOf(const std::string& name) const { return JoinPath(dir.path(), name); }
  void Create(const std::string& name, const std::string& content) {
    const FileHandle file = files.CreateNew(PathOf(name), 0600);
    ASSERT_TRUE(file) << name << ": " << errno;
    ASSERT_EQ(files.Write(file, content.data(), content.size()), static_cast<ssize_t>(content.size()));
    ASSERT_EQ(files.Close(file), 0);
  }
  std::string Content(const std::string& name) {
    const FileHandle file = files.OpenToRead(PathOf(name), Waiting::kNever);
    if (!file) return "(cannot open: " + std::to_string(errno) + ")";
    std::string content;
    char buffer[256];
    for (ssize_t got; (got = files.Read(file, buffer, sizeof buffer)) > 0;)
      content.append(buffer, static_cast<std::size_t>(got));
    files.Close(file);
    return content;
  }

  ConfigDir dir;
  FileSystem& files = SystemFileSystem();
};

TEST_F(WindowsFileSystemTest, OpeningAnswersAsPosixDoes) {
  Create("file", "x");
  ASSERT_EQ(::CreateDirectoryW(windows::Widen(PathOf("directory"))->c_str(), nullptr), TRUE);
  enum class Opening { kToRead, kNew, kToRewrite };
  struct Case {
    const char* name;
    Opening opening;
    int error;  // 0: opens
  };
  const Case cases[] = {
      {"missing", Opening::kToRead, ENOENT},
      {"missing", Opening::kToRewrite, ENOENT},
      {"missing", Opening::kNew, 0},
      {"file", Opening::kNew, EEXIST},
      {"directory", Opening::kToRewrite, EISDIR},
      {"file", Opening::kToRewrite, 0},
      {"no-directory\\file", Opening::kToRead, ENOENT},
  };
  for (const Case& c : cases) {
    const std::string what = c.name + std::string(" ") + std::to_string(static_cast<int>(c.opening));
    errno = 0;
    FileHandle file;
    switch (c.opening) {
      case Opening::kToRead: file = files.OpenToRead(PathOf(c.name), Waiting::kNever); break;
      case Opening::kNew: file = files.CreateNew(PathOf(c.name), 0600); break;
      case Opening::kToRewrite: file = files.OpenToRewrite(PathOf(c.name)); break;
    }
    if (c.error == 0) {
      EXPECT_TRUE(file) << what << ": " << errno;
      if (file) files.Close(file);
    } else {
      EXPECT_FALSE(file) << what;
      EXPECT_EQ(errno, c.error) << what;
    }
  }
  EXPECT_EQ(Content("file"), "x");  // neither opening to write cut it short
  EXPECT_FALSE(files.OpenToRead(std::string("bad\xFF"), Waiting::kNever));
  EXPECT_EQ(errno, EINVAL);
  EXPECT_EQ(files.Close(FileHandle{}), -1);
  EXPECT_EQ(errno, EBADF);
}

// A new file its owner may not write is made read-only.
TEST_F(WindowsFileSystemTest, ANewFileWithoutOwnerWriteIsReadOnly) {
  for (const mode_t permissions : {0600, 0400}) {
    const std::string name = "new" + std::to_string(permissions);
    const FileHandle file = files.CreateNew(PathOf(name), permissions);
    ASSERT_TRUE(file) << permissions;
    ASSERT_EQ(files.Close(file), 0);
    const std::optional<FileInfo> info = files.LookAt(PathOf(name), Links::kFollowed);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->read_only, (permissions & S_IWUSR) == 0) << permissions;
  }
}

// A file, a directory and a pipe each of its kind; Windows gives its files
// no permission bits, and a file is read-only only by its attribute.
TEST_F(WindowsFileSystemTest, LookingAtTellsFilesDirectoriesAndPipesApart) {
  Create("file", "12345");
  std::optional<FileInfo> info = files.LookAt(PathOf("file"), Links::kFollowed);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->kind, FileKind::kRegular);
  EXPECT_FALSE(info->permissions);
  EXPECT_FALSE(info->read_only);
  EXPECT_EQ(info->links, 1u);
  for (const Links links : {Links::kFollowed, Links::kNotFollowed}) {
    info = files.LookAt(dir.path(), links);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->kind, FileKind::kDirectory);
    EXPECT_FALSE(info->read_only);
  }
  const FileHandle file = files.OpenToRead(PathOf("file"), Waiting::kNever);
  ASSERT_TRUE(file);
  info = files.LookAtOpen(file);
  files.Close(file);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->kind, FileKind::kRegular);

  // A pipe of the test's own, as a FIFO shows under wine.
  const std::string pipe = "\\\\.\\pipe\\twconfig-test-" + std::to_string(::GetCurrentProcessId());
  const windows::OwnedHandle server(::CreateNamedPipeW(windows::Widen(pipe)->c_str(), PIPE_ACCESS_DUPLEX,
                                                       PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr));
  ASSERT_TRUE(server);
  info = files.LookAt(pipe, Links::kFollowed);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->kind, FileKind::kOther);

  EXPECT_FALSE(files.LookAt(PathOf("missing"), Links::kFollowed));
  EXPECT_EQ(errno, ENOENT);
  EXPECT_FALSE(files.LookAtOpen(FileHandle{}));
  EXPECT_EQ(errno, EBADF);
}

TEST_F(WindowsFileSystemTest, ReadAtLeavesTheFilePositionWhereItWas) {
  Create("file", "0123456789");
  const FileHandle file = files.OpenToRead(PathOf("file"), Waiting::kNever);
  ASSERT_TRUE(file);
  char buffer[4] = {};
  ASSERT_EQ(files.Read(file, buffer, 2), 2);
  ASSERT_EQ(files.ReadAt(file, buffer, 3, 6), 3);
  EXPECT_EQ(std::string(buffer, 3), "678");
  ASSERT_EQ(files.Read(file, buffer, 2), 2);
  EXPECT_EQ(std::string(buffer, 2), "23");
  EXPECT_EQ(files.ReadAt(file, buffer, 3, 100), 0);  // past the end: nothing, no error
  files.Close(file);
}

TEST_F(WindowsFileSystemTest, NamesInAnyScriptAreListedAsUtf8) {
  const std::vector<std::string> names = {"J\xC3\xBCrgen.cfg", "\xCE\x94\xCE\xBF\xCE\xBA", "plain"};
  for (const std::string& name : names) Create(name, "");
  std::vector<std::string> listed;
  ASSERT_TRUE(files.ListDirectory(dir.path(), listed));
  std::sort(listed.begin(), listed.end());
  std::vector<std::string> expected = names;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);
  EXPECT_FALSE(files.ListDirectory(PathOf("missing"), listed));
  EXPECT_EQ(errno, ENOENT);
}

// Mode 0400 is the read-only attribute: the file is then not writable, and
// the save says it is read-only rather than replacing it.
TEST_F(WindowsFileSystemTest, AReadOnlyFileIsNotWritableAndNotReplaced) {
  Create("TWINTALK.CFG", "old");
  Create("other", "");
  const FileHandle file = files.OpenToRead(PathOf("TWINTALK.CFG"), Waiting::kNever);
  ASSERT_TRUE(file);
  ASSERT_EQ(files.SetPermissions(file, 0400), 0);
  files.Close(file);
  const std::optional<FileInfo> info = files.LookAt(PathOf("TWINTALK.CFG"), Links::kFollowed);
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->read_only);
  EXPECT_FALSE(info->permissions);
  EXPECT_FALSE(files.MayWrite(PathOf("TWINTALK.CFG")));
  EXPECT_EQ(errno, EACCES);
  EXPECT_TRUE(files.MayWrite(PathOf("other")));
  EXPECT_TRUE(files.MayWrite(dir.path()));
  EXPECT_FALSE(files.MayWrite(PathOf("missing")));
  EXPECT_EQ(errno, ENOENT);

  const WriteOutcome outcome = ReplaceFileContent(files, PathOf("TWINTALK.CFG"), "new");
  ASSERT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.error->error_number, kReadOnlyFile);
  EXPECT_EQ(Content("TWINTALK.CFG"), "old");
  SetFileAttributesW(windows::Widen(PathOf("TWINTALK.CFG"))->c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The old file's DACL, and whether it is protected from the directory's.
struct Dacl {
  std::vector<unsigned char> bytes;
  bool is_protected = false;
  friend bool operator==(const Dacl&, const Dacl&) = default;
};

Dacl DaclOf(const std::wstring& path) {
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  Dacl found;
  if (::GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                              &dacl, nullptr, &descriptor) != ERROR_SUCCESS) {
    ADD_FAILURE() << "no DACL for the file";
    return found;
  }
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  ::GetSecurityDescriptorControl(descriptor, &control, &revision);
  found.is_protected = (control & SE_DACL_PROTECTED) != 0;
  if (dacl) {
    const auto* first = reinterpret_cast<const unsigned char*>(dacl);
    found.bytes.assign(first, first + dacl->AclSize);
  }
  ::LocalFree(descriptor);
  return found;
}

// A DACL that lets the user running the tests alone at the file, as a SysOp
// would keep the passwords to himself.
void LetOnlyTheUserAt(const std::wstring& path) {
  HANDLE token = nullptr;
  ASSERT_TRUE(::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token));
  unsigned char user_buffer[256];
  DWORD size = 0;
  ASSERT_TRUE(::GetTokenInformation(token, TokenUser, user_buffer, sizeof user_buffer, &size));
  ::CloseHandle(token);
  const PSID user = reinterpret_cast<TOKEN_USER*>(user_buffer)->User.Sid;
  unsigned char acl_buffer[256];
  auto* acl = reinterpret_cast<PACL>(acl_buffer);
  ASSERT_TRUE(::InitializeAcl(acl, sizeof acl_buffer, ACL_REVISION));
  ASSERT_TRUE(::AddAccessAllowedAce(acl, ACL_REVISION, FILE_ALL_ACCESS, user));
  ASSERT_EQ(::SetNamedSecurityInfoW(const_cast<wchar_t*>(path.c_str()), SE_FILE_OBJECT,
                                    DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr,
                                    nullptr, acl, nullptr),
            static_cast<DWORD>(ERROR_SUCCESS));
}

// The safe save: the new content takes the old file's place, which keeps its
// attributes, and no temporary file is left beside it.
TEST_F(WindowsFileSystemTest, TheSaveReplacesTheFileAndKeepsItsAttributes) {
  Create("TWINTALK.CFG", "old content");
  const std::wstring wide = *windows::Widen(PathOf("TWINTALK.CFG"));
  ASSERT_TRUE(::SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN));
  const WriteOutcome outcome = ReplaceFileContent(files, PathOf("TWINTALK.CFG"), "new");
  ASSERT_TRUE(outcome.ok()) << outcome.error->error_number;
  EXPECT_EQ(Content("TWINTALK.CFG"), "new");
  EXPECT_TRUE(::GetFileAttributesW(wide.c_str()) & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"TWINTALK.CFG"});
  // A file not hidden stays so, although its temporary file was a hidden one.
  ASSERT_TRUE(::SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_ARCHIVE));
  ASSERT_TRUE(ReplaceFileContent(files, PathOf("TWINTALK.CFG"), "newer").ok());
  EXPECT_FALSE(::GetFileAttributesW(wide.c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

bool RunsUnderWine() {
  const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// A SysOp who keeps the file to himself keeps it so: the new file has the old
// one's DACL, protected from the directory's as it was.
TEST_F(WindowsFileSystemTest, TheSaveKeepsTheFilesDacl) {
  if (RunsUnderWine()) {
    GTEST_SKIP() << "wine makes a DACL of the Unix mode; the wine tests check what a save does to the mode";
  }
  Create("TWINTALK.CFG", "old content");
  const std::wstring wide = *windows::Widen(PathOf("TWINTALK.CFG"));
  LetOnlyTheUserAt(wide);
  const Dacl before = DaclOf(wide);
  ASSERT_TRUE(before.is_protected);
  const WriteOutcome outcome = ReplaceFileContent(files, PathOf("TWINTALK.CFG"), "new");
  ASSERT_TRUE(outcome.ok()) << outcome.error->error_number;
  EXPECT_EQ(Content("TWINTALK.CFG"), "new");
  EXPECT_TRUE(DaclOf(wide) == before);
}

// However often the file is saved, a reader looking for it all the while
// finds it every time, and never empty: the new file takes the old one's
// place in one step.
TEST_F(WindowsFileSystemTest, AReaderNeverFindsTheFileMissingWhileItIsSaved) {
  Create("TWINTALK.CFG", "first");
  const std::wstring wide = *windows::Widen(PathOf("TWINTALK.CFG"));
  std::atomic<bool> saving{true};
  std::atomic<long> looks{0}, missing{0};
  std::thread reader([&] {
    while (saving) {
      WIN32_FILE_ATTRIBUTE_DATA found{};
      if (!::GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &found) ||
          (found.nFileSizeLow == 0 && found.nFileSizeHigh == 0)) {
        ++missing;
      }
      ++looks;
    }
  });
  constexpr int kSaves = 200;
  int saved = 0;
  for (; saved < kSaves; ++saved) {
    const WriteOutcome outcome =
        ReplaceFileContent(files, PathOf("TWINTALK.CFG"), "save " + std::to_string(saved));
    if (!outcome.ok()) break;
  }
  saving = false;
  reader.join();
  EXPECT_EQ(saved, kSaves);
  EXPECT_EQ(missing, 0) << "missing in " << missing << " of " << looks << " looks";
  EXPECT_GT(looks, kSaves);
  EXPECT_EQ(Content("TWINTALK.CFG"), "save " + std::to_string(kSaves - 1));
}

TEST_F(WindowsFileSystemTest, RenameTakesTheOldNamesPlace) {
  Create("new", "N");
  Create("old", "O");
  ASSERT_EQ(files.Rename(PathOf("new"), PathOf("old")), 0);
  EXPECT_EQ(Content("old"), "N");
  EXPECT_EQ(files.Rename(PathOf("new"), PathOf("old")), -1);
  EXPECT_EQ(errno, ENOENT);
  ASSERT_EQ(files.Rename(PathOf("old"), PathOf("fresh")), 0);  // to a name not taken yet
  EXPECT_EQ(Content("fresh"), "N");
}

// A save's hold on the directory holds back another save there (in another
// thread, as two twconfigs would be) until it ends; only a directory is held.
TEST_F(WindowsFileSystemTest, AHeldDirectoryHoldsBackTheNextSaveUntilReleased) {
  Create("file", "x");
  const windows::OwnedHandle directory(
      ::CreateFileW(windows::Widen(dir.path())->c_str(), FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  ASSERT_TRUE(directory);
  const auto free = [&] {
    bool taken = false;
    std::thread other([&] { taken = windows::DirectoryMutex::Take(directory.get(), false).has_value(); });
    other.join();
    return taken;
  };
  std::unique_ptr<SaveDirectoryHold> held = files.HoldSaveDirectory(dir.path());
  ASSERT_TRUE(held);
  EXPECT_TRUE(held->locked());
  EXPECT_FALSE(free());
  // The rename writes the directory's entry through: nothing left to flush.
  EXPECT_EQ(held->Flush(), DirectoryFlush::kWithTheRename);
  held.reset();
  EXPECT_TRUE(free());
  bool next_held = false;
  std::thread next([&] {
    const std::unique_ptr<SaveDirectoryHold> hold = files.HoldSaveDirectory(dir.path());
    next_held = hold && hold->locked();
  });
  next.join();
  EXPECT_TRUE(next_held);

  EXPECT_FALSE(files.HoldSaveDirectory(PathOf("file")));
  EXPECT_EQ(errno, ENOTDIR);
  EXPECT_FALSE(files.HoldSaveDirectory(PathOf("missing")));
  EXPECT_EQ(errno, ENOENT);
}

// A link is read one step, as it was made: a chain is followed link by link
// by whoever reads it, and a dangling link still says where it leads.
TEST_F(WindowsFileSystemTest, ALinkIsReadOneStep) {
  Create("door.cfg", "x");
  std::string target;
  EXPECT_FALSE(files.Readlink(PathOf("door.cfg"), target));
  EXPECT_EQ(errno, EINVAL);
  // Wine says it made one and makes none.
  const auto link = [&](const char* name, const wchar_t* target) {
    const std::wstring path = *windows::Widen(PathOf(name));
    return ::CreateSymbolicLinkW(path.c_str(), target, SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) != 0 &&
           ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES &&
           (::GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);
  };
  if (!link("second", L"door.cfg")) GTEST_SKIP() << "this system makes no symbolic link here";
  ASSERT_TRUE(link("TWINTALK.CFG", L"second"));
  ASSERT_TRUE(link("dangling", L"none\\new.cfg"));
  ASSERT_TRUE(files.Readlink(PathOf("TWINTALK.CFG"), target));
  EXPECT_EQ(target, "second");
  ASSERT_TRUE(files.Readlink(PathOf("second"), target));
  EXPECT_EQ(target, "door.cfg");
  ASSERT_TRUE(files.Readlink(PathOf("dangling"), target));
  EXPECT_EQ(target, "none\\new.cfg");
  // A look at the link itself sees a link; a look through it, the file.
  const std::optional<FileInfo> itself = files.LookAt(PathOf("TWINTALK.CFG"), Links::kNotFollowed);
  const std::optional<FileInfo> through = files.LookAt(PathOf("TWINTALK.CFG"), Links::kFollowed);
  ASSERT_TRUE(itself && through);
  EXPECT_EQ(itself->kind, FileKind::kLink);
  EXPECT_EQ(through->kind, FileKind::kRegular);
  EXPECT_FALSE(files.LookAt(PathOf("dangling"), Links::kFollowed));
  EXPECT_EQ(errno, ENOENT);
}

// A mutex given another's place lets go of its own directory first; the one
// moved keeps its directory held.
TEST_F(WindowsFileSystemTest, AMutexMovedOverAnotherLetsGoOfThatOnesDirectory) {
  ASSERT_EQ(::CreateDirectoryW(windows::Widen(PathOf("first"))->c_str(), nullptr), TRUE);
  ASSERT_EQ(::CreateDirectoryW(windows::Widen(PathOf("second"))->c_str(), nullptr), TRUE);
  const auto open = [&](const char* name) {
    return windows::OwnedHandle(::CreateFileW(windows::Widen(PathOf(name))->c_str(), FILE_READ_ATTRIBUTES,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  };
  const windows::OwnedHandle first = open("first"), second = open("second");
  ASSERT_TRUE(first && second);
  // Whether another thread, as another twconfig would, finds the directory free.
  const auto free = [](HANDLE directory) {
    bool taken = false;
    std::thread other([&] { taken = windows::DirectoryMutex::Take(directory, false).has_value(); });
    other.join();
    return taken;
  };
  std::optional<windows::DirectoryMutex> held = windows::DirectoryMutex::Take(first.get(), true);
  std::optional<windows::DirectoryMutex> moved = windows::DirectoryMutex::Take(second.get(), true);
  ASSERT_TRUE(held && moved);
  EXPECT_FALSE(free(first.get()));
  *held = std::move(*moved);
  EXPECT_TRUE(free(first.get()));
  EXPECT_FALSE(free(second.get()));
  held.reset();
  EXPECT_TRUE(free(second.get()));
}

TEST(DirectoryMutexName, OneDirectoryWhateverItsLetterCaseAndNoOther) {
  using windows::DirectoryMutexName;
  EXPECT_EQ(DirectoryMutexName(L"C:\\BBS\\Node1"), DirectoryMutexName(L"c:\\bbs\\NODE1"));
  EXPECT_NE(DirectoryMutexName(L"C:\\BBS\\Node1"), DirectoryMutexName(L"C:\\BBS\\Node2"));
  EXPECT_NE(DirectoryMutexName(L"C:\\BBS"), DirectoryMutexName(L"D:\\BBS"));
  const std::wstring name = DirectoryMutexName(L"C:\\BBS\\Node1");
  EXPECT_EQ(name.rfind(L"Local\\", 0), 0u);
  EXPECT_EQ(name.find(L'\\', 6), std::wstring::npos);
}

}  // namespace
}  // namespace tw::test
