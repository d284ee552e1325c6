#pragma once
// The search exactly as the design describes it, written for clarity and
// nothing else: a plain walk of the tree in tree order that prepares every
// name afresh. The engine must give the same outcome in every case.

#include <string>

#include "catalog/catalog_tree.h"
#include "search/search_outcome.h"

namespace dv::reference {

struct State {
  KeywordList keywords;
  size_t foundCount = 0;
};

SearchOutcome RunSearch(const CatalogTree& tree, const SearchInput& input, State& state);

// The text operations, from their tables as written.
std::string FoldAccents(const std::string& text);
std::string AnsiLower(const std::string& text);
std::string AsciiLower(const std::string& text);
bool IsExtended(const std::string& text);

}  // namespace dv::reference
