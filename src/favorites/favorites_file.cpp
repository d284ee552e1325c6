/*
 * Reads and writes the favorites document through the environment's file system, XML reader, XML
 * writer and dialogs. Load resets the tree and runs the XML through FavoritesCollector, which
 * turns the elements into a flat list of texts with parent indexes; it then adds them to the tree
 * in that order. A file that cannot be read or parsed goes to KeepDamagedFile. When the file
 * cannot be moved aside, KeepDamagedFile records it in unreadablePath_. Save checks that field
 * before writing and clears it once the path is free.
 */
#include "favorites/favorites_file.h"

#include <vector>

namespace dv {
namespace {

// Line break used inside the dialog messages below.
constexpr char kCr[] = "\r";

// The items of a document: the document element's children are entries, and
// items nested in them their children. A first-level "Favorites" (the stored
// root) is skipped with everything in it.
class FavoritesCollector final : public XmlContentHandler {
 public:
  // One element below the document element, in document order. parent always indexes an earlier
  // entry, because a parent is pushed before its children.
  struct Entry {
    std::string text;
    int parent;  // index into entries, -1 for the root
  };
  std::vector<Entry> entries;

  void StartElement(std::string_view, std::span<const XmlAttribute> attributes) override {
    ++depth_;
    if (depth_ == 1) return;  // DirvaneData; its name is not checked
    if (skipDepth_ != 0) return;
    std::string text;
    for (const XmlAttribute& a : attributes) {
      if (a.name == "text") text = std::string(a.value);
    }
    if (depth_ == 2 && text == kFavoritesRootText) {
      skipDepth_ = depth_;
      return;
    }
    // Depth 2 hangs off the root. A deeper element takes the entry of the open element one level
    // up; for example, depth 3 reads open_[0].
    const int parent = depth_ == 2 ? -1 : open_[static_cast<size_t>(depth_ - 3)];
    entries.push_back({std::move(text), parent});
    // Cuts off the entries of closed deeper elements and makes room for this depth, so open_
    // always ends at the current element.
    open_.resize(static_cast<size_t>(depth_ - 1));
    open_.back() = static_cast<int>(entries.size()) - 1;
  }

  void EndElement() override {
    // Leaving the skipped element ends the skip. Its nested elements only changed depth_.
    if (skipDepth_ == depth_) skipDepth_ = 0;
    --depth_;
  }

 private:
  int depth_ = 0;
  int skipDepth_ = 0;
  // open_[d - 2]: the entry of the open element at depth d.
  std::vector<int> open_;
};

}  // namespace

bool FavoritesFile::Load(const std::string& path, FavoritesTree& tree,
                         const std::string& documentsFolder, int openFolderImage) {
  // Holds onChanged back until Load returns, so the whole load reports one change.
  const FavoritesTree::ChangeBatch batch(tree);
  // Reset comes first, so every failure below leaves just the root and the documents entry.
  tree.Reset(documentsFolder);
  unreadablePath_.clear();
  // A missing file is written out from the reset tree, and Load returns whatever Save returns.
  if (!env_.fs.FileExists(path)) return Save(path, tree);

  std::string contents;
  IoError readError;
  if (!env_.fs.ReadWholeFile(path, contents, readError)) {
    KeepDamagedFile(path, readError.message);
    // Load fails whether or not the file could be moved aside.
    return false;
  }
  FavoritesCollector collector;
  std::string xmlError;
  if (!env_.xml.NewReader()->Parse(contents, collector, xmlError)) {
    KeepDamagedFile(path, xmlError);
    return false;
  }

  std::vector<FavoriteId> ids;
  ids.reserve(collector.entries.size());
  for (auto& entry : collector.entries) {
    // Parents precede children in entries, so ids already holds the parent's id.
    const FavoriteId parent = entry.parent < 0 ? tree.Root() : ids[entry.parent];
    ids.push_back(tree.Add(parent, std::move(entry.text), openFolderImage));
  }
  return true;
}

bool FavoritesFile::KeepDamagedFile(const std::string& path, const std::string& reason) {
  const std::string bad = DamagedFileName(path);
  IoError error;
  // On success the path is free, and the next Save writes normally.
  if (env_.fs.MoveReplace(path, bad, error)) {
    env_.dialogs.ShowTypedMessage("Favorites File could not be read:" + std::string(kCr) + "[" +
                                      path + "]" + kCr + reason + kCr + kCr +
                                      "It was kept as:" + kCr + "[" + bad + "]",
                                  MessageType::kError, MessageButtons::kOk);
    return true;
  }
  // The damaged file is still at path, so Save moves it aside before writing over it.
  unreadablePath_ = path;
  env_.dialogs.ShowTypedMessage("Favorites File could not be read:" + std::string(kCr) + "[" +
                                    path + "]" + kCr + reason + kCr + kCr +
                                    "It is left as it is; favorites cannot be saved until it "
                                    "can be moved to:" +
                                    kCr + "[" + bad + "]",
                                MessageType::kError, MessageButtons::kOk);
  return false;
}

bool FavoritesFile::Save(const std::string& path, const FavoritesTree& tree) {
  // Only a save to the path that failed to load needs the damaged file moved first.
  if (!unreadablePath_.empty() && unreadablePath_ == path) {
    const std::string bad = DamagedFileName(path);
    IoError error;
    // When the file has since vanished there is nothing to move, and saving goes ahead.
    if (env_.fs.FileExists(path) && !env_.fs.MoveReplace(path, bad, error)) {
      env_.dialogs.ShowSystemMessage("The favorites were not saved: the unreadable file [" + path +
                                         "] could not be moved to [" + bad + "]. " + error.message,
                                     "Error", kSystemOk);
      return false;
    }
    unreadablePath_.clear();
  }

  const auto writer = env_.xml.NewWriter();
  const XmlAttribute app[] = {{"app", env_.programPath}};
  writer->StartElement("DirvaneData", app);
  // Every node is written as an empty item at one level, the root "Favorites" included. Load skips
  // that item, and nesting is not written.
  for (FavoriteId id : tree.InTreeOrder()) {
    if (tree.Kind(id) == FavoriteKind::kDocuments) continue;
    const XmlAttribute text[] = {{"text", tree.Text(id)}};
    writer->StartElement("item", text);
    writer->EndElement();
  }
  writer->EndElement();

  std::string document;
  std::string xmlError;
  if (!writer->Finish(document, xmlError)) {
    env_.dialogs.ShowSystemMessage(xmlError, "Error", kSystemOk);
    return false;
  }
  IoError error;
  // The document is built completely first, so a writer failure leaves the file untouched.
  if (!ReplaceFileAtomically(env_.fs, path, document, error)) {
    env_.dialogs.ShowSystemMessage(error.message, "Error", kSystemOk);
    return false;
  }
  return true;
}

}  // namespace dv
