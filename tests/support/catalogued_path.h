#pragma once
// A catalog that holds a real folder's path, so that the changes reported
// below that folder resolve to nodes.

#include <string>
#include <string_view>

#include "catalog/catalog_tree.h"
#include "catalog/drive_table.h"
#include "common/ascii.h"

namespace dv::test {

// Adds the drive of path ("X:\a\b") under label and each folder down to the
// last one; returns the last one's node.
inline NodeId CatalogueDownTo(CatalogTree& tree, const std::string& path,
                              const std::string& label) {
  DriveSlot slot;
  slot.letter = std::string(1, AsciiUpper(path[0]));
  slot.label = label;
  NodeId node = tree.GetDriveNode(slot.letter[0] - 'A', slot);
  std::string_view rest = std::string_view(path).substr(3);
  while (!rest.empty()) {
    const size_t slash = rest.find('\\');
    node = tree.AddFolderNode(node, rest.substr(0, slash));
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
  }
  return node;
}

}  // namespace dv::test
