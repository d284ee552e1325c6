#include "catalog/catalog_files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <vector>

#include "catalog/catalog_builder.h"
#include "common/ascii.h"

namespace dv {
namespace {

constexpr std::string_view kRemoteSerial = "00010001";

std::string Hex8(uint32_t value) {
  char buffer[9];
  std::snprintf(buffer, sizeof buffer, "%08X", value);
  return buffer;
}

std::string Compose(std::string_view code, std::string_view first, std::string_view second) {
  std::string name = "DV_";
  name.append(code).append("[").append(first).append("][").append(second).append("].XML");
  return name;
}

class DiscardingHandler final : public XmlContentHandler {
 public:
  void StartElement(std::string_view, std::span<const XmlAttribute>) override {}
  void EndElement() override {}
};

// The bytes of the smallest element of the program's own format,
// <item text=""/>; a catalog cannot hold more folders than its size allows
// at this price.
constexpr size_t kSmallestElementBytes = 15;

// Counts the element starts and ends of a document without reading into
// comments, CDATA sections and processing instructions, where a '<' starts
// nothing.
void CountTags(std::string_view document, size_t& starts, size_t& ends) {
  starts = ends = 0;
  const auto skipPast = [&](size_t from, std::string_view closing) {
    const size_t at = document.find(closing, from);
    return at == std::string_view::npos ? document.size() : at + closing.size();
  };
  for (size_t at = document.find('<'); at != std::string_view::npos && at + 1 < document.size();
       at = document.find('<', at)) {
    const std::string_view rest = document.substr(at);
    if (rest.starts_with("<!--")) {
      at = skipPast(at + 4, "-->");
    } else if (rest.starts_with("<![CDATA[")) {
      at = skipPast(at + 9, "]]>");
    } else if (rest[1] == '?') {
      at = skipPast(at + 2, "?>");
    } else {
      if (rest[1] == '/') {
        ++ends;
      } else if (rest[1] != '!') {
        ++starts;
      }
      ++at;
    }
  }
}

}  // namespace

void ReserveForCatalog(CatalogTree& tree, std::string_view document) {
  // Sizes the tree for the file so a big catalog is not grown by doubling
  // (which would leave much of it unused). In the program's own format an
  // element costs <item text=""/> as a leaf, or <item text=""></item> with
  // children; the remaining bytes bound the names. A file of another shape
  // only ever costs a reservation in proportion to its size.
  size_t starts = 0, ends = 0;
  CountTags(document, starts, ends);
  starts = std::min(starts, document.size() / kSmallestElementBytes);
  const size_t parents = std::min(starts, ends);
  const size_t overhead = 15 * starts + 6 * parents;
  tree.ReserveNodes(starts, document.size() > overhead ? document.size() - overhead : 0);
}

std::string CatalogFileName(const DriveSlot& slot) {
  if (slot.letter.empty()) return {};
  const std::string_view code = DriveKindCode(slot.kind);
  if (code.empty()) return {};
  const std::string& label = slot.label;
  if (code == "NET") {
    if (label.size() < 2 || label[0] != '\\' || label[1] != '\\') return {};
    const size_t slash = label.find('\\', 2);
    if (slash == std::string::npos) return {};
    const std::string server = label.substr(2, slash - 2);
    std::string share = label.substr(slash + 1);
    if (server.empty() || share.empty()) return {};
    // Every further level joins with "-", so the name never holds a
    // backslash (\\srv\share\a\b gives [share-a-b]).
    for (char& c : share) {
      if (c == '\\') c = '-';
    }
    return Compose(code, server, share);
  }
  if (label.empty()) return {};
  if (code == "REM") {
    return Compose(code, label, slot.serial == 0 ? std::string(kRemoteSerial) : Hex8(slot.serial));
  }
  if (slot.serial == 0) return {};
  return Compose(code, label, Hex8(slot.serial));
}

std::string CatalogFiles::CatalogFileName(int driveIndex) const {
  if (!DriveTable::ValidIndex(driveIndex)) return {};
  return dv::CatalogFileName(env_.drives[driveIndex]);
}

std::string CatalogFiles::CatalogFilePath(int driveIndex) const {
  const std::string name = CatalogFileName(driveIndex);
  return name.empty() ? std::string() : JoinPath(env_.commonDataFolder, name);
}

bool CatalogFiles::CatalogFileExists(int driveIndex) {
  const std::string path = CatalogFilePath(driveIndex);
  return !path.empty() && env_.fs.FileExists(path);
}

bool CatalogFiles::HasRemoteCatalog(int driveIndex) const {
  return DriveTable::ValidIndex(driveIndex) &&
         !TrimBlanks(env_.drives[driveIndex].remoteCatalogPath).empty();
}

bool CatalogFiles::IsCatalogFileValid(const std::string& path) {
  try {
    std::string contents;
    IoError ioError;
    if (!env_.fs.ReadWholeFile(path, contents, ioError)) return false;
    DiscardingHandler handler;
    std::string error;
    return env_.xml.NewReader()->Parse(contents, handler, error);
  } catch (const std::bad_alloc&) {
    return false;  // a file too big to check is no file to rely on
  }
}

bool CatalogFiles::SaveCatalog(const std::string& path, NodeId driveNode) {
  BusyScope busy(env_.hooks);
  if (path.empty() || !env_.tree.IsLive(driveNode)) {
    env_.dialogs.ShowSystemMessage("No catalog file name was given.", "Error 2", kSystemOk);
    return false;
  }
  CatalogTree& tree = env_.tree;
  try {
    tree.SortCatalogTree();
    auto writer = env_.xml.NewWriter();
    const XmlAttribute app{"App", env_.appPath};
    writer->StartElement("DirvaneData", {&app, 1});
    // Walk in tree order; after a leaf, close elements while climbing.
    for (NodeId node = tree.FirstChild(driveNode); node != kNoNode;) {
      const XmlAttribute text{"text", tree.Text(node)};
      writer->StartElement("item", {&text, 1});
      if (tree.HasChildren(node)) {
        node = tree.FirstChild(node);
        continue;
      }
      for (;;) {
        writer->EndElement();
        if (tree.NextSibling(node) != kNoNode) {
          node = tree.NextSibling(node);
          break;
        }
        node = tree.Parent(node);
        if (node == driveNode) {
          node = kNoNode;
          break;
        }
      }
    }
    writer->EndElement();
    std::string document, error;
    if (!writer->Finish(document, error)) {
      env_.dialogs.ShowSystemMessage(error, "Error 1", kSystemOk);
      return false;
    }
    IoError ioError;
    if (!ReplaceFileAtomically(env_.fs, path, document, ioError)) {
      env_.dialogs.ShowSystemMessage(ioError.message, "Error 2", kSystemOk);
      return false;
    }
  } catch (const std::exception& e) {
    env_.dialogs.ShowSystemMessage(e.what(), "Error 1", kSystemOk);
    return false;
  }
  return true;
}

bool CatalogFiles::ParseCatalog(const std::string& path, NodeId holder, std::string& error) {
  std::string contents;
  IoError ioError;
  if (!env_.fs.ReadWholeFile(path, contents, ioError)) {
    error = ioError.message;
    return false;
  }
  ReserveForCatalog(env_.tree, contents);
  CatalogBuilder builder(env_.tree, holder);
  return env_.xml.NewReader()->Parse(contents, builder, error);
}

bool CatalogFiles::FetchRemoteCatalog(int driveIndex, const std::string& localPath, bool report) {
  const std::string remote(TrimBlanks(env_.drives[driveIndex].remoteCatalogPath));
  if (!env_.fs.FileExists(remote)) return false;
  // The copy replaces the local catalog only when it is complete and parses:
  // a half-copied or broken remote file never costs us the good local one.
  // The server's file still needs looking at, so it is logged.
  const std::string temp = TemporaryNameFor(localPath);
  IoError ioError;
  const bool copied = env_.fs.CopyFileOver(remote, temp, ioError);
  if (copied && IsCatalogFileValid(temp)) {
    env_.fs.MoveReplace(temp, localPath, ioError);
  } else if (report) {
    env_.eventLog.LogEvent("WARNING",
                           "[Remote Catalog]: Catalog file for drive " +
                               env_.drives[driveIndex].letter + ": is invalid. [" + remote + "]",
                           true);
    env_.eventLog.RaiseNewWarnings();
  }
  if (env_.fs.FileExists(temp)) env_.fs.RemoveFile(temp, ioError);
  return true;
}

bool CatalogFiles::LoadCatalog(int driveIndex, bool reportRemote) {
  if (!DriveTable::ValidIndex(driveIndex)) return false;
  DriveSlot& slot = env_.drives[driveIndex];
  env_.drives.SetCatalogStatus(driveIndex, CatalogStatus::kNotInTree);
  const std::string name = CatalogFileName(driveIndex);
  if (name.empty()) return false;
  const std::string file = JoinPath(env_.commonDataFolder, name);

  if (HasRemoteCatalog(driveIndex) && !FetchRemoteCatalog(driveIndex, file, reportRemote)) {
    if (reportRemote) {
      env_.eventLog.LogEvent(
          "WARNING",
          "[Remote Catalog]: Could not access remote catalog for drive " + slot.letter + ": ",
          true);
      env_.eventLog.RaiseNewWarnings();
    }
    return false;
  }
  if (!env_.fs.FileExists(file)) return false;

  BusyScope busy(env_.hooks);
  // Parse into a detached holder first, so a file that turns out broken
  // leaves the drive's current folders untouched.
  CatalogTree& tree = env_.tree;
  NodeId holder = kNoNode;
  std::string error;
  try {
    holder = tree.NewDetachedNode();
    if (!ParseCatalog(file, holder, error)) {
      tree.DiscardDetached(holder);
      return false;
    }
  } catch (const std::exception& e) {
    // Out of memory on a huge or hostile file: the load fails like any
    // broken file, with the reason shown; the tree keeps what it held.
    if (holder != kNoNode) tree.DiscardDetached(holder);
    ShowLoadFailure(driveIndex, dynamic_cast<const std::bad_alloc*>(&e) != nullptr, e.what());
    return false;
  }
  PlaceLoadedCatalog(driveIndex, holder, nullptr);
  return true;
}

void CatalogFiles::ShowLoadFailure(int driveIndex, bool noMemory, const std::string& error) {
  env_.dialogs.ShowSystemMessage(
      noMemory ? "Not enough memory to load the catalog of drive " + DriveLetter(driveIndex) + ":"
               : error,
      "Error 5", kSystemOk);
}

void CatalogFiles::PlaceLoadedCatalog(int driveIndex, NodeId holder, AdoptionExtra* extra) {
  DriveSlot& slot = env_.drives[driveIndex];
  const NodeId driveNode = env_.tree.GetDriveNode(driveIndex, slot);
  env_.tree.AdoptChildren(holder, driveNode, extra);
  env_.drives.SetCatalogStatus(driveIndex, CatalogStatus::kLoaded);
  slot.catalogFile = CatalogFileName(driveIndex);
}

bool CatalogFiles::AdoptParsedCatalog(int driveIndex, ParsedCatalog& parsed) {
  if (!DriveTable::ValidIndex(driveIndex) || HasRemoteCatalog(driveIndex) ||
      parsed.fileName.empty() || parsed.fileName != CatalogFileName(driveIndex)) {
    return LoadCatalog(driveIndex, true);
  }
  env_.drives.SetCatalogStatus(driveIndex, CatalogStatus::kNotInTree);
  BusyScope busy(env_.hooks);
  using Outcome = ParsedCatalog::Outcome;
  if (parsed.outcome == Outcome::kNoMemory || parsed.outcome == Outcome::kFailed) {
    ShowLoadFailure(driveIndex, parsed.outcome == Outcome::kNoMemory, parsed.error);
    return false;
  }
  if (parsed.outcome != Outcome::kParsed) return false;
  NodeId holder = kNoNode;
  try {
    holder = env_.tree.ImportDetached(parsed.tree, parsed.holder);
  } catch (const std::exception& e) {
    ShowLoadFailure(driveIndex, dynamic_cast<const std::bad_alloc*>(&e) != nullptr, e.what());
    return false;
  }
  parsed.tree = CatalogTree();  // its memory goes back before the search data grows
  PlaceLoadedCatalog(driveIndex, holder, parsed.extra.get());
  return true;
}

void CatalogFiles::ShowInvalidCatalogMessage(int driveIndex) {
  env_.dialogs.Ask("Catalog file for drive " + DriveLetter(driveIndex) +
                       ": is invalid.\r\rPlease, Scan the drive again",
                   "Accept", "", static_cast<int>(AskPicture::kWarning));
}

int CatalogFiles::SaveAllCatalogs(bool showErrors) {
  int failed = 0;
  for (int i = 0; i < kDriveCount; ++i) {
    try {
      const DriveSlot& slot = env_.drives[i];
      if (slot.Status() != CatalogStatus::kMonitored) continue;
      const NodeId driveNode = env_.tree.FindDriveNode(i);
      // A drive without a file name (a fixed disk without serial number)
      // has no file to write: the common data folder itself would be the
      // "file".
      if (driveNode == kNoNode || slot.catalogFile.empty()) continue;
      if (!SaveCatalog(JoinPath(env_.commonDataFolder, slot.catalogFile), driveNode)) {
        ++failed;
        env_.eventLog.LogEvent("WARNING",
                               "Could not save the catalog of drive " + slot.letter + ": to [" +
                                   JoinPath(env_.commonDataFolder, slot.catalogFile) + "]",
                               true);
        env_.eventLog.RaiseNewWarnings();
      }
    } catch (const std::exception& e) {
      if (showErrors) env_.dialogs.ShowSystemMessage(e.what(), "Error 5", kSystemOk);
      return failed + 1;
    }
  }
  return failed;
}

void CatalogFiles::LoadPass(bool includeRemote) {
  for (int i = 0; i < kDriveCount; ++i) {
    try {
      DriveSlot& slot = env_.drives[i];
      const bool candidate = CatalogFileExists(i) || (includeRemote && HasRemoteCatalog(i));
      if (!candidate || slot.reachability != Reachability::kReachable) continue;
      const CatalogStatus previous = slot.Status();
      if (!LoadCatalog(i, true)) {
        // The tree still holds what it held; so does the state.
        env_.drives.SetCatalogStatus(i, previous);
        ShowInvalidCatalogMessage(i);
        return;
      }
      const bool monitored = slot.kind != DriveKind::kCdrom && env_.hooks.IsMonitorRunning(i);
      env_.drives.SetCatalogStatus(i,
                                   monitored ? CatalogStatus::kMonitored : CatalogStatus::kLoaded);
      if (includeRemote) env_.hooks.RerunSearch();
    } catch (const std::exception& e) {
      env_.dialogs.ShowSystemMessage(e.what(), "Error 5", kSystemOk);
      return;
    }
  }
}

void CatalogFiles::LoadAllCatalogs() {
  LoadPass(false);
}
void CatalogFiles::ReloadAllCatalogs() {
  // A monitored catalog in memory is newer than its file: the folder
  // changes applied since its last save reach the file before the file
  // replaces it. A remote catalog's file comes from its server instead.
  for (int i = 0; i < kDriveCount; ++i) {
    const DriveSlot& slot = env_.drives[i];
    if (slot.Status() != CatalogStatus::kMonitored || HasRemoteCatalog(i)) continue;
    const NodeId driveNode = env_.tree.FindDriveNode(i);
    if (driveNode == kNoNode || slot.catalogFile.empty()) continue;
    SaveCatalog(JoinPath(env_.commonDataFolder, slot.catalogFile), driveNode);
  }
  LoadPass(true);
}

}  // namespace dv
