/*
 * Builds a small in-memory catalog world for the search tests: a tree, a drive table, a drive
 * filter and settings that tests change directly and hand to the code under test. AddDrive comes
 * first, because AddPath starts from the drive node that AddDrive returns. Input bundles the
 * world's current state with one keyword into a SearchInput.
 */
#pragma once
// A catalog tree with drives, filters and settings, for search tests.

#include <string>
#include <string_view>

#include "catalog/catalog_tree.h"
#include "catalog/drive_table.h"
#include "search/drive_filter.h"
#include "search/search_outcome.h"
#include "search/search_settings.h"

namespace dv::testing {

struct SearchWorld {
  CatalogTree tree;
  DriveTable drives;
  DriveFilter filter;
  SearchSettings settings;
  bool wholeWords = false;
  int loadedAtStart = 1;

  // A catalogued, monitored drive, selected in the filter.
  NodeId AddDrive(char letter, std::string_view label = "Disk",
                  DriveKind kind = DriveKind::kFixed) {
    // Drive slots are indexed from 'A' at 0, so C, D, E and N land at 2, 3, 4 and 13. These are
    // the ids the panel tests pass to DriveButtonWindow.
    const int index = letter - 'A';
    DriveSlot& slot = drives[index];
    slot.letter = std::string(1, letter);
    slot.label = std::string(label);
    slot.kind = kind;
    // A CD-ROM drive gets the loaded status and any other kind gets the monitored status. Every
    // drive is also added to the filter, so it starts selected.
    drives.SetCatalogStatus(
        index, kind == DriveKind::kCdrom ? CatalogStatus::kLoaded : CatalogStatus::kMonitored);
    filter.AddDrive(index);
    return tree.GetDriveNode(index, slot);
  }

  // Adds C:\a\b\... folders along a path below a drive node.
  NodeId AddPath(NodeId drive, std::string_view relative) {
    NodeId node = drive;
    while (!relative.empty()) {
      const size_t slash = relative.find('\\');
      const std::string_view name = relative.substr(0, slash);
      NodeId found = kNoNode;
      // The loop does not stop at a match, so with duplicate names the last matching sibling is
      // reused. Names compare exactly, so a folder whose name differs only in case is added as a
      // new folder.
      for (NodeId c = tree.FirstChild(node); c != kNoNode; c = tree.NextSibling(c)) {
        if (tree.Text(c) == name) found = c;
      }
      node = found != kNoNode ? found : tree.AddFolderNode(node, name);
      // For "Projects\\Proj A", the first pass takes "Projects" (the slash is at 8) and drops nine
      // characters. The second pass finds no slash, takes the whole rest and stops.
      if (slash == std::string_view::npos) break;
      relative.remove_prefix(slash + 1);
    }
    return node;
  }

  SearchInput Input(std::string_view text) const {
    return SearchInput{text, settings, wholeWords, filter, drives, loadedAtStart};
  }
};

}  // namespace dv::testing
