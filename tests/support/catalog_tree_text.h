#pragma once
// The tree notation of tree_notation.h over a catalog tree: build folders
// from it, and read a subtree back as it.

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalog/catalog_tree.h"
#include "support/tree_notation.h"

namespace dv::test {

// The folders below node in tree order: "A(B,C(D)),E".
inline std::string TreeText(const CatalogTree& tree, NodeId node) {
  std::vector<NotedFolder> folders;
  // Walked without recursion: fixtures go thousands of levels deep.
  std::vector<std::pair<NodeId, int>> pending;  // node, index of its folder
  auto pushChildren = [&](NodeId parent, int parentIndex) {
    const size_t first = pending.size();
    for (NodeId c = tree.FirstChild(parent); c != kNoNode; c = tree.NextSibling(c)) {
      pending.emplace_back(c, parentIndex);
    }
    std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(first), pending.end());
  };
  pushChildren(node, -1);
  while (!pending.empty()) {
    const auto [c, parentIndex] = pending.back();
    pending.pop_back();
    const int depth = parentIndex < 0 ? 0 : folders[parentIndex].depth + 1;
    folders.push_back({std::string(tree.Text(c)), "", parentIndex, depth});
    pushChildren(c, static_cast<int>(folders.size()) - 1);
  }
  return FormatTreeNotation(folders);
}

// Builds folders from the notation below parent; markers are not used.
inline void AddTreeText(CatalogTree& tree, NodeId parent, std::string_view text) {
  std::vector<NodeId> nodes;
  for (const NotedFolder& folder : ParseTreeNotation(text)) {
    nodes.push_back(
        tree.AddFolderNode(folder.parent < 0 ? parent : nodes[folder.parent], folder.name));
  }
}

}  // namespace dv::test
