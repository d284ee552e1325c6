/*
 * Collects folder sets for the soak from two sources, a live walk of a drive and a parsed catalog
 * file, both as backslash-joined paths relative to the root, so the soak can compare them set
 * against set. FolderChurn makes one random change per Step under its root and keeps a list of the
 * folders it made, touching a folder only once it is at least two seconds old. WriteCatalog walks
 * the drive into a catalog tree and saves it through the program's own catalog code, so the soak
 * starts from a catalog matching the disk.
 */
#include "soak_folders.h"

#include <cctype>
#include <cstdio>
#include <map>

#include "catalog/catalog_files.h"
#include "platform/win32/msxml_xml.h"
#include "platform/win32/wide.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_handle.h"
#include "quiet_dialogs.h"

namespace dv::bench {
namespace {

// An empty parent stands for the root, so top-level folders carry no leading backslash: Join("",
// "A") is "A", Join("A", "B") is "A\B".
std::string Join(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "\\" + name;
}

// Depth-first; root must end in a backslash, since the pattern puts relative straight after it:
// "X:\" gives "X:\*", and relative "A" gives "X:\A\*". Files and the "." and ".." entries are
// skipped.
void Walk(const std::string& root, const std::string& relative, FolderSet& folders) {
  WIN32_FIND_DATAW found;
  UniqueFindHandle search(
      FindFirstFileW(Wide(root + relative + (relative.empty() ? "*" : "\\*")).c_str(), &found));
  // A folder that cannot be listed adds nothing below it and ends this branch quietly.
  if (!search.valid()) return;
  do {
    const std::string name = Narrow(found.cFileName);
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || name == "." || name == "..") {
      continue;
    }
    folders.insert(Join(relative, name));
    Walk(root, Join(relative, name), folders);
  } while (FindNextFileW(search.get(), &found));
}

// Every item element's text joined to its parents' texts.
class CatalogPaths final : public XmlContentHandler {
 public:
  explicit CatalogPaths(FolderSet& folders) : folders_(folders) {}
  // Each element pushes one entry and EndElement pops one, so open_ follows the nesting. Any other
  // element pushes its parent's path unchanged, so an item inside it still joins to the nearest
  // item above. An item text="A" holding an item text="B" inserts "A" and then "A\B".
  void StartElement(std::string_view name, std::span<const XmlAttribute> attributes) override {
    std::string text;
    for (const XmlAttribute& a : attributes) {
      if (a.name == "text") text = std::string(a.value);
    }
    const std::string parent = open_.empty() ? std::string() : open_.back();
    if (name == "item") {
      open_.push_back(Join(parent, text));
      folders_.insert(open_.back());
    } else {
      open_.push_back(parent);
    }
  }
  void EndElement() override { open_.pop_back(); }

 private:
  FolderSet& folders_;
  std::vector<std::string> open_;
};

}  // namespace

// The counter only grows, so a new name never repeats one made before by this churn; about one in
// four gets " (copy)".
std::string FolderChurn::NewName() {
  return "churn " + std::to_string(++names_) + (random_() % 4 == 0 ? " (copy)" : "");
}

// Only one random pick is tried: if it is younger than 2000 ms by GetTickCount64, the result is
// null rather than another folder.
FolderChurn::Made* FolderChurn::PickSettled() {
  if (made_.empty()) return nullptr;
  Made& pick = made_[random_() % made_.size()];
  return GetTickCount64() - pick.madeAtMs >= 2000 ? &pick : nullptr;
}

// Roughly six steps in ten create, two rename and two remove, but with no settled pick every step
// creates.
bool FolderChurn::Step() {
  const unsigned pick = random_() % 10;
  Made* settled = PickSettled();
  bool ok = true;
  if (pick < 6 || !settled) {
    // Below the root or below a settled folder made here.
    const std::string parent =
        settled && !settled->renamed && random_() % 3 != 0 ? settled->path : std::string();
    const std::string path = Join(parent, NewName());
    ok = CreateDirectoryW(Wide(root_ + path).c_str(), nullptr) != 0;
    if (ok) {
      made_.push_back({path, GetTickCount64()});
      ++created;
    }
  } else if (pick < 8) {
    // A rename in place of a folder without folders made below it.
    const std::string from = settled->path;
    // The rename is skipped, returning true and counting nothing, when a made folder lies below
    // it, since those deeper paths in made_ would go stale.
    for (const Made& other : made_) {
      if (other.path.starts_with(from + "\\")) return true;
    }
    // The new name stays in the same parent: "A\churn 3" becomes "A\churn 9" under "A".
    const size_t slash = from.rfind('\\');
    const std::string to =
        Join(slash == std::string::npos ? std::string() : from.substr(0, slash), NewName());
    ok = MoveFileW(Wide(root_ + from).c_str(), Wide(root_ + to).c_str()) != 0;
    if (ok) {
      settled->path = to;
      settled->renamed = true;
      ++renamed;
    }
  } else {
    ok = RemoveDirectoryW(Wide(root_ + settled->path).c_str()) != 0;  // refused unless empty
    if (ok) {
      // The pointer's distance from data() gives the index; settled is not used after the erase.
      made_.erase(made_.begin() + (settled - made_.data()));
      ++removed;
    } else if (GetLastError() == ERROR_DIR_NOT_EMPTY) {
      return true;
    }
  }
  if (!ok) ++refused;
  return ok;
}

FolderSet WalkFolders(const std::string& root) {
  FolderSet folders;
  Walk(root, "", folders);
  return folders;
}

// Folders are added to what the caller's set already holds; a read failure returns the file
// system's message and a parse failure the reader's.
bool CatalogFolders(const std::string& path, FolderSet& folders, std::string& error) {
  Win32FileSystem fs;
  std::string contents;
  IoError ioError;
  if (!fs.ReadWholeFile(path, contents, ioError)) {
    error = ioError.message;
    return false;
  }
  MsxmlFactory xml;
  CatalogPaths paths(folders);
  return xml.NewReader()->Parse(contents, paths, error);
}

bool WriteCatalog(const std::string& root, const std::string& path) {
  DriveTable drives;
  drives.InitDriveTable();
  CatalogTree tree;
  DriveSlot slot;
  slot.letter = root.substr(0, 1);
  // Letters count from A as 0, so a root "E:\" gives drive index 4.
  const int index = std::toupper(static_cast<unsigned char>(root[0])) - 'A';
  const NodeId drive = tree.GetDriveNode(index, slot);
  std::map<std::string, NodeId> nodes;
  // The set orders "A" before "A\B" because a prefix sorts first, so nodes.at always finds the
  // parent already added.
  for (const std::string& folder : WalkFolders(root)) {  // parents sort before children
    const size_t slash = folder.rfind('\\');
    const NodeId parent = slash == std::string::npos ? drive : nodes.at(folder.substr(0, slash));
    nodes[folder] =
        tree.AddFolderNode(parent, slash == std::string::npos ? folder : folder.substr(slash + 1));
  }
  tree.SortCatalogTree();
  Win32FileSystem fs;
  MsxmlFactory xml;
  // Any question raised while saving is answered OK without showing anything.
  bench::QuietDialogs dialogs{kResultOk};
  bench::QuietEventLog log;
  CatalogHooks hooks;
  CatalogFiles files({drives, tree, fs, xml, dialogs, log, hooks, "", "Dirvane.exe"});
  return files.SaveCatalog(path, drive);
}

}  // namespace dv::bench
