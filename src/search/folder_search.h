#pragma once
// Find Folder: runs one search over the catalog tree as the user types.
// The names, kept in tree order beside the tree, are scanned on every core
// in consecutive pieces, so the rows are those of a plain walk of the tree
// in the order of the Disk Tree.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "catalog/catalog_tree.h"
#include "search/name_scan.h"
#include "search/search_outcome.h"
#include "search/tree_order_names.h"
#include "search/worker_pool.h"

namespace dv {

struct SearchTuning {
  unsigned threads = 0;                          // scan workers; 0 takes the number of cores
  size_t bytesPerExtraThread = size_t{1} << 20;  // less name text per core: fewer cores
  size_t chunkBytes = 65536;                     // the size the names are cut to
  ScanVectors vectors = ScanVectors::kBest;      // the widest vectors the scan may use
};

class FolderSearch {
 public:
  explicit FolderSearch(CatalogTree& tree, SearchTuning tuning = {});

  // searching runs once the text is long enough, before the walk (the
  // status bar shows "Searching ..." at that moment).
  SearchOutcome RunSearch(const SearchInput& input, const std::function<void()>& searching = {});

  // State of the last search that ran past the waiting check.
  const KeywordList& LastKeywords() const { return lastKeywords_; }
  size_t LastFoundCount() const { return lastFound_; }

  // What the search keeps besides the tree itself.
  size_t MemoryBytes() const;
  // The name bytes one search reads.
  size_t ScannedBytes() const { return names_.NameBytes(); }
  // Brings the scan data up to date now (the next search would otherwise;
  // it follows the tree as it changes, so this only matters after a
  // failure to follow one) and starts the scan workers, so that the first
  // keystroke pays for neither.
  void Prepare() {
    names_.Sync();
    pool_.Run(tuning_.threads, [](unsigned) {});
  }
  // Whether the scan workers run (none are needed on one core).
  bool WorkersStarted() const { return tuning_.threads <= 1 || pool_.Started(); }
  // Makes the search data of a detached subtree, on any thread, from a tree
  // no one changes meanwhile; the subtree's adoption into the searched
  // tree takes it over. Holds nothing of the search.
  std::function<std::unique_ptr<AdoptionExtra>(const CatalogTree&, NodeId)> AdoptionPreparer()
      const {
    return [chunkBytes = tuning_.chunkBytes](const CatalogTree& tree, NodeId holder) {
      return std::unique_ptr<AdoptionExtra>(PrepareNames(tree, holder, chunkBytes));
    };
  }
  // How the search data was made so far: built here, or taken over.
  const SearchDataWork& DataWork() const { return names_.Work(); }

 private:
  struct Matches {
    std::vector<NodeId> first;  // the listed part, in tree order
    size_t total = 0;
  };
  Matches FindMatches(const KeywordList& keywords, const SearchSettings& settings, bool wholeWords);
  std::vector<ResultRow> Rows(const std::vector<NodeId>& nodes, const SearchInput& input);

  CatalogTree& tree_;
  SearchTuning tuning_;
  TreeOrderNames names_;
  WorkerPool pool_;
  KeywordList lastKeywords_;
  size_t lastFound_ = 0;
};

// The readable name of an exception's type, for the internal-error message.
std::string ExceptionTypeName(const std::exception& e);

}  // namespace dv
