#pragma once
// Shortcut files and a Recent folder held in memory: a test says what each
// shortcut points at and which files the folder lists.

#include <map>
#include <string>
#include <vector>

#include "recent/recent_folder_lister.h"
#include "recent/shortcut_reader.h"

namespace dv::test {

class FakeShortcutReader final : public ShortcutReader {
 public:
  // Paths absent from the map are not shortcuts.
  std::map<std::string, ShortcutTarget> shortcuts;
  std::map<std::string, std::string> resolved;
  std::vector<std::string> reads;

  void AddFolder(const std::string& shortcut, const std::string& target) {
    shortcuts[shortcut] = {"", target, kTargetDirectory};
  }
  void AddDocument(const std::string& shortcut, const std::string& target) {
    shortcuts[shortcut] = {"", target, 0x20};
  }

  std::optional<ShortcutTarget> Read(const std::string& path) override {
    reads.push_back(path);
    const auto it = shortcuts.find(path);
    if (it == shortcuts.end()) return std::nullopt;
    return it->second;
  }
  std::optional<std::string> ResolveTargetPath(const std::string& path) override {
    const auto it = resolved.find(path);
    if (it == resolved.end()) return std::nullopt;
    return it->second;
  }
};

class FakeRecentFolderLister final : public RecentFolderLister {
 public:
  std::vector<RecentFileEntry> entries;
  bool fail = false;
  ListingFailure failure;
  int calls = 0;

  bool List(const std::string&, std::vector<RecentFileEntry>& out,
            ListingFailure& failed) override {
    ++calls;
    if (fail) {
      failed = failure;
      return false;
    }
    out = entries;
    return true;
  }
};

}  // namespace dv::test
