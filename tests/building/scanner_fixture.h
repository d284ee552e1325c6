/*
 * Builds a DriveScanner test fixture in which every dependency is a fake or a recorder, so a test
 * can seed drives and catalog files, scan a list of letters, and then read the tree, dialogs and
 * log back as strings. The constructor wires one shared drive table, tree, fake file system and
 * set of recorders into CatalogFiles, ScanProgress and DriveScanner. It then registers three
 * drives: E fixed, F CD and N network, with N's root reachable through the hooks. Catalogued seeds
 * an earlier catalog in the tree, the file and the drive status. Scan fills scanList and runs
 * ScanDrives, and Folders, Texts and Log render the results for comparison.
 */
#pragma once
// A scanner with every seam faked: drives E: (fixed), F: (CD) and N:
// (network), an in-memory disk and catalog folder, recording dialogs, log,
// hooks and progress view.

#include <gtest/gtest.h>

#include "building/catalog_task.h"
#include "building/drive_scanner.h"
#include "building/scan_progress.h"
#include "building_fakes.h"
#include "catalog/catalog_files.h"
#include "support/catalog_tree_text.h"
#include "support/drive_slots.h"
#include "support/fake_file_system.h"
#include "support/platform_xml.h"
#include "support/recording_dialogs.h"

namespace dv::test {

// These are slot indices, counted from A at 0: E is 4, F is 5 and N is 13.
inline constexpr int kE = 4, kF = 5, kN = 13;
inline const std::string kDataFolder = "C:\\ProgramData\\Halvorn\\Dirvane";
inline const std::string kEName = "DV_FIX[Data][0000000E].XML";
// Full paths join the data folder and the file name with exactly one backslash, and Catalogued
// relies on that single separator when it strips the folder prefix.
inline const std::string kEFile = kDataFolder + "\\" + kEName;
inline const std::string kFFile = kDataFolder + "\\DV_CDR[Disc][0000000F].XML";
inline const std::string kNFile = kDataFolder + "\\DV_NET[srv][share].XML";
inline const std::string kApp = "C:\\Apps\\Dirvane.exe";

// The catalog file the program writes for folders in tree notation (given
// in name order).
inline std::string CatalogXml(const std::string& folders) {
  // Each item closes itself with "/>" unless the next item is deeper. After it, one "</item>" is
  // written for each level the next item climbs back, and the last item treats the next depth as
  // 0. Taking top-level folders at depth 0, "A(B)" gives <item text="A"><item text="B"/></item>.
  std::string out = "<DirvaneData App=\"" + kApp + "\">";
  const std::vector<NotedFolder> items = ParseTreeNotation(folders);
  for (size_t i = 0; i < items.size(); ++i) {
    const int nextDepth = i + 1 < items.size() ? items[i + 1].depth : 0;
    out += "<item text=\"" + items[i].name + "\"" + (nextDepth > items[i].depth ? ">" : "/>");
    for (int d = items[i].depth; d > nextDepth; --d) out += "</item>";
  }
  return out + "</DirvaneData>";
}

class ScannerTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so hooks_, files_, progress_ and scanner_ get
  // references to fields declared above them. The two lambdas read mainVisible_ and timeOut_ each
  // time they are called, so a test can change those fields after construction.
  ScannerTest()
      : hooks_(drives_),
        files_({drives_, tree_, fs_, *xml_, dialogs_, log_, hooks_, kDataFolder, kApp}),
        progress_({view_, log_, [this] { return mainVisible_; }, [this] { return timeOut_; }}),
        scanner_({drives_, tree_, files_, fs_, disk_, dialogs_, log_, hooks_, progress_, task_,
                  options_, kDataFolder}) {
    drives_.InitDriveTable();
    Set(kE, "E", DriveKind::kFixed, "Data", 0xE);
    Set(kF, "F", DriveKind::kCdrom, "Disc", 0xF);
    // N gets serial 0 because a network catalog name is built from the share path, not from the
    // serial.
    Set(kN, "N", DriveKind::kNetwork, "\\\\srv\\share", 0);
    IoError error;
    // E and F need roots on the fake disk, while N is made reachable only through the hooks. Any
    // creation error is discarded.
    fs_.CreateDirectories("E:\\", error);
    fs_.CreateDirectories("F:\\", error);
    hooks_.reachable.insert("N:\\");
    tree_.ShowNoCatalogNode(kNoCatalogText);
  }

  void Set(int i, const char* letter, DriveKind kind, const char* label, uint32_t serial) {
    test::SetReachableDrive(drives_, i, letter, kind, label, serial);
  }

  // A drive catalogued before the test: in the tree, in its file, monitored.
  void Catalogued(int index, const std::string& folders, const std::string& file) {
    const NodeId node = tree_.GetDriveNode(index, drives_[index]);
    AddTreeText(tree_, node, folders);
    fs_.Put(file, CatalogXml(folders));
    // catalogFile keeps only the bare file name, cut after the data folder and its separator.
    drives_[index].catalogFile = file.substr(kDataFolder.size() + 1);
    // A CD drive ends as Loaded and is not added to hooks_.monitored. Every other kind becomes
    // Monitored and is recorded there.
    drives_.SetCatalogStatus(index, drives_[index].kind == DriveKind::kCdrom
                                        ? CatalogStatus::kLoaded
                                        : CatalogStatus::kMonitored);
    if (drives_[index].kind != DriveKind::kCdrom) hooks_.monitored.insert(index);
  }

  void Scan(const std::string& letters, ScanMode mode = ScanMode::kInteractive) {
    // The list is cleared first so that repeated calls do not add up. Each character becomes a
    // one-letter entry, so "EF" gives {"E", "F"}.
    scanner_.scanList.clear();
    for (char c : letters) scanner_.scanList.emplace_back(1, c);
    scanner_.ScanDrives(mode);
  }

  std::string Folders(int index) const {
    const NodeId node = tree_.FindDriveNode(index);
    return node == kNoNode ? "<none>" : TreeText(tree_, node);
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const ShownMessage& m : dialogs_.shown) out.push_back(m.means + ": " + m.text);
    return out;
  }
  std::vector<std::string> Log() const {
    std::vector<std::string> out;
    for (const LoggedEvent& e : log_.events) {
      // A trailing " |" marks events that were logged with a separator.
      out.push_back(e.type + " " + e.description + (e.separator ? " |" : ""));
    }
    return out;
  }

  DriveTable drives_;
  CatalogTree tree_;
  FakeFileSystem fs_;
  std::unique_ptr<XmlFactory> xml_ = MakePlatformXml();
  RecordingDialogs dialogs_;
  RecordingEventLog log_;
  RecordingScanHooks hooks_;
  CatalogFiles files_;
  RecordingProgressView view_;
  bool mainVisible_ = true;
  int timeOut_ = 0;
  ScanProgress progress_;
  CatalogTask task_;
  ScanOptions options_;
  FakeFolderEnumerator disk_;
  DriveScanner scanner_;
};

}  // namespace dv::test
