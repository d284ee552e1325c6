// Shortcuts made here through the shell's link object in a private folder,
// read back through the reader, plus files that only pretend to be ones.
#include "recent/win32/win32_shortcut_reader.h"

#include <gtest/gtest.h>
#include <objidl.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <windows.h>

#include <string>

#include "common/ascii.h"
#include "platform/win32/msxml_com.h"
#include "platform/win32/wide.h"
#include "recent/win32/win32_recent_folder_lister.h"
#include "support/win32_folders.h"

namespace dv {
namespace {

// Each test gets a fresh temp folder and a real shortcut reader.
class ShortcutReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = test::FreshTempFolder(L"dv_shortcuts_");
    ASSERT_FALSE(root_.empty());
  }
  void TearDown() override { test::RemoveTree(root_); }

  std::string Path(const std::wstring& name) const { return Narrow(root_ + L"\\" + name); }

  // Saves a shortcut to target (which must exist when made, as Windows
  // makes them) under name.
  std::string MakeShortcut(const std::wstring& name, const std::wstring& target,
                           const std::wstring& description = L"") {
    // Uses the shell's link object: sets the target and an optional description, then saves
    // through IPersistFile.
    ComPtr<IShellLinkW> link;
    EXPECT_HRESULT_SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                              IID_IShellLinkW, link.PutVoid()));
    EXPECT_HRESULT_SUCCEEDED(link->SetPath(target.c_str()));
    // An empty description is never set, which is why the document shortcut reads back an empty
    // one.
    if (!description.empty()) link->SetDescription(description.c_str());
    ComPtr<IPersistFile> file;
    EXPECT_HRESULT_SUCCEEDED(link.As(IID_IPersistFile, file));
    const std::wstring path = root_ + L"\\" + name;
    EXPECT_HRESULT_SUCCEEDED(file->Save(path.c_str(), TRUE));
    return Narrow(path);
  }
  // CREATE_ALWAYS replaces any existing file, which lets the missing-target test rewrite a saved
  // shortcut in place.
  std::string WriteFile(const std::wstring& name, const std::string& bytes) {
    const std::wstring path = root_ + L"\\" + name;
    const HANDLE h =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    EXPECT_NE(h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
    return Narrow(path);
  }
  // Reads the whole file into a buffer sized by GetFileSize.
  std::string ReadBytes(const std::string& path) {
    const HANDLE h = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    std::string bytes(GetFileSize(h, nullptr), '\0');
    DWORD read = 0;
    ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    CloseHandle(h);
    return bytes;
  }
  std::wstring MakeFolder(const std::wstring& name) {
    const std::wstring path = root_ + L"\\" + name;
    CreateDirectoryW(path.c_str(), nullptr);
    return path;
  }

  std::wstring root_;
  Win32ShortcutReader reader_;
};

// A folder name with a space and a described shortcut, next to an undescribed document shortcut.
// Paths are compared ignoring ASCII case.
TEST_F(ShortcutReaderTest, FoldersAndDocumentsReadWithTheirStoredKind) {
  const std::wstring folder = MakeFolder(L"Projects 2007");
  const std::wstring document = root_ + L"\\Report.txt";
  WriteFile(L"Report.txt", "text");

  const auto toFolder = reader_.Read(MakeShortcut(L"Projects.lnk", folder, L"my projects"));
  ASSERT_TRUE(toFolder);
  EXPECT_TRUE(SameTextAscii(toFolder->targetPath, Narrow(folder))) << toFolder->targetPath;
  EXPECT_TRUE(toFolder->IsFolder());
  EXPECT_EQ(toFolder->description, "my projects");

  const auto toDocument = reader_.Read(MakeShortcut(L"Report.txt.lnk", document));
  ASSERT_TRUE(toDocument);
  EXPECT_TRUE(SameTextAscii(toDocument->targetPath, Narrow(document)));
  EXPECT_FALSE(toDocument->IsFolder());
  EXPECT_EQ(toDocument->description, "");
}

// The folder is removed after the shortcut is rewritten, so the reader cannot check the disk; the
// folder kind must come from the recorded attributes.
TEST_F(ShortcutReaderTest, MissingTargetsKeepTheKindTheShortcutRecorded) {
  const std::wstring folder = MakeFolder(L"Gone");
  const std::string made = MakeShortcut(L"Gone.lnk", folder);
  // Windows records the target's attributes in the header (offset 0x18);
  // Wine's shell leaves them zero, so the test writes them as Windows does.
  std::string bytes = ReadBytes(made);
  ASSERT_GE(bytes.size(), 0x4Cu);
  // Only the low byte of the field is written; FILE_ATTRIBUTE_DIRECTORY is 0x10, so it fits.
  bytes[0x18] = static_cast<char>(FILE_ATTRIBUTE_DIRECTORY);
  const std::string shortcut = WriteFile(L"Gone.lnk", bytes);
  ASSERT_TRUE(RemoveDirectoryW(folder.c_str()));
  const auto target = reader_.Read(shortcut);
  ASSERT_TRUE(target);
  EXPECT_TRUE(target->IsFolder());
  EXPECT_TRUE(SameTextAscii(target->targetPath, Narrow(folder)));
}

TEST_F(ShortcutReaderTest, FilesThatAreNotShortcutsGiveNoTarget) {
  WriteFile(L"Doc.txt", "x");
  const std::string good = ReadBytes(MakeShortcut(L"good.lnk", root_ + L"\\Doc.txt"));
  ASSERT_GT(good.size(), 0x4Cu);

  // The first 0x4C bytes of a good shortcut followed by 4000 bytes of arithmetic filler.
  std::string garbageBody = good.substr(0, 0x4C);
  for (int i = 0; i < 4000; ++i) garbageBody += static_cast<char>((i * 7919) & 0xFF);
  std::string huge = good;
  // The good shortcut padded to 3 MiB (3 << 20 = 3,145,728 bytes) with 0xFF.
  huge.resize(3 << 20, '\xFF');
  std::string hugeCounts = good.substr(0, 0x4C);
  hugeCounts += std::string(64, '\xFF');  // item-ID and string lengths of 0xFFFF

  const struct {
    const wchar_t* name;
    std::string bytes;
  } damaged[] = {
      {L"empty.lnk", ""},
      {L"text.lnk", "[.ShellClassInfo]\r\nLocalizedResourceName=Recent\r\n"},
      {L"desktop.ini", "[.ShellClassInfo]\r\n"},
      {L"header only.lnk", good.substr(0, 0x4C)},
      {L"cut short.lnk", good.substr(0, good.size() / 2)},
      {L"garbage body.lnk", garbageBody},
      {L"huge counts.lnk", hugeCounts},
      {L"huge.lnk", huge},
  };
  // Every damaged file goes through both Read and ResolveTargetPath, and their results are ignored
  // here.
  for (const auto& d : damaged) {
    // A damaged body behind a good header may or may not read; it must not
    // bring the program down.
    const std::string path = WriteFile(d.name, d.bytes);
    reader_.Read(path);
    reader_.ResolveTargetPath(path);
  }
  // Only these four must fail; the files that keep the good header bytes are not required to.
  for (const auto* plain : {L"empty.lnk", L"text.lnk", L"desktop.ini", L"huge.lnk"}) {
    EXPECT_FALSE(reader_.Read(Path(plain))) << Narrow(plain);
    EXPECT_FALSE(reader_.ResolveTargetPath(Path(plain))) << Narrow(plain);
  }
  // A missing file, a folder and an empty path all give no target.
  EXPECT_FALSE(reader_.Read(Path(L"no such file.lnk")));
  EXPECT_FALSE(reader_.Read(Narrow(root_)));  // a folder
  EXPECT_FALSE(reader_.Read(""));
}

// The resolved target must match GetShortPathNameW's short form of the existing folder, ignoring
// ASCII case.
TEST_F(ShortcutReaderTest, ResolvingGivesTheExistingTargetInShortForm) {
  const std::wstring folder = MakeFolder(L"A Long Folder Name");
  const auto resolved = reader_.ResolveTargetPath(MakeShortcut(L"long.lnk", folder));
  ASSERT_TRUE(resolved);
  wchar_t shortForm[MAX_PATH] = {};
  GetShortPathNameW(folder.c_str(), shortForm, MAX_PATH);
  EXPECT_TRUE(SameTextAscii(*resolved, Narrow(shortForm))) << *resolved;
}

// The lister returns both the file and the Sub folder. The just-written file's local-time year
// matches now, and Sub is recognised by its directory attribute. A missing folder fails at the
// first lookup and carries a message.
TEST_F(ShortcutReaderTest, TheFolderListerGivesEveryEntryWithItsLocalTime) {
  WriteFile(L"one.lnk", "1");
  MakeFolder(L"Sub");
  Win32RecentFolderLister lister;
  std::vector<RecentFileEntry> entries;
  ListingFailure failure;
  ASSERT_TRUE(lister.List(Narrow(root_), entries, failure));
  bool sawFile = false, sawFolder = false;
  SYSTEMTIME now;
  GetLocalTime(&now);
  for (const auto& entry : entries) {
    if (entry.name == "one.lnk") {
      sawFile = true;
      ASSERT_TRUE(entry.lastWrite);
      EXPECT_EQ(entry.lastWrite->year, now.wYear);
    }
    if (entry.name == "Sub") sawFolder = (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  }
  EXPECT_TRUE(sawFile);
  EXPECT_TRUE(sawFolder);

  EXPECT_FALSE(lister.List(Narrow(root_ + L"\\missing"), entries, failure));
  EXPECT_EQ(failure.step, ListingStep::kFirstLookup);
  EXPECT_FALSE(failure.message.empty());
}

}  // namespace
}  // namespace dv
