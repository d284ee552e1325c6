#pragma once
// Compact text of a subtree for assertions: "A(B,C(D)),E".

#include <string>

#include "catalog/catalog_tree.h"

namespace dv::test {

inline std::string TreeText(const CatalogTree& tree, NodeId node) {
  std::string out;
  bool first = true;
  for (NodeId c = tree.FirstChild(node); c != kNoNode; c = tree.NextSibling(c)) {
    if (!first) out += ',';
    first = false;
    out.append(tree.Text(c));
    if (tree.HasChildren(c)) out += "(" + TreeText(tree, c) + ")";
  }
  return out;
}

// Builds folders from the same notation below parent ("A(B,C(D)),E").
inline void AddTreeText(CatalogTree& tree, NodeId parent, const std::string& text) {
  std::vector<NodeId> stack{parent};
  NodeId last = kNoNode;
  std::string name;
  auto flush = [&] {
    if (!name.empty()) last = tree.AddFolderNode(stack.back(), name);
    name.clear();
  };
  for (char c : text) {
    if (c == '(') {
      flush();
      stack.push_back(last);
    } else if (c == ')') {
      flush();
      stack.pop_back();
    } else if (c == ',') {
      flush();
    } else {
      name += c;
    }
  }
  flush();
}

inline TDriveData Slot(const std::string& letter, const std::string& label) {
  TDriveData slot;
  slot.DrvLetter = letter;
  slot.DrvLabel = label;
  return slot;
}

}  // namespace dv::test
