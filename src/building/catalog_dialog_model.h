#pragma once
// What the drive catalog dialog lists and decides, apart from its window:
// the drive rows of the add and remove modes with their groups, pictures and
// ticks, the quick selection buttons, the drive info of a row, and what OK
// hands to the scanner.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "building/drive_scanner.h"
#include "catalog/drive_table.h"
#include "platform/folder_enumerator.h"
#include "platform/user_dialogs.h"

namespace dv {

enum class CatalogDialogMode { kAdd, kRemove };

// The groups under the root, in the tree's (alphabetical) order.
enum class DriveGroup { kFixed, kNetwork, kRemovable };

// Pictures of the dialog's image list.
enum DialogImage : int {
  kDialogImageFloppy = 0,
  kDialogImageFloppyCatalog = 1,
  kDialogImageFixed = 2,
  kDialogImageFixedCatalog = 3,
  kDialogImageNetwork = 4,
  kDialogImageNetworkCatalog = 5,
  kDialogImageOther = 6,
  kDialogImageNetworkRemoteCatalog = 7,
  kDialogImageCdrom = 8,
  kDialogImageCdromCatalog = 9,
  kDialogImageRam = 10,
  kDialogImageRamCatalog = 11,
  kDialogImageRemovable = 12,
  kDialogImageRemovableCatalog = 13,
  kDialogImageRoot = 16,
  kDialogImageFixedGroup = 17,
  kDialogImageNetworkGroup = 18,
  kDialogImageRemovableGroup = 19,
};
inline constexpr int kDialogImageCount = 20;

inline constexpr std::string_view kDialogRootText = "Catalog database";
std::string_view GroupText(DriveGroup group);
DialogImage GroupImage(DriveGroup group);

// The picture of a drive of this kind; kDialogImageOther for a kind the
// dialog does not list.
DialogImage DriveRowImage(DriveKind kind, bool catalogued, bool remoteCatalog);
// The group of a listed kind; nullopt for a kind the dialog does not list.
std::optional<DriveGroup> DriveRowGroup(DriveKind kind);

struct CatalogDialogRow {
  std::string text;
  DialogImage image = kDialogImageOther;
  DriveGroup group = DriveGroup::kFixed;
  int driveIndex = -1;   // -1: no present drive matches (remove mode)
  std::string fileName;  // the catalog file (remove mode)
  bool ticked = false;
};

// What the dialog asks of the catalog files about a present drive.
class DriveCatalogFacts {
 public:
  virtual ~DriveCatalogFacts() = default;
  virtual bool CatalogFileExists(int driveIndex) = 0;
  virtual bool HasRemoteCatalog(int driveIndex) = 0;
};

// A catalog file name taken apart: DV_<code>[<first>][<second>].XML.
struct CatalogNameParts {
  std::string code;
  std::string first;
  std::string second;
};
// Nullopt for a name that does not follow the catalog naming.
std::optional<CatalogNameParts> ParseCatalogFileName(std::string_view name);

// The plain files of folder whose names end in ".XML" (any case).
std::vector<std::string> ListCatalogFiles(FolderEnumerator& enumerator, const std::string& folder);

// Rows in tree order: by group, then by text.
std::vector<CatalogDialogRow> AddModeRows(const DriveTable& drives, DriveCatalogFacts& facts);
// A file is bound to a present drive only when its name is that drive's
// own catalog file name: a stale file that merely shares a serial number
// with a present drive (a stick that is not plugged in) stays unbound, so
// removing it can never take another drive's catalog.
std::vector<CatalogDialogRow> RemoveModeRows(const DriveTable& drives,
                                             const std::vector<std::string>& fileNames);

// The four toggle buttons of "Quick Drive Selection".
enum class QuickButton { kAll, kFixed, kRemovable, kNetwork };

class QuickSelection {
 public:
  bool Down(QuickButton button) const { return down_[Index(button)]; }
  // A click on the button: it goes down or up, and the rows follow.
  void Toggle(QuickButton button, std::vector<CatalogDialogRow>& rows);

 private:
  static size_t Index(QuickButton button) { return static_cast<size_t>(button); }
  bool down_[4] = {false, false, false, false};
};

// The fields of the "Advanced Drive Info" panel.
struct DriveInfo {
  std::string letter;
  std::string name;
  std::string type;
  std::string serial;
  std::string cataloged;    // "Yes" or "No"
  std::string catalogType;  // "Remote", "Local" or empty
  std::string catalogPath;
  bool checkEnabled = false;
};
DriveInfo DescribeDrive(const DriveTable& drives, int driveIndex, DriveCatalogFacts& facts,
                        const std::string& commonDataFolder);

// "Check": whether the catalog file named in the path box (its lines joined
// without separators) can be reached; the answer is shown either way.
void CheckRemoteCatalogAccess(std::string_view pathBoxText,
                              const std::function<bool(const std::string& path)>& fileExists,
                              UserDialogs& dialogs);

// What OK decided.
struct CatalogDialogDecision {
  bool stayOpen = true;                  // a warning was shown
  std::vector<std::string> scanList;     // add mode
  std::vector<CatalogRemoval> removals;  // remove mode
};

// OK of the add mode: rows whose drive root has gone are unticked; the
// letters of the ticked rows, in tree order, become the scan list, and a
// ticked drive without a serial number gets 00010001 so it can be named.
CatalogDialogDecision ConfirmAdd(std::vector<CatalogDialogRow>& rows, DriveTable& drives,
                                 const std::function<bool(const std::string& root)>& rootExists,
                                 UserDialogs& dialogs);
// OK of the remove mode: the ticked rows' drives and files, in tree order.
CatalogDialogDecision ConfirmRemove(const std::vector<CatalogDialogRow>& rows,
                                    UserDialogs& dialogs);

std::string CatalogDialogCaption(CatalogDialogMode mode);
std::string CatalogDialogComment(CatalogDialogMode mode);
// The status bar: the catalog tree's node count in add mode.
std::string CatalogDialogStatus(CatalogDialogMode mode, size_t treeNodes);

}  // namespace dv
