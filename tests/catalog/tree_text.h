#pragma once
// Catalog fixtures: folders in the tree notation, and drive slots.

#include <string>

#include "catalog/catalog_tree.h"
#include "support/catalog_tree_text.h"

namespace dv::test {

inline DriveSlot Slot(const std::string& letter, const std::string& label) {
  DriveSlot slot;
  slot.letter = letter;
  slot.label = label;
  return slot;
}

}  // namespace dv::test
