// The scanner on a real disk under Windows: the Win32 enumerator, the
// progress window, the message pump and the watchdog thread together.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <functional>

#include "building/catalog_task.h"
#include "building/drive_scanner.h"
#include "building/scan_progress.h"
#include "building/win32/message_pump.h"
#include "building/win32/progress_window.h"
#include "building_fakes.h"
#include "catalog/catalog_files.h"
#include "platform/win32/gdi_objects.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_folder_enumerator.h"
#include "platform/win32/win32_handle.h"
#include "support/catalog_tree_text.h"
#include "support/platform_xml.h"
#include "support/recording_dialogs.h"
#include "support/tree_notation.h"

namespace dv::test {
namespace {

// The drive the scans use: tests/e2e/building_scan.sh maps an empty folder
// as a drive (a link in the Wine prefix's dosdevices) and names its letter
// in DV_TEST_DRIVE; without it the tests that scan a drive are skipped.
std::string TestDrive() {
  const char* letter = std::getenv("DV_TEST_DRIVE");
  // Clearing bit 0x20 upper-cases the letter, so "q" gives "Q". An unset or empty variable gives
  // "", which selects the temp folder setup.
  return letter && *letter ? std::string(1, static_cast<char>(letter[0] & ~0x20)) : std::string();
}

std::string TempFolder(const std::string& name) {
  wchar_t buffer[MAX_PATH];
  GetTempPathW(MAX_PATH, buffer);
  std::string path = Narrow(buffer);
  // The temp path ends in a backslash, which is dropped so the join below adds exactly one.
  if (path.back() == '\\') path.pop_back();
  // The process id keeps concurrent test runs in separate folders.
  return path + "\\" + name + std::to_string(GetCurrentProcessId());
}

void MakeFolder(const std::string& path, DWORD attributes = 0) {
  CreateDirectoryW(Wide(path).c_str(), nullptr);
  // Errors are ignored, so an existing folder is fine. Attributes are applied after creation, and
  // 0 leaves the defaults.
  if (attributes) SetFileAttributesW(Wide(path).c_str(), attributes);
}

// Real folders from the tree notation; markers: h hidden, s system,
// o read-only, f an empty file instead of a folder.
void MakeTree(const std::string& root, const std::string& text) {
  std::vector<std::string> paths;
  for (const NotedFolder& noted : ParseTreeNotation(text)) {
    // A parent's index always points to an earlier entry, so its path is already in paths. Every
    // entry, files included, pushes a path before any continue, which keeps the indices aligned
    // with the parse order.
    paths.push_back((noted.parent < 0 ? root : paths[noted.parent]) + "\\" + noted.name);
    const std::string& path = paths.back();
    if (noted.markers.find('f') != std::string::npos) {
      // The handle closes at the end of scope, which leaves an empty file.
      const UniqueHandle file(
          CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
      continue;
    }
    DWORD attributes = 0;
    for (const char m : noted.markers) {
      if (m == 'h') attributes |= FILE_ATTRIBUTE_HIDDEN;
      if (m == 's') attributes |= FILE_ATTRIBUTE_SYSTEM;
      if (m == 'o') attributes |= FILE_ATTRIBUTE_READONLY;
    }
    MakeFolder(path, attributes);
  }
}

// Each entry's attributes are reset to normal before deletion so that read-only items can be
// removed. keepRoot leaves a mapped drive root in place and only empties it.
void RemoveTree(const std::string& path, bool keepRoot = false) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(Wide(path + "\\*").c_str(), &data);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = Narrow(data.cFileName);
      // Skipping the dot entries stops the recursion from revisiting the folder itself or its
      // parent.
      if (name == "." || name == "..") continue;
      const std::string child = path + "\\" + name;
      SetFileAttributesW(Wide(child).c_str(), FILE_ATTRIBUTE_NORMAL);
      if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(child);
      } else {
        DeleteFileW(Wide(child).c_str());
      }
    } while (FindNextFileW(find, &data));
    FindClose(find);
  }
  if (!keepRoot) RemoveDirectoryW(Wide(path).c_str());
}

// Reads a catalog file back as "name@depth" lines, in file order.
class Flatten final : public XmlContentHandler {
 public:
  void StartElement(std::string_view, std::span<const XmlAttribute> attributes) override {
    // The document element is not recorded, and its children are depth 1. For <root><item
    // text="A"><item text="B"/></item></root> this gives "A@1", "B@2".
    if (depth_++ == 0) return;
    std::string text;
    for (const XmlAttribute& a : attributes) {
      if (a.name == "text") text = a.value;
    }
    items.push_back(text + "@" + std::to_string(depth_ - 1));
  }
  void EndElement() override { --depth_; }
  std::vector<std::string> items;

 private:
  int depth_ = 0;
};

class Win32Scan : public ::testing::Test {
 protected:
  // With DV_TEST_DRIVE set, root_ is that drive ("X:") and index_ is its slot. Otherwise root_ is
  // a temp folder and slot 16, letter Q, stands in as the drive.
  Win32Scan()
      : drive_(TestDrive()),
        root_(drive_.empty() ? TempFolder("dv_tree") : drive_ + ":"),
        index_(drive_.empty() ? 16 : DriveIndex(drive_)),
        dataFolder_(TempFolder("dv_data")),
        hooks_(drives_),
        files_(
            {drives_, tree_, fs_, *xml_, dialogs_, log_, hooks_, dataFolder_, "C:\\Dirvane.exe"}),
        window_(GetModuleHandleW(nullptr)),
        progress_({window_, log_, [] { return true; }, [this] { return timeOut_; }}),
        scanner_({drives_, tree_, files_, fs_, enumerator_, dialogs_, log_, hooks_, progress_,
                  task_, options_, dataFolder_}) {
    // The window is attached before any scan so that OpenProgress has a view to create.
    window_.Attach(&progress_);
    // Leftovers from an earlier run are cleared before the tree is rebuilt.
    RemoveTree(root_, !drive_.empty());
    RemoveTree(dataFolder_);
    MakeFolder(root_);
    MakeFolder(dataFolder_);
    MakeTree(root_,
             "Projects(Alpha(Deep),beta,notes.txt#f),Music,.cache(inner),Hidden#h(Below),"
             "System#s,Both#hs,Readonly#o");
    // mapped_ is true only when a letter is given and its root actually exists, and the
    // drive-scanning tests skip otherwise.
    mapped_ = !drive_.empty() && fs_.DirectoryExists(root_ + "\\");
    drives_.InitDriveTable();
    DriveSlot& q = drives_[index_];
    q.letter = DriveLetter(index_);
    q.kind = DriveKind::kFixed;
    q.label = "Test";
    q.serial = 0xABCD;
    q.reachability = Reachability::kReachable;
    tree_.ShowNoCatalogNode(kNoCatalogText);
    // The real pump runs before the test's hook on every pump, so messages posted by a hook, such
    // as a Cancel click, reach the window during the scan. n is the running pump count.
    hooks_.onPump = [this](int n) {
      pump_.PumpNow();
      if (onPump) onPump(n);
    };
  }
  ~Win32Scan() override {
    RemoveTree(root_, !drive_.empty());
    RemoveTree(dataFolder_);
  }

  // The file name follows the CatalogFileName rules: fixed kind, label Test, and serial ABCD
  // padded to eight hex digits.
  std::string CatalogFile() const { return dataFolder_ + "\\DV_FIX[Test][0000ABCD].XML"; }

  std::vector<std::string> CatalogItems() {
    std::string contents;
    IoError error;
    EXPECT_TRUE(fs_.ReadWholeFile(CatalogFile(), contents, error)) << error.message;
    Flatten flat;
    std::string parseError;
    EXPECT_TRUE(xml_->NewReader()->Parse(contents, flat, parseError)) << parseError;
    return flat.items;
  }

  void Scan(ScanMode mode = ScanMode::kInteractive) {
    scanner_.scanList = {drive_};
    scanner_.ScanDrives(mode);
  }

  std::string drive_, root_;
  int index_;
  std::string dataFolder_;
  bool mapped_ = false;
  DriveTable drives_;
  CatalogTree tree_;
  Win32FileSystem fs_;
  std::unique_ptr<XmlFactory> xml_ = MakePlatformXml();
  RecordingDialogs dialogs_;
  RecordingEventLog log_;
  RecordingScanHooks hooks_;
  CatalogFiles files_;
  Win32ProgressWindow window_;
  int timeOut_ = 0;
  ScanProgress progress_;
  CatalogTask task_;
  ScanOptions options_;
  Win32FolderEnumerator enumerator_;
  MessagePump pump_;
  DriveScanner scanner_;
  std::function<void(int)> onPump;
};

TEST_F(Win32Scan, TheEnumeratorReportsAttributes) {
  FolderListing listing;
  ASSERT_TRUE(enumerator_.List(root_, listing));
  std::map<std::string, uint32_t> seen;
  for (size_t i = 0; i < listing.size(); ++i)
    seen[std::string(listing[i].name)] = listing[i].attributes;
  // Hidden and system bits are reported, while read-only is not among the reported bits, so
  // Readonly shows only the directory bit.
  EXPECT_EQ(seen["Hidden"], kEntryDirectory | kEntryHidden);
  EXPECT_EQ(seen["System"], kEntryDirectory | kEntrySystem);
  EXPECT_EQ(seen["Both"], kEntryDirectory | kEntryHidden | kEntrySystem);
  EXPECT_EQ(seen["Music"], kEntryDirectory);
  EXPECT_EQ(seen["Readonly"], kEntryDirectory);
  // Dot entries are expected only when root_ is a plain folder.
  if (drive_.empty()) {
    EXPECT_TRUE(seen.count(".")) << "a folder lists its dot entries (a drive root has none)";
  }
  ASSERT_TRUE(enumerator_.List(root_ + "\\Projects", listing));
  bool file = false;
  for (size_t i = 0; i < listing.size(); ++i) {
    if (listing[i].name == "notes.txt") file = !listing[i].IsDirectory();
  }
  EXPECT_TRUE(file);
  // A failed listing leaves the listing empty.
  EXPECT_FALSE(enumerator_.List(root_ + "\\Missing", listing));
  EXPECT_TRUE(listing.empty());
}

TEST_F(Win32Scan, WalksARealFolder) {
  const NodeId top = tree_.AddFolderNode(tree_.Root(), "[T:] - walk");
  // WalkFolder takes a wildcard pattern. With the default options the tree leaves out Hidden,
  // System, Both, .cache and the file notes.txt.
  scanner_.WalkFolder(root_ + "\\*.*", top);
  tree_.SortCatalogTree();
  EXPECT_EQ(TreeText(tree_, top), "Music,Projects(Alpha(Deep),beta),Readonly");
  EXPECT_EQ(progress_.foldersScanned, 7);
}

TEST_F(Win32Scan, ScansARealDriveIntoItsCatalogFile) {
  if (!mapped_) GTEST_SKIP() << "no test drive (DV_TEST_DRIVE)";
  // The catalog lists names in sorted order, each followed directly by its children. The second
  // scan turns off both ignore options, which adds Both, Hidden with Below, and System, while
  // .cache stays out.
  Scan();
  EXPECT_EQ(CatalogItems(), (std::vector<std::string>{"Music@1", "Projects@1", "Alpha@2", "Deep@3",
                                                      "beta@2", "Readonly@1"}));
  EXPECT_EQ(drives_[index_].Status(), CatalogStatus::kMonitored);
  EXPECT_TRUE(dialogs_.shown.empty());
  EXPECT_EQ(window_.Handle(), nullptr) << "closed at the end";

  options_.ignoreHiddenFolders = false;
  options_.ignoreSystemFolders = false;
  Scan();
  EXPECT_EQ(CatalogItems(),
            (std::vector<std::string>{"Both@1", "Hidden@1", "Below@2", "Music@1", "Projects@1",
                                      "Alpha@2", "Deep@3", "beta@2", "Readonly@1", "System@1"}));
}

TEST_F(Win32Scan, CancelInTheMiddleKeepsTheOldCatalog) {
  if (!mapped_) GTEST_SKIP() << "no test drive (DV_TEST_DRIVE)";
  Scan();
  const std::vector<std::string> before = CatalogItems();
  MakeFolder(root_ + "\\Music\\New");
  hooks_.pumps = 0;
  // The click is posted during the third pump. The scan then stops, so the catalog file and the
  // tree keep the first scan's contents: Deep is still present and New never appears.
  onPump = [this](int n) {
    // The user presses Cancel while the third folder is read.
    if (n == 3) {
      PostMessageW(window_.Handle(), WM_COMMAND, MAKEWPARAM(100, BN_CLICKED),
                   reinterpret_cast<LPARAM>(window_.CancelButton()));
    }
  };
  Scan();
  EXPECT_EQ(CatalogItems(), before);
  const NodeId q = tree_.FindDriveNode(index_);
  ASSERT_NE(q, kNoNode);
  EXPECT_EQ(tree_.FindNodeByPath(root_ + "\\Music\\New"), kNoNode);
  EXPECT_NE(tree_.FindNodeByPath(root_ + "\\Projects\\Alpha\\Deep"), kNoNode);
  EXPECT_EQ(hooks_.pumps, 4) << "the click is served at the next folder, which is not read";
}

TEST_F(Win32Scan, TheWatchdogCancelsAStuckAutoScan) {
  if (!mapped_) GTEST_SKIP() << "no test drive (DV_TEST_DRIVE)";
  // With a one-second time-out, a scheduled scan is cancelled by the watchdog. The log lines are
  // compared exactly, doubled spaces included, and the watchdog must have stopped afterwards.
  timeOut_ = 1;
  onPump = [](int n) {
    if (n == 2) Sleep(3500);  // an enumeration that stops answering for over two periods
  };
  Scan(ScanMode::kScheduled);
  ASSERT_GE(log_.events.size(), 3u);
  EXPECT_EQ(log_.events[1].description,
            "[AutoScan]: Task for drive " + drive_ + ":  canceled by WatchDog Time Out");
  EXPECT_EQ(log_.events[2].description,
            "[AutoScan]: Task finished for drive  " + drive_ + ":  with Errors.");
  EXPECT_FALSE(progress_.GetWatchdog().Running());
}

// What the window erases its background with, and the brush its labels get.
std::pair<COLORREF, COLORREF> ProgressColours(HWND window) {
  // The background is drawn into a 4x4 bitmap in a memory DC and pixel (1,1) is read. The handle
  // returned for WM_CTLCOLORSTATIC must be a brush, and GetObjectW reads its colour.
  const WindowDc screen(window);
  const UniqueMemoryDc dc(CreateCompatibleDC(screen.get()));
  const UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), 4, 4));
  const SelectedObject selected(dc.get(), bitmap.get());
  SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.get()), 0);
  const auto labels = reinterpret_cast<HGDIOBJ>(
      SendMessageW(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.get()), 0));
  EXPECT_EQ(GetObjectType(labels), static_cast<DWORD>(OBJ_BRUSH));
  LOGBRUSH brush{};
  GetObjectW(labels, sizeof brush, &brush);
  return {GetPixel(dc.get(), 1, 1), brush.lbColor};
}

TEST(Win32ProgressWindowTest, ALaterWindowKeepsItsBackgroundOnceAnEarlierOneIsGone) {
  {
    Win32ProgressWindow first(GetModuleHandleW(nullptr));
    first.Create();
    ASSERT_NE(first.Handle(), nullptr);
  }
  Win32ProgressWindow second(GetModuleHandleW(nullptr));
  second.Create();
  ASSERT_NE(second.Handle(), nullptr);
  // Sky blue: the window background of the Blue scheme.
  EXPECT_EQ(ProgressColours(second.Handle()),
            std::make_pair(RGB(0xA6, 0xCA, 0xF0), RGB(0xA6, 0xCA, 0xF0)));
}

TEST(Win32ProgressWindowTest, TheWindowIsDrawnInTheSchemeInForce) {
  CurrentScheme scheme;
  scheme.Select(SchemeId::kGreen);
  Win32ProgressWindow window(GetModuleHandleW(nullptr), &scheme);
  window.Create();
  ASSERT_NE(window.Handle(), nullptr);
  EXPECT_EQ(ProgressColours(window.Handle()),
            std::make_pair(RGB(0xCC, 0xE3, 0xCC), RGB(0xCC, 0xE3, 0xCC)));
  // A change reaches it when it becomes active.
  scheme.Select(SchemeId::kSilver);
  // An activation makes the window pick up the scheme change from Green to Silver.
  SendMessageW(window.Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_EQ(ProgressColours(window.Handle()),
            std::make_pair(RGB(0xFF, 0xFF, 0xFF), RGB(0xFF, 0xFF, 0xFF)));
}

TEST_F(Win32Scan, TheProgressWindowLooksAsDesigned) {
  // A path of 80 extra characters is too long for the line, so Line1 holds a shortened form
  // containing " ... ".
  progress_.OpenProgress(kScanFolderCaption, "Q:\\" + std::string(80, 'x'),
                         "Folders Scanned: ", "0", 0, 100, true, false);
  HWND hwnd = window_.Handle();
  ASSERT_NE(hwnd, nullptr);
  wchar_t text[256];
  GetWindowTextW(hwnd, text, 256);
  EXPECT_EQ(std::wstring(text), L"Dirvane - Please wait  ....");
  RECT client;
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.right, kProgressClientWidth);
  EXPECT_EQ(client.bottom, kProgressClientHeight);
  const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
  EXPECT_FALSE(style & WS_SYSMENU) << "no system buttons";
  EXPECT_TRUE(GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_NE(progress_.Line1().find(" ... "), std::string::npos) << "a long path is shortened";
  // TopFor halves both arguments with round-half-to-even and adds 80. For 800 and 151 this gives
  // 400 - 76 + 80, since 75.5 rounds to 76. For 801 and 149 it gives 400 - 74 + 80, since 400.5
  // rounds to 400 and 74.5 to 74.
  EXPECT_EQ(Win32ProgressWindow::TopFor(800, 151), 400 - 76 + 80);
  EXPECT_EQ(Win32ProgressWindow::TopFor(801, 149), 400 - 74 + 80) << "halves round to even";
  progress_.CloseProgress();
  EXPECT_EQ(window_.Handle(), nullptr);
  EXPECT_FALSE(IsWindow(hwnd));
}

}  // namespace
}  // namespace dv::test
