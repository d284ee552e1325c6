// Times the scanner on a drive under Windows (or Wine): the walk alone with a
// silent progress view, and the whole interactive scan with the progress
// window and the message pump, as the program runs it.
//   scan_timing <letter> [runs]

#include <objbase.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../scan_bench_quiet.h"
#include "building/catalog_task.h"
#include "building/drive_scanner.h"
#include "building/scan_progress.h"
#include "building/win32/message_pump.h"
#include "building/win32/progress_window.h"
#include "catalog/catalog_files.h"
#include "platform/win32/msxml_xml.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_folder_enumerator.h"

namespace {

using Clock = std::chrono::steady_clock;

using dv::bench::NullLog;
using dv::bench::NullView;

// Answers every question with true and every typed message with kResultOk, printing the text, so
// neither the walk nor the interactive scan stops to wait for a user.
class PrintingDialogs final : public dv::UserDialogs {
 public:
  bool Ask(const std::string& t, const std::string&, const std::string&, int) override {
    std::printf("%s\n", t.c_str());
    return true;
  }
  void ShowPlainMessage(const std::string& t) override { std::printf("%s\n", t.c_str()); }
  int ShowTypedMessage(const std::string& t, dv::MessageType, dv::MessageButtons) override {
    std::printf("%s\n", t.c_str());
    return dv::kResultOk;
  }
  void ShowSystemMessage(const std::string& t, const std::string& c, unsigned) override {
    std::printf("%s: %s\n", c.c_str(), t.c_str());
  }
};

// Hands the scanner's pump requests to one MessagePump; the same hooks go to the catalog files and
// both scanners, so the progress window keeps being served during either pass.
class PumpingHooks final : public dv::ScanHooks {
 public:
  void PumpMessages() override { pump.PumpPending(); }
  dv::MessagePump pump;
};

// Turns a clock difference into seconds as a double, e.g. 1,500 ms becomes 1.5.
double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::printf("usage: scan_timing <drive letter> [runs]\n");
    return 2;
  }
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // Clearing bit 0x20 turns an ASCII lower-case letter into its capital ("d" becomes "D"); only
  // the argument's first character is used.
  const std::string letter(1, static_cast<char>(argv[1][0] & ~0x20));
  // At least one run is kept, so the medians below always have an element to read.
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  const int index = dv::DriveIndex(letter);

  dv::DriveTable drives;
  drives.InitDriveTable();
  // The slot is filled in by hand as a fixed, reachable drive with its own label and serial rather
  // than from the system.
  dv::DriveSlot& slot = drives[index];
  slot.letter = letter;
  slot.kind = dv::DriveKind::kFixed;
  slot.label = "Timing";
  slot.serial = 0x7137;
  slot.reachability = dv::Reachability::kReachable;
  dv::CatalogTree tree;
  dv::Win32FileSystem fs;
  dv::MsxmlFactory msxml;
  dv::XmlFactory* xml = &msxml;
  PrintingDialogs dialogs;
  NullLog log;
  PumpingHooks hooks;
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::string dataFolder = dv::Narrow(temp) + "dv_scan_timing";
  dv::IoError error;
  fs.CreateDirectories(dataFolder, error);
  // The catalog files go under the temporary data folder made above.
  dv::CatalogFiles files({drives, tree, fs, *xml, dialogs, log, hooks, dataFolder, "scan_timing"});
  dv::CatalogTask task;
  dv::ScanOptions options;
  dv::Win32FolderEnumerator enumerator;

  NullView nullView;
  // The walker reports to this silent progress with a null view; the interactive scanner below
  // reports to the window instead.
  dv::ScanProgress silent({nullView, log, [] { return false; }, [] { return 0; }});
  dv::DriveScanner walker({drives, tree, files, fs, enumerator, dialogs, log, hooks, silent, task,
                           options, dataFolder});
  dv::Win32ProgressWindow window(GetModuleHandleW(nullptr));
  dv::ScanProgress shown({window, log, [] { return true; }, [] { return 0; }});
  // The window is attached to the shown progress, which the interactive scanner drives.
  window.Attach(&shown);
  dv::DriveScanner scanner(
      {drives, tree, files, fs, enumerator, dialogs, log, hooks, shown, task, options, dataFolder});

  std::vector<double> walks, scans;
  int folders = 0;
  for (int run = 0; run < runs; ++run) {
    // Each walk fills a fresh top node that is deleted afterwards, so the tree does not grow from
    // run to run.
    const dv::NodeId top = tree.AddFolderNode(tree.Root(), "[W:] - walk");
    // The counter is reset so that it holds the folders of this walk alone.
    silent.foldersScanned = 0;
    auto start = Clock::now();
    walker.WalkFolder(letter + ":\\*.*", top);
    walks.push_back(Seconds(Clock::now() - start));
    folders = silent.foldersScanned;
    tree.DeleteNode(top);

    // The scan list is set before every run to this drive only.
    scanner.scanList = {letter};
    start = Clock::now();
    scanner.ScanDrives(dv::ScanMode::kInteractive);
    scans.push_back(Seconds(Clock::now() - start));
  }
  std::sort(walks.begin(), walks.end());
  std::sort(scans.begin(), scans.end());
  // Both medians take the middle element of the sorted times; with three runs that is index 1.
  const double walk = walks[walks.size() / 2], scan = scans[scans.size() / 2];
  std::printf("drive %s: %d folders\n", letter.c_str(), folders);
  // The folder count comes from the last walk and is used for both rates.
  std::printf("walk: %.3f s, %.0f folders/s (median of %d)\n", walk, folders / walk, runs);
  std::printf("scan with window, pump and catalog file: %.3f s, %.0f folders/s\n", scan,
              folders / scan);
  CoUninitialize();
  return 0;
}
