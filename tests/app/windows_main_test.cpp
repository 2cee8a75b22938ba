// twconfig.exe from a script on Windows: the command line's round trip, with
// arguments in any script, output as UTF-8 bytes when redirected, messages on
// standard error and the same exit statuses as on Unix. Runs the built
// twconfig.exe, which sits beside this test program.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/windows/wide_text.h"
#include "support/config_dir.h"

namespace tw::test {
namespace {

using windows::Narrow;
using windows::Widen;

// Starts the real twconfig.exe as a child process and judges it as a script would, by its exit
// status and the bytes on its two output streams. The fixture's Run() quotes the arguments, gives
// the child files as standard streams, waits for it and returns the result in this struct; the
// tests then compare it and the files left on disk. Texts are UTF-8 here and are widened just
// before each Windows call. The status begins at 0xFFFFFFFF, so a child that never started or
// never finished cannot pass for one that ended with 0 or 2.
struct ExeRun {
  DWORD status = 0xFFFFFFFF;
  std::string out, err;
};

// Quotes every argument, so one with a blank, such as "From Pipe", reaches the program whole. A
// quote inside gets a backslash before it: a"b becomes "a\"b".
std::wstring Quoted(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  for (const wchar_t c : argument) {
    if (c == L'"') quoted += L'\\';
    quoted += c;
  }
  return quoted + L"\"";
}

std::string ReadBytes(const std::string& path) {
  // Binary, because text mode would turn each CR LF into a line feed and the comparisons with the
  // exact file content would fail. A file that cannot be opened reads as empty.
  std::ifstream in(std::filesystem::path(*Widen(path)), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ProgramBesideUs() {
  wchar_t self[MAX_PATH];
  // The length returned leaves out the terminating null, so it is just the count of characters to
  // take.
  const DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  return JoinPath(DirectoryOf(Narrow(std::wstring(self, length))), "twconfig.exe");
}

class CommandLineRoundTrip : public ::testing::Test {
 protected:
  // twconfig.exe with these (UTF-8) arguments, from directory `cwd`, its
  // standard streams files of ours; input from `input` when given.
  ExeRun Run(const std::vector<std::string>& arguments, const std::string& program = ProgramBesideUs(),
             const std::string& input = "") {
    // The command line must be a writable string, since CreateProcessW may change the buffer it is
    // given.
    std::wstring command = Quoted(*Widen(program));
    for (const std::string& argument : arguments) command += L" " + Quoted(*Widen(argument));
    // TRUE makes the handles opened with it inheritable. Together with the TRUE passed to
    // CreateProcessW it lets the child use them as its standard streams.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const std::string out_path = JoinPath(streams.path(), "out"), err_path = JoinPath(streams.path(), "err"),
                      in_path = JoinPath(streams.path(), "in");
    // The temporary stream is closed at the end of this statement, so the input is complete on
    // disk before the child's handle to it is opened.
    std::ofstream(std::filesystem::path(*Widen(in_path)), std::ios::binary) << input;
    auto open = [&](const std::string& path, DWORD access, DWORD creation) {
      return ::CreateFileW(Widen(path)->c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                           creation, FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = open(in_path, GENERIC_READ, OPEN_EXISTING);
    // CREATE_ALWAYS empties the file, so a second Run() in the same test does not see output of
    // the first.
    startup.hStdOutput = open(out_path, GENERIC_WRITE, CREATE_ALWAYS);
    startup.hStdError = open(err_path, GENERIC_WRITE, CREATE_ALWAYS);
    PROCESS_INFORMATION child{};
    ExeRun run;
    const std::wstring directory = *Widen(cwd.path());
    // No application name is passed: Windows takes the program from the first part of the command
    // line, which is why that part is quoted too.
    if (::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                         directory.c_str(), &startup, &child)) {
      // Waits two minutes at most. A child still running then is ended, and since its exit code is
      // not fetched the status stays 0xFFFFFFFF.
      if (::WaitForSingleObject(child.hProcess, 120000) == WAIT_OBJECT_0) {
        ::GetExitCodeProcess(child.hProcess, &run.status);
      } else {
        ::TerminateProcess(child.hProcess, 99);
      }
      ::CloseHandle(child.hThread);
      ::CloseHandle(child.hProcess);
    } else {
      ADD_FAILURE() << "cannot start " << program << ": " << ::GetLastError();
    }
    for (const HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError})
      ::CloseHandle(handle);
    run.out = ReadBytes(out_path);
    run.err = ReadBytes(err_path);
    return run;
  }

  // Three separate directories, so a file created in the wrong place shows up and the stream files
  // never mix with the files under test.
  ConfigDir dir;      // where TWINTALK.CFG is
  ConfigDir cwd;      // where twconfig.exe is started
  ConfigDir streams;  // its standard streams
};

TEST_F(CommandLineRoundTrip, InitSetGetAndListGiveBackWhatWasSet) {
  const std::string file = JoinPath(dir.path(), "TWINTALK.CFG");
  ExeRun run = Run({"--init", dir.path()});
  ASSERT_EQ(run.status, 0u) << run.err;
  EXPECT_EQ(run.out + run.err, "");
  EXPECT_EQ(ReadBytes(file), JoinLines(DefaultLines()));

  const std::string name = "J\xC3\xBCrgen \xC3\x96ls";  // shown and taken as UTF-8
  run = Run({"--set", "paging.sysop-name=" + name, "--set", "paging.cosysop-1-name=Byte", file});
  ASSERT_EQ(run.status, 0u) << run.err;
  run = Run({"--get", "paging.sysop-name", "--get", "paging.cosysop-1-name", file});
  EXPECT_EQ(run.status, 0u) << run.err;
  // The values come one to a line, in the order the keys were asked for.
  EXPECT_EQ(run.out, name + "\nByte\n");
  EXPECT_EQ(run.err, "");

  // The file holds the name in the door's code page, the rest as the
  // defaults, in the 100 lines a save writes.
  std::vector<std::string> lines = DefaultLines();
  lines.resize(100);
  // Each umlaut is two bytes on the command line and one in the file: C3 BC becomes 81 and C3 96
  // becomes 99.
  lines[1] = "J\x81rgen \x99ls";
  lines[2] = "Byte";
  EXPECT_EQ(ReadBytes(file), JoinLines(lines));

  run = Run({"--list", file});
  EXPECT_EQ(run.status, 0u);
  EXPECT_NE(run.out.find("paging.sysop-name=" + name + "\n"), std::string::npos) << run.out;
}

TEST_F(CommandLineRoundTrip, RefusalsGoToStandardErrorWithTheirStatus) {
  ASSERT_EQ(Run({"--init", dir.path()}).status, 0u);
  struct Case {
    std::vector<std::string> arguments;
    DWORD status;
    const char* says;
  };
  // Each refusal must give status 2 and leave standard output empty, so a script reading it never
  // takes a message for a value. The last case repeats the --init done above, and the existing
  // file makes it fail.
  const Case cases[] = {
      {{"--get", "no.such-key", dir.path()}, 2, "unknown setting"},
      {{"--bogus"}, 2, "try twconfig --help"},
      {{"--get", "paging.sysop-name", JoinPath(dir.path(), "missing.cfg")}, 2, "cannot be read"},
      {{"--init", dir.path()}, 2, ""},
  };
  for (const Case& c : cases) {
    const ExeRun run = Run(c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments[0] << ": " << run.err;
    EXPECT_EQ(run.out, "") << c.arguments[0];
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

TEST_F(CommandLineRoundTrip, WithoutPathTheFileBesideTheProgramIsUsed) {
  // The copy puts the program in a directory different from the one it is started in; only then
  // can the two be told apart.
  const std::string copy = JoinPath(dir.path(), "twconfig.exe");
  ASSERT_TRUE(::CopyFileW(Widen(ProgramBesideUs())->c_str(), Widen(copy)->c_str(), FALSE));
  ExeRun run = Run({"--init"}, copy);
  ASSERT_EQ(run.status, 0u) << run.err;
  EXPECT_EQ(ReadBytes(JoinPath(dir.path(), "TWINTALK.CFG")), JoinLines(DefaultLines()));
  // Nothing may have been created in the current directory.
  EXPECT_EQ(FilesIn(cwd.path()), std::vector<std::string>{});
  run = Run({"--help"}, copy);
  EXPECT_NE(run.out.find(JoinPath(dir.path(), "TWINTALK.CFG")), std::string::npos) << run.out;
}

// The help speaks of the program and the paths of this system.
TEST_F(CommandLineRoundTrip, HelpAndVersionNameTheExeAndWindowsPaths) {
  const ExeRun help = Run({"--help"});
  // The leading line feed ties the match to the start of a line.
  EXPECT_NE(help.out.find("\ntwconfig.exe --list [--changed] [PATH]"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("twconfig.exe --list C:\\BBS\\NODE1 | twconfig.exe --set-from - C:\\BBS\\NODE2"),
            std::string::npos)
      << help.out;
  EXPECT_EQ(help.out.find("/srv/"), std::string::npos) << help.out;
  EXPECT_EQ(Run({"--version"}).out.rfind("twconfig.exe 1.", 0), 0u);
}

TEST_F(CommandLineRoundTrip, AnArgumentInAnyScriptNamesItsFile) {
  // A Greek name with a blank and a digit tests the conversion to wide characters and the quoting
  // at once.
  const std::string directory = JoinPath(dir.path(), "\xCE\x9A\xCF\x8C\xCE\xBC\xCE\xB2\xCE\xBF\xCF\x82 1");
  ASSERT_TRUE(::CreateDirectoryW(Widen(directory)->c_str(), nullptr));
  ExeRun run = Run({"--init", directory});
  ASSERT_EQ(run.status, 0u) << run.err;
  run = Run({"--set", "paging.sysop-name=Node", directory});
  ASSERT_EQ(run.status, 0u) << run.err;
  run = Run({"--get", "paging.sysop-name", directory});
  EXPECT_EQ(run.out, "Node\n");
  EXPECT_EQ(FilesIn(directory), std::vector<std::string>{"TWINTALK.CFG"});
}

TEST_F(CommandLineRoundTrip, SetFromReadsStandardInput) {
  ASSERT_EQ(Run({"--init", dir.path()}).status, 0u);
  // The program is named only because the input is the parameter after it; it is the same as the
  // default.
  ExeRun run = Run({"--set-from", "-", dir.path()}, ProgramBesideUs(), "paging.sysop-name=From Pipe\n");
  ASSERT_EQ(run.status, 0u) << run.err;
  run = Run({"--get", "paging.sysop-name", dir.path()});
  EXPECT_EQ(run.out, "From Pipe\n");
}

}  // namespace
}  // namespace tw::test
