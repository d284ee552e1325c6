/*
 * The logic behind the add and remove catalog dialog. Add mode lists the reachable drives from the
 * drive table; remove mode lists the catalog files found in a folder and matches each one to a
 * present drive when it can. Both lists are sorted by group, then by the platform's text order.
 * QuickSelection ticks rows by the image of each row. ConfirmAdd and ConfirmRemove turn the ticked
 * rows into a decision, and DescribeDrive fills the details pane for one drive.
 */
#include "building/catalog_dialog_model.h"

#include <algorithm>
#include <cstdio>

#include "catalog/catalog_files.h"
#include "common/ascii.h"
#include "platform/file_system.h"

namespace dv {
namespace {

constexpr char kCr = '\r';

// Eight upper-case hex digits, zero padded; the ninth byte holds the null. For example 0x1A2B
// gives "00001A2B".
std::string Hex8(uint32_t value) {
  char buffer[9];
  std::snprintf(buffer, sizeof buffer, "%08X", value);
  return buffer;
}

// For example letter "C" and label "System" give "[C:] - System".
std::string RowText(const DriveSlot& slot) {
  return "[" + slot.letter + ":] - " + slot.label;
}

// A CD's catalog is searchable unmonitored; any other drive's catalog is in
// the tree whether or not its monitor could be started.
bool Catalogued(const DriveSlot& slot) {
  const CatalogStatus status = slot.Status();
  return status == CatalogStatus::kLoaded || status == CatalogStatus::kMonitored;
}

// The label a drive of this code shows when no present drive has the file.
std::string_view FallbackLabel(DriveKind kind) {
  switch (kind) {
    case DriveKind::kFloppy:
      return "Floppy drive";
    case DriveKind::kFixed:
      return "Fixed drive";
    case DriveKind::kRemovable:
      return "Removable drive";
    case DriveKind::kCdrom:
      return "CD/DVD drive";
    case DriveKind::kNetwork:
      return "Network drive";
    case DriveKind::kRamDisk:
      return "RAM drive";
    default:
      return "";
  }
}

// As the platform's text order sorts: case aside, and marks before digits
// and letters, so drive rows ("[C:] - ...") come before bare labels.
int TreeTextOrder(std::string_view a, std::string_view b) {
  // Letters are upper-cased, and digits, letters and bytes from 0x80 are shifted up by 0x100, so
  // every other mark sorts first: '[' (0x5B) keys below 'B' (0x142), and "[C:] - x" comes before
  // "Backup". When one text is a prefix of the other, the shorter comes first.
  const auto key = [](char c) {
    const auto u = static_cast<unsigned char>(AsciiUpper(c));
    const bool alphanumeric = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || u >= 0x80;
    return alphanumeric ? u + 0x100 : static_cast<unsigned>(u);
  };
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned x = key(a[i]), y = key(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

void SortInTreeOrder(std::vector<CatalogDialogRow>& rows) {
  // A stable sort keeps the input order of rows whose texts compare equal, such as texts that
  // differ only in case.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const CatalogDialogRow& a, const CatalogDialogRow& b) {
                     if (a.group != b.group) return a.group < b.group;
                     return TreeTextOrder(a.text, b.text) < 0;
                   });
}

bool IsFixedImage(int image) {
  return image == kDialogImageFixed || image == kDialogImageFixedCatalog ||
         image == kDialogImageRam || image == kDialogImageRamCatalog;
}

bool IsRemovableImage(int image) {
  return image == kDialogImageFloppy || image == kDialogImageFloppyCatalog ||
         image == kDialogImageCdrom || image == kDialogImageCdromCatalog ||
         image == kDialogImageRemovable || image == kDialogImageRemovableCatalog;
}

bool IsNetworkImage(int image) {
  return image == kDialogImageNetwork || image == kDialogImageNetworkCatalog ||
         image == kDialogImageNetworkRemoteCatalog;
}

// kAll matches every row. The return after the switch covers values outside the four buttons.
bool BelongsTo(QuickButton button, int image) {
  switch (button) {
    case QuickButton::kFixed:
      return IsFixedImage(image);
    case QuickButton::kRemovable:
      return IsRemovableImage(image);
    case QuickButton::kNetwork:
      return IsNetworkImage(image);
    case QuickButton::kAll:
      return true;
  }
  return false;
}

void TickAll(std::vector<CatalogDialogRow>& rows, bool ticked) {
  for (CatalogDialogRow& row : rows) row.ticked = ticked;
}

}  // namespace

std::string_view GroupText(DriveGroup group) {
  switch (group) {
    case DriveGroup::kFixed:
      return "Fixed drives";
    case DriveGroup::kNetwork:
      return "Network drives";
    case DriveGroup::kRemovable:
      return "Removable drives";
  }
  return "";
}

DialogImage GroupImage(DriveGroup group) {
  switch (group) {
    case DriveGroup::kFixed:
      return kDialogImageFixedGroup;
    case DriveGroup::kNetwork:
      return kDialogImageNetworkGroup;
    case DriveGroup::kRemovable:
      return kDialogImageRemovableGroup;
  }
  return kDialogImageOther;
}

// Only a catalogued network drive tells a remote catalog apart from a local one.
DialogImage DriveRowImage(DriveKind kind, bool catalogued, bool remoteCatalog) {
  switch (kind) {
    case DriveKind::kFloppy:
      return catalogued ? kDialogImageFloppyCatalog : kDialogImageFloppy;
    case DriveKind::kFixed:
      return catalogued ? kDialogImageFixedCatalog : kDialogImageFixed;
    case DriveKind::kNetwork:
      if (!catalogued) return kDialogImageNetwork;
      return remoteCatalog ? kDialogImageNetworkRemoteCatalog : kDialogImageNetworkCatalog;
    case DriveKind::kCdrom:
      return catalogued ? kDialogImageCdromCatalog : kDialogImageCdrom;
    case DriveKind::kRamDisk:
      return catalogued ? kDialogImageRamCatalog : kDialogImageRam;
    case DriveKind::kRemovable:
      return catalogued ? kDialogImageRemovableCatalog : kDialogImageRemovable;
    default:
      return kDialogImageOther;
  }
}

// Kinds with no group get no row in either mode.
std::optional<DriveGroup> DriveRowGroup(DriveKind kind) {
  switch (kind) {
    case DriveKind::kFixed:
    case DriveKind::kRamDisk:
      return DriveGroup::kFixed;
    case DriveKind::kNetwork:
      return DriveGroup::kNetwork;
    case DriveKind::kFloppy:
    case DriveKind::kCdrom:
    case DriveKind::kRemovable:
      return DriveGroup::kRemovable;
    default:
      return std::nullopt;
  }
}

std::optional<CatalogNameParts> ParseCatalogFileName(std::string_view name) {
  // The name needs "DV_", a three-character code, then "[first][second]." in that order. For
  // example "DV_ABC[Data][0001].XML" gives code "ABC", first "Data", second "0001".
  if (name.size() < 6 || name.substr(0, 3) != "DV_") return std::nullopt;
  const size_t open = name.find('[');
  if (open == std::string_view::npos) return std::nullopt;
  const size_t middle = name.find("][", open);
  if (middle == std::string_view::npos) return std::nullopt;
  const size_t end = name.find("].", middle + 2);
  if (end == std::string_view::npos) return std::nullopt;
  return CatalogNameParts{std::string(name.substr(3, 3)),
                          std::string(name.substr(open + 1, middle - open - 1)),
                          std::string(name.substr(middle + 2, end - middle - 2))};
}

std::vector<std::string> ListCatalogFiles(FolderEnumerator& enumerator, const std::string& folder) {
  std::vector<std::string> names;
  FolderListing listing;
  // A folder that cannot be listed gives no names.
  if (!enumerator.List(folder, listing)) return names;
  constexpr std::string_view kExtension = ".XML";
  for (size_t i = 0; i < listing.size(); ++i) {
    const FolderEntry entry = listing[i];
    // Folders and names no longer than ".XML" are skipped; the extension is compared case aside.
    if (entry.IsDirectory() || entry.name.size() <= kExtension.size()) continue;
    if (!SameTextAscii(entry.name.substr(entry.name.size() - kExtension.size()), kExtension))
      continue;
    names.emplace_back(entry.name);
  }
  return names;
}

std::vector<CatalogDialogRow> AddModeRows(const DriveTable& drives, DriveCatalogFacts& facts) {
  std::vector<CatalogDialogRow> rows;
  for (int i = 0; i < kDriveCount; ++i) {
    const DriveSlot& slot = drives[i];
    // Only lettered, reachable drives of a known group are offered.
    if (slot.letter.empty() || slot.reachability.Get() != Reachability::kReachable) continue;
    const std::optional<DriveGroup> group = DriveRowGroup(slot.kind);
    if (!group) continue;
    CatalogDialogRow row;
    row.text = RowText(slot);
    row.image = DriveRowImage(slot.kind, Catalogued(slot), facts.HasRemoteCatalog(i));
    row.group = *group;
    row.driveIndex = i;
    rows.push_back(std::move(row));
  }
  SortInTreeOrder(rows);
  return rows;
}

std::vector<CatalogDialogRow> RemoveModeRows(const DriveTable& drives,
                                             const std::vector<std::string>& fileNames) {
  std::vector<CatalogDialogRow> rows;
  for (const std::string& fileName : fileNames) {
    const std::optional<CatalogNameParts> parts = ParseCatalogFileName(fileName);
    if (!parts) continue;
    const DriveKind kind = DriveKindFromCode(parts->code);
    const std::optional<DriveGroup> group = DriveRowGroup(kind);
    if (!group) continue;
    CatalogDialogRow row;
    row.fileName = fileName;
    row.group = *group;
    // The file belongs to the first present drive whose own catalog file name equals it, case
    // aside.
    for (int i = 0; i < kDriveCount; ++i) {
      const DriveSlot& slot = drives[i];
      if (slot.letter.empty()) continue;
      const std::string own = CatalogFileName(slot);
      if (!own.empty() && SameTextAscii(own, fileName)) {
        row.driveIndex = i;
        break;
      }
    }
    if (row.driveIndex >= 0) {
      const DriveSlot& slot = drives[row.driveIndex];
      row.text = RowText(slot);
      row.image = DriveRowImage(kind, Catalogued(slot), false);
    } else {
      // A file no present drive owns is labelled from its name parts: "\\first\second" for a
      // network code, first alone otherwise. An empty first falls back to the kind's text.
      std::string label =
          kind == DriveKind::kNetwork ? "\\\\" + parts->first + "\\" + parts->second : parts->first;
      row.text = label.empty() ? std::string(FallbackLabel(kind)) : label;
      // Such a file always shows the image for an uncatalogued drive.
      row.image = DriveRowImage(kind, false, false);
    }
    rows.push_back(std::move(row));
  }
  SortInTreeOrder(rows);
  return rows;
}

// Pressing All releases the other three buttons and ticks or unticks every row. Pressing any other
// button first unticks everything and releases All if it was down, then ticks or unticks only the
// rows of its images. For example, with All down, pressing Fixed leaves just the fixed and RAM
// rows ticked.
void QuickSelection::Toggle(QuickButton button, std::vector<CatalogDialogRow>& rows) {
  const bool down = !down_[Index(button)];
  if (button == QuickButton::kAll) {
    down_[Index(QuickButton::kFixed)] = false;
    down_[Index(QuickButton::kRemovable)] = false;
    down_[Index(QuickButton::kNetwork)] = false;
    down_[Index(QuickButton::kAll)] = down;
    TickAll(rows, down);
    return;
  }
  if (down_[Index(QuickButton::kAll)]) {
    down_[Index(QuickButton::kAll)] = false;
    TickAll(rows, false);
  }
  down_[Index(button)] = down;
  for (CatalogDialogRow& row : rows) {
    if (BelongsTo(button, row.image)) row.ticked = down;
  }
}

DriveInfo DescribeDrive(const DriveTable& drives, int driveIndex, DriveCatalogFacts& facts,
                        const std::string& commonDataFolder) {
  DriveInfo info;
  // An index out of range gives an empty description.
  if (!DriveTable::ValidIndex(driveIndex)) return info;
  const DriveSlot& slot = drives[driveIndex];
  info.letter = slot.letter;
  info.name = slot.label;
  switch (slot.kind) {
    case DriveKind::kRemovable:
    case DriveKind::kFloppy:
      info.type = "Removable Drive";
      break;
    case DriveKind::kFixed:
      info.type = "Fixed Drive";
      break;
    case DriveKind::kNetwork:
      info.type = "Network Drive";
      break;
    case DriveKind::kCdrom:
      info.type = "CD/DVD Drive";
      break;
    case DriveKind::kRamDisk:
      info.type = "RAM Drive";
      break;
    default:
      info.type = "Unknown";
  }
  // A network drive shows "N/A" in place of a serial.
  info.serial = slot.kind == DriveKind::kNetwork ? "N/A" : Hex8(slot.serial);
  const bool remote = facts.HasRemoteCatalog(driveIndex);
  if (!facts.CatalogFileExists(driveIndex)) {
    info.cataloged = "No";
  } else {
    info.cataloged = "Yes";
    info.catalogType = remote ? "Remote" : "Local";
    // The access check is offered only for a remote catalog that exists.
    info.checkEnabled = remote;
  }
  if (remote) {
    info.catalogPath = slot.remoteCatalogPath;
  } else {
    // A drive not catalogued yet shows where its catalog will go.
    const std::string file = slot.catalogFile.empty() ? CatalogFileName(slot) : slot.catalogFile;
    info.catalogPath = JoinPath(commonDataFolder, file);
  }
  return info;
}

void CheckRemoteCatalogAccess(std::string_view pathBoxText,
                              const std::function<bool(const std::string& path)>& fileExists,
                              UserDialogs& dialogs) {
  std::string path;
  for (char c : pathBoxText) {
    // Line breaks are dropped, so a path pasted over two lines becomes one.
    if (c != '\r' && c != '\n') path += c;
  }
  constexpr char kCaption[] = "Check Remote Catalog Access";
  // An empty path is never tested and goes straight to the warning.
  if (!path.empty() && fileExists(path)) {
    dialogs.ShowSystemMessage("Catalog File Accessed Successfully.", kCaption,
                              kSystemOk | kSystemIconInformation);
  } else {
    dialogs.ShowSystemMessage(
        "Could not Access to Remote Catalog File. Please check file Path and Name.", kCaption,
        kSystemOk | kSystemIconWarning);
  }
}

CatalogDialogDecision ConfirmAdd(std::vector<CatalogDialogRow>& rows, DriveTable& drives,
                                 const std::function<bool(const std::string& root)>& rootExists,
                                 UserDialogs& dialogs) {
  CatalogDialogDecision decision;
  for (CatalogDialogRow& row : rows) {
    if (!row.ticked) continue;
    // Rows whose drive is invalid or whose root is gone are unticked, so the dialog shows what was
    // dropped.
    if (!DriveTable::ValidIndex(row.driveIndex) ||
        !rootExists(DriveLetter(row.driveIndex) + ":\\")) {
      row.ticked = false;
      continue;
    }
    decision.scanList.push_back(DriveLetter(row.driveIndex));
  }
  // stayOpen is set to false only when at least one drive is left to scan.
  if (decision.scanList.empty()) {
    dialogs.ShowTypedMessage(std::string("No drive selected or drive is unavailable") + kCr +
                                 "Please, select one drive at least",
                             MessageType::kWarning, MessageButtons::kOk);
    return decision;
  }
  for (const std::string& letter : decision.scanList) {
    DriveSlot& slot = drives[DriveIndex(letter)];
    // A zero serial is replaced by kSubstituteSerial, and only on the drives about to be scanned.
    if (slot.serial == 0) slot.serial = kSubstituteSerial;
  }
  decision.stayOpen = false;
  return decision;
}

CatalogDialogDecision ConfirmRemove(const std::vector<CatalogDialogRow>& rows,
                                    UserDialogs& dialogs) {
  CatalogDialogDecision decision;
  for (const CatalogDialogRow& row : rows) {
    // A removal carries the row's drive index, which is -1 for a file no present drive owns.
    if (row.ticked) decision.removals.push_back({row.driveIndex, row.fileName});
  }
  if (decision.removals.empty()) {
    dialogs.ShowTypedMessage(
        std::string("No drive selected.") + kCr + "Please, select one drive at least",
        MessageType::kWarning, MessageButtons::kOk);
    return decision;
  }
  decision.stayOpen = false;
  return decision;
}

std::string CatalogDialogCaption(CatalogDialogMode mode) {
  return mode == CatalogDialogMode::kAdd ? "Add/Refresh drive Catalog" : "Remove drive Catalog";
}

std::string CatalogDialogComment(CatalogDialogMode mode) {
  return mode == CatalogDialogMode::kAdd ? "Available drives: " : "Catalogued drives: ";
}

std::string CatalogDialogStatus(CatalogDialogMode mode, size_t treeNodes) {
  // Remove mode shows no status text.
  if (mode == CatalogDialogMode::kRemove) return {};
  return "Total folders cataloged : " + std::to_string(treeNodes);
}

}  // namespace dv
