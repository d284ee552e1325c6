// Timing of the drive catalog dialog on the real system (run under Wine by
// hand):   catalog_dialog_timing [rounds]
// Opening it, shown and painted, over 26 present drives (every kind) with 50
// catalog files in the data folder, in the add and the remove mode.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "building/win32/catalog_dialog.h"
#include "quiet_dialogs.h"
#include "support/win32_pump.h"
#include "timing.h"

namespace {

class EveryOtherCatalogued final : public dv::DriveCatalogFacts {
 public:
  // Even indices (A, C, E, …) report a catalog file, so both marked and unmarked rows appear. No
  // drive has a remote catalog.
  bool CatalogFileExists(int driveIndex) override { return driveIndex % 2 == 0; }
  bool HasRemoteCatalog(int) override { return false; }
};

// Kinds cycle through five values by index. Network drives get a share-style label and the others
// "VOLUME"+i. The serial is 0x1000+i, written in decimal in the file name: i = 2 gives kind
// kNetwork, serial 4098 and "DV_FIX[\\server\\share2][4098].XML".
void FillDrives(dv::DriveTable& drives) {
  using dv::DriveKind;
  const DriveKind kinds[] = {DriveKind::kFixed, DriveKind::kRemovable, DriveKind::kNetwork,
                             DriveKind::kCdrom, DriveKind::kRamDisk};
  drives.InitDriveTable();
  for (int i = 0; i < dv::kDriveCount; ++i) {
    dv::DriveSlot& slot = drives[i];
    slot.letter = std::string(1, static_cast<char>('A' + i));
    slot.kind = kinds[i % 5];
    slot.label = slot.kind == DriveKind::kNetwork ? "\\\\server\\share" + std::to_string(i)
                                                  : "VOLUME" + std::to_string(i);
    slot.serial = 0x1000u + static_cast<uint32_t>(i);
    slot.catalogFile = "DV_FIX[" + slot.label + "][" + std::to_string(slot.serial) + "].XML";
  }
}

// One file is listed per drive slot, then DV_REM names are added until there are 50. Their serials
// run from 0xA000 upward, so the first is "[40960]".
std::vector<std::string> FiftyCatalogFiles(const dv::DriveTable& drives) {
  std::vector<std::string> files;
  for (int i = 0; i < dv::kDriveCount; ++i) files.push_back(drives[i].catalogFile);
  for (int i = 0; files.size() < 50; ++i) {
    files.push_back("DV_REM[STICK" + std::to_string(i) + "][" + std::to_string(0xA000 + i) +
                    "].XML");
  }
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace dv;
  // The first argument gives the rounds, at least 1; the default is 20.
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  DriveTable drives;
  FillDrives(drives);
  const std::vector<std::string> files = FiftyCatalogFiles(drives);
  EveryOtherCatalogued facts;
  bench::QuietDialogs dialogs;

  // All callbacks answer at once: every path and file exists, the tree holds a million nodes, and
  // scan, remove and toolbar lock do nothing. Only the dialog's own work is timed.
  CatalogDialogHost host;
  host.drives = &drives;
  host.facts = &facts;
  host.dialogs = &dialogs;
  host.commonDataFolder = "C:\\ProgramData\\Halvorn\\Dirvane";
  host.listCatalogFiles = [&files] { return files; };
  host.treeNodeCount = [] { return size_t{1000000}; };
  host.rootExists = [](const std::string&) { return true; };
  host.fileExists = [](const std::string&) { return true; };
  host.scan = [](const std::vector<std::string>&) {};
  host.remove = [](const std::vector<CatalogRemoval>&) {};
  host.lockToolbar = [](bool) {};

  std::printf("drive catalog dialog: %d drives, %zu catalog files, %d rounds\n", kDriveCount,
              files.size(), rounds);
  for (const CatalogDialogMode mode : {CatalogDialogMode::kAdd, CatalogDialogMode::kRemove}) {
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
      // A new dialog each round makes every open a first open. Its construction comes before the
      // start time and is not counted.
      CatalogDialog dialog(host);
      const double start = bench::NowMs();
      if (!dialog.Open(mode)) {
        std::printf("the dialog did not open\n");
        return 1;
      }
      // UpdateWindow paints at once and the pump drains the messages still queued, so the time
      // covers opening, showing and painting.
      UpdateWindow(dialog.Handle());
      test::PumpMessages();
      times.push_back(bench::NowMs() - start);
      // Closing and pumping fall outside the timed span. Each round therefore starts with no
      // messages left over from the previous one.
      dialog.Close();
      test::PumpMessages();
    }
    // Percentile at 0.5 gives the median and at 1.0 the slowest round.
    std::printf("  %-6s open and painted: median %7.2f ms   max %7.2f ms\n",
                mode == CatalogDialogMode::kAdd ? "add" : "remove", bench::Percentile(times, 0.5),
                bench::Percentile(times, 1.0));
  }
  return 0;
}
