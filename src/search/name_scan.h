#pragma once
// The scan of the names for one search: a two-byte filter over raw bytes (each byte tested against
// every byte that folds to the keyword's byte), then a check of each candidate against the whole
// keyword list.

#include <array>
#include <cstdint>
#include <vector>

#include "search/search_keywords.h"
#include "search/text_folding.h"
#include "search/tree_order_names.h"

namespace dv {

// The raw bytes that fold to one byte, as up to four byte ranges tested
// after an optional OR with 0x20 (when the set is closed under that bit).
struct ByteClass {
  bool caseBit = false;
  int rangeCount = 0;  // 0: unusable (too many ranges)
  std::array<unsigned char, 4> low{};
  std::array<unsigned char, 4> span{};
};
ByteClass MakeByteClass(const FoldMap& fold, unsigned char folded);

// The widest vectors the scan may use (tests pin the narrower paths).
enum class ScanVectors { kScalar, kSse2, kBest };

struct ScanPlan {
  ScanVectors vectors = ScanVectors::kBest;
  const FoldMap* fold = nullptr;
  const KeywordList* keywords = nullptr;
  bool wholeWords = false;
  size_t keyword = 0;  // the keyword scanned for
  uint32_t posA = 0;   // the two filter positions in it (equal for one byte)
  uint32_t posB = 0;
  ByteClass classA;
  ByteClass classB;
};

// Picks the keyword and positions whose bytes are rarest in the names.
// The list must hold no empty keyword.
ScanPlan PlanScan(const KeywordList& keywords, const FoldMap& fold, bool wholeWords,
                  const std::array<uint32_t, 256>& byteCounts);

// Where a scan puts its hits: all are counted, the first `keep` kept.
struct ScanHits {
  size_t keep = 0;
  size_t count = 0;
  std::vector<NodeId> nodes;  // tree order
};

// Adds the chunk's matching folders to hits.
void ScanChunk(const NameChunk& chunk, const ScanPlan& plan, ScanHits& hits);

}  // namespace dv
