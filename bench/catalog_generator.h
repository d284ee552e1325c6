#pragma once
// Synthetic catalogs that look like real drives: names of 3 to 40
// characters from a mixed-language vocabulary (accents, punctuation,
// numbers), a random recursive shape of depth at most 20, fixed by a seed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "catalog/catalog_tree.h"

namespace dv::bench {

struct GeneratorOptions {
  size_t folders = 1'000'000;
  uint32_t seed = 1;
  int maxDepth = 20;
};

// Adds the folders below driveNode (quietly, then adopted in one go).
void GenerateCatalog(CatalogTree& tree, NodeId driveNode, const GeneratorOptions& options);
// The folders below a detached holder, as a catalog loader leaves them
// before AdoptChildren.
NodeId GenerateDetached(CatalogTree& tree, const GeneratorOptions& options);

// Only the names, in generation order (for raw-scan comparisons).
std::vector<std::string> GenerateNames(size_t count, uint32_t seed);

// A tree with one drive node C: holding the generated folders.
struct GeneratedCatalog {
  CatalogTree tree;
  NodeId driveNode = kNoNode;
};
void MakeCatalog(GeneratedCatalog& out, const GeneratorOptions& options);

}  // namespace dv::bench
