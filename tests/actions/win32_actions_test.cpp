// The actions through the real Win32 launcher: the clipboard, programs
// started by the shell and by command line (a recording stand-in), the
// command interpreter on odd folder names, and the raising of browser
// windows.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "action_fixture.h"
#include "actions/win32/browser_windows.h"
#include "actions/win32/win32_action_hooks.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_launcher.h"
#include "platform/win32/window_base.h"
#include "support/win32_folders.h"

namespace dv::test {
namespace {

// The first call only measures the converted length, and the second fills a buffer of that size.
std::wstring FromUtf8(const std::string& text) {
  if (text.empty()) return {};
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
  return out;
}

std::string OwnFolder() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  return Narrow(folder.substr(0, folder.find_last_of(L'\\')));
}

// The trailing backslash is dropped so that base_ + "\\" never doubles it.
std::string TempFolder() {
  wchar_t path[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, path);
  std::wstring folder(path);
  if (!folder.empty() && folder.back() == L'\\') folder.pop_back();
  return Narrow(folder);
}

bool Exists(const std::string& path) {
  return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A show value of -2 marks a record that was never parsed. The recorder itself writes -1 when no
// window state was asked for.
struct Record {
  std::wstring commandLine, folder;
  int show = -2;
};

// Starts command lines as the real launcher does and waits for each to end,
// so that a test can look at what it did.
class WaitingLauncher final : public Launcher {
 public:
  bool ShellOpen(const std::string&, const std::string&, bool) override { return false; }
  bool ShellFind(const std::string&) override { return false; }
  // It returns true only when the started process has ended within 30 seconds, so the program's
  // effects are complete when the action returns.
  bool StartProgram(const std::string& commandLine, const std::string& currentFolder,
                    bool maximized) override {
    UniqueHandle process;
    if (!StartCommandLine(commandLine, currentFolder, maximized, &process)) return false;
    return WaitForSingleObject(process.get(), 30000) == WAIT_OBJECT_0;
  }
  bool SetClipboardText(const std::string&) override { return false; }
};

class Win32ActionsTest : public ActionsTest {
 protected:
  // Each test starts from an emptied folder. The record file's path goes into this process's
  // environment so that the started recorder can find it.
  Win32ActionsTest() {
    base_ = TempFolder() + "\\dv_actions_test";
    RemoveTree(Wide(base_));
    CreateDirectoryW(Wide(base_).c_str(), nullptr);
    recorder_ = OwnFolder() + "\\" + DV_RECORD_START;
    recordFile_ = base_ + "\\record.txt";
    SetEnvironmentVariableW(L"DV_RECORD_FILE", Wide(recordFile_).c_str());
  }
  ~Win32ActionsTest() override { RemoveTree(Wide(base_)); }

  std::string Folder(const std::string& name) {
    const std::string path = base_ + "\\" + name;
    EXPECT_TRUE(CreateDirectoryW(Wide(path).c_str(), nullptr)) << path;
    return path;
  }

  // The lines of the record file once it holds count of them; started
  // programs run on their own, so this waits for them (not a timing test:
  // the limit only keeps a broken run from hanging).
  std::vector<Record> Records(size_t count) {
    std::vector<Record> records;
    // The whole file is read again on each attempt, up to 400 tries 50 ms apart, about 20 seconds
    // in all.
    for (int attempt = 0; attempt < 400; ++attempt) {
      records.clear();
      std::ifstream in(recordFile_, std::ios::binary);
      std::string line;
      while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string commandLine, folder, show;
        std::getline(fields, commandLine, '\t');
        std::getline(fields, folder, '\t');
        std::getline(fields, show, '\t');
        records.push_back({FromUtf8(commandLine), FromUtf8(folder), std::stoi(show)});
      }
      if (records.size() >= count) return records;
      Sleep(50);
    }
    return records;
  }

  // The arguments after the program's own name in a recorded command line.
  static std::wstring Arguments(const std::wstring& commandLine) {
    // A quoted program name ends after its closing quote, and an unquoted one at the first blank.
    // The blanks that follow are skipped, so "\"C:\\r.exe\" /e,x" gives "/e,x".
    size_t end = commandLine[0] == L'"' ? commandLine.find(L'"', 1) + 1 : commandLine.find(L' ');
    if (end == std::wstring::npos) return L"";
    while (end < commandLine.size() && commandLine[end] == L' ') ++end;
    return commandLine.substr(end);
  }

  Win32FileSystem realFs;
  Win32Launcher realLauncher;
  std::string base_, recorder_, recordFile_;
};

TEST_F(Win32ActionsTest, ClipboardHoldsTheCopiedPath) {
  FolderActions real(drives, options, dialogs, realLauncher, realFs, hooks, "C:\\windows");
  // The clipboard text must equal the wide form of the path, so non-ASCII bytes have to survive
  // the same conversion the rest of the code uses.
  for (const std::string& path : {std::string("E:\\"), std::string("C:\\Donn\xE9"
                                                                   "es\\a&b \x80")}) {
    ASSERT_TRUE(real.CopyPathToClipboard(path));
    ASSERT_TRUE(OpenClipboard(nullptr));
    const HANDLE data = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(data, nullptr);
    const auto* text = static_cast<const wchar_t*>(GlobalLock(data));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::wstring(text), Wide(path));
    GlobalUnlock(data);
    CloseClipboard();
  }
  EXPECT_THAT(Shown(), ::testing::IsEmpty());
}

TEST_F(Win32ActionsTest, ExploreAndSearchHandTheShellTheExactArguments) {
  const std::string folder = Folder("Data a&b^c (1) 50%");
  FolderActions real(drives, options, dialogs, realLauncher, realFs, hooks, "C:\\windows");
  const std::wstring quoted = L"\"" + Wide(folder) + L"\"";
  // Each program is waited for before the next starts: the shell starts
  // them on their own, in no fixed order.
  options.FileExplorer = recorder_ + " /e";
  options.FileExplorerRunMaximized = 1;
  // Records(n) waits until n lines exist, so each check sees the program just started. A maximized
  // option shows up as SW_SHOWMAXIMIZED, and 0 as SW_SHOWNORMAL.
  ASSERT_TRUE(real.ExploreFolder(folder));
  std::vector<Record> records = Records(1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(Arguments(records[0].commandLine), L"/e," + quoted);
  EXPECT_EQ(records[0].show, SW_SHOWMAXIMIZED);

  options.FileExplorer = recorder_;  // no "/": the quoted path alone
  options.FileExplorerRunMaximized = 0;
  ASSERT_TRUE(real.ExploreFolder(folder));
  records = Records(2);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(Arguments(records[1].commandLine), quoted);
  EXPECT_EQ(records[1].show, SW_SHOWNORMAL);

  options.FileSearchApp = recorder_ + " /in";
  ASSERT_TRUE(real.SearchFilesInFolder(folder));
  records = Records(3);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(Arguments(records[2].commandLine), L"/in," + quoted);
  EXPECT_THAT(Shown(), ::testing::IsEmpty());
}

// The browser message names only the program part of the option, while the shell failure message
// carries no name.
TEST_F(Win32ActionsTest, MissingProgramIsReported) {
  FolderActions real(drives, options, dialogs, realLauncher, realFs, hooks, "C:\\windows");
  options.FileExplorer = base_ + "\\no such browser.exe /e";
  EXPECT_FALSE(real.ExploreFolder(base_));
  options.CommandShell = base_ + "\\nothing.exe ";
  EXPECT_FALSE(real.OpenCommandPrompt(base_));
  EXPECT_THAT(Shown(), ::testing::ElementsAre("Typed: Could Not Start File Browser : " + base_ +
                                                  "\\no such browser.exe",
                                              "Typed: Could not launch Command Shell "));
}

TEST_F(Win32ActionsTest, CommandInterpreterGetsTheWholeNameAndStartsInTheFolder) {
  WaitingLauncher waiting;
  FolderActions real(drives, options, dialogs, waiting, realFs, hooks, "C:\\windows");
  // With "/c", the interpreter runs the recorder with the quoted folder as its argument, and the "
  // && X:" part becomes a second command after it.
  options.CommandShell = "cmd.exe /c " + recorder_ + " ";
  const std::string names[] = {"a&b^c", "x (1) & y", "p%windir%q"};
  for (const std::string& name : names) ASSERT_TRUE(real.OpenCommandPrompt(Folder(name)));
  const std::vector<Record> records = Records(3);
  ASSERT_EQ(records.size(), 3u);
  // Only the first two names are compared, because the interpreter may expand the third one's
  // %windir%. That one is printed instead.
  for (size_t i = 0; i < 2; ++i) {
    // The interpreter handed the quoted name on in one piece (with the
    // blank before its " && ").
    EXPECT_EQ(Arguments(records[i].commandLine), L"\"" + Wide(base_ + "\\" + names[i]) + L"\" ");
  }
  // Whatever the interpreter makes of %windir%, the prompt is in the folder.
  std::printf("%%windir%% in a name reached the program as: %ls\n",
              Arguments(records[2].commandLine).c_str());
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(records[i].folder, Wide(base_ + "\\" + names[i])) << i;
  }
  EXPECT_THAT(Shown(), ::testing::IsEmpty());
}

TEST_F(Win32ActionsTest, NothingAfterAnAmpersandInTheNameRuns) {
  WaitingLauncher waiting;
  // The first start shows that this interpreter runs the text after an unquoted ampersand (here it
  // makes "hit" in base_). Without that, the check below would prove nothing.
  const std::string folder = Folder("x& mkdir hit");
  // The unquoted line of old: the interpreter runs what follows the &.
  ASSERT_TRUE(waiting.StartProgram("cmd.exe /c cd " + folder + " && C:", base_, false));
  ASSERT_TRUE(Exists(base_ + "\\hit")) << "this cmd.exe does not split at &: test meaningless";
  RemoveDirectoryW(Wide(base_ + "\\hit").c_str());

  // Through OpenCommandPrompt the name is quoted, so no "hit" folder appears either in base_ or in
  // the named folder.
  FolderActions real(drives, options, dialogs, waiting, realFs, hooks, "C:\\windows");
  options.CommandShell = "cmd.exe /c cd ";
  ASSERT_TRUE(real.OpenCommandPrompt(folder));
  EXPECT_FALSE(Exists(base_ + "\\hit"));
  EXPECT_FALSE(Exists(folder + "\\hit"));
  EXPECT_THAT(Shown(), ::testing::IsEmpty());
}

// Windows of the browser's class, made by the test itself.
class BrowserWindowsTest : public ::testing::Test {
 protected:
  BrowserWindowsTest() {
    // Without an owner, these windows get the default handling.
    RegisterWindowClass(WindowClass{.name = L"CabinetWClass", .cursor = nullptr});
    RegisterWindowClass(WindowClass{.name = L"DvOtherWindow", .cursor = nullptr});
  }
  ~BrowserWindowsTest() override {
    for (const HWND w : windows_) DestroyWindow(w);
  }
  // Windows start minimized, so IsIconic tells which ones RaiseBrowserWindows restored.
  HWND Make(const wchar_t* className, const std::string& title) {
    const HWND w = CreateWindowExW(0, className, Wide(title).c_str(), WS_OVERLAPPEDWINDOW, 10, 10,
                                   300, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ShowWindow(w, SW_SHOWMINIMIZED);
    windows_.push_back(w);
    return w;
  }
  std::vector<HWND> windows_;
};

// Only a window of the browser's class whose title equals the path exactly is raised, and the
// count returned is 1. A longer title, a different case or another class stays minimized.
TEST_F(BrowserWindowsTest, OnlyBrowserWindowsWithTheExactTitleComeBack) {
  const HWND match = Make(L"CabinetWClass", "C:\\Data\\Caf\xE9");
  const HWND longer = Make(L"CabinetWClass", "C:\\Data\\Caf\xE9\\Sub");
  const HWND otherCase = Make(L"CabinetWClass", "c:\\data\\caf\xE9");
  const HWND otherClass = Make(L"DvOtherWindow", "C:\\Data\\Caf\xE9");
  ASSERT_TRUE(IsIconic(match));
  EXPECT_EQ(RaiseBrowserWindows("C:\\Data\\Caf\xE9"), 1);
  EXPECT_FALSE(IsIconic(match));
  EXPECT_TRUE(IsIconic(longer));
  EXPECT_TRUE(IsIconic(otherCase));
  EXPECT_TRUE(IsIconic(otherClass));
}

// The Win32 half of the hooks; the catalog half is the main window's.
class PlainWin32Hooks final : public Win32ActionHooks {
 public:
  // Each pure hook is stubbed so that the scope objects inherited from Win32ActionHooks can be
  // tested alone.
  bool TestPath(const std::string&, int) override { return false; }
  void DriveOnline(int) override {}
  void DriveOffline(int) override {}
  void RefreshDriveList() override {}
  void HideMain() override {}
  bool CatalogFileExists(int) override { return false; }
  bool LoadCatalog(int) override { return false; }
  void ShowInvalidCatalogMessage(int) override {}
  bool StartMonitoring(int) override { return false; }
  void RebuildDriveFilter() override {}
};

// The quiet scope sets SEM_FAILCRITICALERRORS and restores the exact earlier mode, not just that
// flag. The busy scope shows the wait cursor and puts back whichever cursor was current before.
TEST(Win32ActionHooksTest, ScopesHoldTheirStateAndGiveItBack) {
  PlainWin32Hooks hooks;
  const UINT before = GetThreadErrorMode();
  {
    const auto quiet = hooks.QuietCriticalErrors();
    EXPECT_TRUE(GetThreadErrorMode() & SEM_FAILCRITICALERRORS);
  }
  EXPECT_EQ(GetThreadErrorMode(), before);

  const HCURSOR arrow = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  SetCursor(arrow);
  {
    const auto busy = hooks.BusyCursor();
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT)));
  }
  EXPECT_EQ(GetCursor(), arrow);
}

}  // namespace
}  // namespace dv::test
