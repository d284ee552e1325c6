/*
 * Finds the folders whose names match a search, one chunk of the name arena at a time. PlanScan
 * picks the keyword and the two positions in it whose folded bytes are rarest in the sampled byte
 * counts, and MakeByteClass turns each of those bytes into at most four ranges of raw bytes. A
 * Scanner then tests only those two positions across the chunk's name bytes, 16 or 32 positions at
 * once with SSE2 or AVX2, or one at a time. Each position that passes is checked in full by
 * Candidate, which finds its name through the coarse block map and the name ends and allows at
 * most one hit per name. Positions only move forward, and the scan stops once the keyword can no
 * longer fit.
 */
#include "search/name_scan.h"

#include <algorithm>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && defined(__GNUC__)
#include <immintrin.h>
#define DV_SCAN_AVX2 1
#endif

namespace dv {

// Example: if the fold map sends 'A' and 'a' to 'a', the set is {0x41, 0x61}, which is closed
// under bit 0x20, so caseBit is set and the test is one range with low 0x61 and span 0. A set that
// needs more than four ranges, or an empty set, gives rangeCount 0, which PlanScan treats as
// unusable.
ByteClass MakeByteClass(const FoldMap& fold, unsigned char folded) {
  std::array<bool, 256> in{};
  for (int b = 0; b < 256; ++b) in[b] = fold[static_cast<unsigned char>(b)] == folded;
  ByteClass c;
  c.caseBit = true;
  for (int b = 0; b < 256; ++b) {
    // caseBit holds only if each member's partner under bit 0x20 is also a member; then OR-ing
    // 0x20 into a raw byte cannot turn a non-member into a member.
    if (in[b] && !in[b ^ 0x20]) c.caseBit = false;
  }
  std::array<bool, 256> tested{};
  for (int b = 0; b < 256; ++b) {
    if (in[b]) tested[c.caseBit ? (b | 0x20) : b] = true;
  }
  int count = 0;
  // Collects maximal runs of consecutive tested bytes; each run becomes a range stored as its
  // first byte and its length minus one.
  for (int b = 0; b < 256;) {
    if (!tested[b]) {
      ++b;
      continue;
    }
    int e = b;
    while (e + 1 < 256 && tested[e + 1]) ++e;
    if (count == 4) return ByteClass{};
    c.low[count] = static_cast<unsigned char>(b);
    c.span[count] = static_cast<unsigned char>(e - b);
    ++count;
    b = e + 1;
  }
  c.rangeCount = count;
  return c;
}

ScanPlan PlanScan(const KeywordList& keywords, const FoldMap& fold, bool wholeWords,
                  const std::array<uint32_t, 256>& byteCounts) {
  // How often a keyword byte's raw forms occur in the names.
  std::array<double, 256> weight{};
  // Weights are keyed by folded byte: each raw byte's sampled count is added to the byte it folds
  // to, so a keyword byte's weight covers every raw form that the filter lets through.
  for (int b = 0; b < 256; ++b) weight[fold[static_cast<unsigned char>(b)]] += byteCounts[b];

  ScanPlan best;
  best.fold = &fold;
  best.keywords = &keywords;
  best.wholeWords = wholeWords;
  double bestScore = -1;
  for (size_t k = 0; k < keywords.keywords.size(); ++k) {
    const std::string& kw = keywords.keywords[k];
    // The two rarest usable positions.
    uint32_t a = UINT32_MAX;
    uint32_t b = UINT32_MAX;
    std::vector<ByteClass> classes(kw.size());
    // a tracks the position of lowest weight and b the next lowest, skipping positions whose class
    // is unusable; a position of equal weight does not displace a.
    for (uint32_t i = 0; i < kw.size(); ++i) {
      classes[i] = MakeByteClass(fold, static_cast<unsigned char>(kw[i]));
      if (classes[i].rangeCount == 0) continue;
      const double w = weight[static_cast<unsigned char>(kw[i])];
      if (a == UINT32_MAX || w < weight[static_cast<unsigned char>(kw[a])]) {
        b = a;
        a = i;
      } else if (b == UINT32_MAX || w < weight[static_cast<unsigned char>(kw[b])]) {
        b = i;
      }
    }
    // A keyword with no usable position is passed over; if no keyword has one, the plan keeps
    // empty classes and the scan runs scalar on keyword 0 at position 0.
    if (a == UINT32_MAX) continue;
    if (b == UINT32_MAX) b = a;
    // Ordering the two positions makes posB the larger one, which the vector loops use to bound
    // their loads.
    if (a > b) std::swap(a, b);
    // The score estimates how often both filter bytes pass together, e.g. weights 40 and 300 give
    // 12000; the lowest score wins and an earlier keyword keeps a tie.
    double score = weight[static_cast<unsigned char>(kw[a])];
    if (b != a)
      score *= weight[static_cast<unsigned char>(kw[b])];
    else
      score *= score;  // one byte filters no better than itself twice
    if (bestScore < 0 || score < bestScore) {
      bestScore = score;
      best.keyword = k;
      best.posA = a;
      best.posB = b;
      best.classA = classes[a];
      best.classB = classes[b];
    }
  }
  return best;
}

namespace {

// Holds the state of one chunk scan; since positions only grow, cursor_ and next_ carry over
// between candidates and are shared by the vector loops and the scalar tail.
class Scanner {
 public:
  Scanner(const NameChunk& chunk, const ScanPlan& plan, ScanHits& hits)
      : base_(chunk.bytes.data()),
        arenaSize_(chunk.bytes.size()),
        ends_(chunk.ends.data()),
        nodes_(chunk.nodes.data()),
        blockFirst_(chunk.blockFirst.data()),
        end_(chunk.NameBytes()),
        plan_(plan),
        fold_(*plan.fold),
        keyword_(plan.keywords->keywords[plan.keyword]),
        single_(plan.keywords->keywords.size() == 1),
        hits_(hits) {}

  // The vector paths need both filter classes usable; otherwise, or when the plan pins kScalar,
  // each position is filtered one at a time.
  void Run() {
#if defined(__SSE2__)
    if (plan_.vectors != ScanVectors::kScalar && plan_.classA.rangeCount > 0 &&
        plan_.classB.rangeCount > 0) {
      Dispatch();
      return;
    }
#endif
    ScalarFrom(begin_);
  }

 private:
  const unsigned char* Bytes() const {
    return reinterpret_cast<const unsigned char*>(base_);
  }

  bool FoldedEqual(size_t q) const {
    const unsigned char* p = Bytes() + q;
    for (size_t k = 0; k < keyword_.size(); ++k) {
      if (fold_[p[k]] != static_cast<unsigned char>(keyword_[k])) return false;
    }
    return true;
  }

  // The name holding byte q: the coarse map gives one at or before it, a
  // few steps forward give it (q only grows, so the cursor helps too).
  size_t Locate(size_t q) {
    // Starting at the larger of the block's first name and the cursor is valid because candidates
    // arrive in increasing order; the loop stops at the first name whose end lies past q.
    size_t i = std::max<size_t>(blockFirst_[q >> kNameBlockShift], cursor_);
    while (ends_[i] <= q) ++i;  // within one 64-byte block
    cursor_ = i;
    return i;
  }

  bool Accept(size_t segBegin, size_t segEnd, size_t q) {
    const size_t m = keyword_.size();
    // With one keyword the folded match is already proven, so only exactName and word boundaries
    // remain; exactName needs the occurrence to cover the name from its first byte to its end.
    if (single_) {
      // q is the first occurrence in this name: every earlier position was
      // scanned and failed.
      if (plan_.keywords->exactName) return q == segBegin && q + m == segEnd;
      if (plan_.wholeWords) {
        if (q > segBegin && !IsWordDelimiter(base_[q - 1])) return false;
        if (q + m < segEnd && !IsWordDelimiter(base_[q + m])) return false;
      }
      return true;
    }
    // With several keywords the whole name is folded into the reused buffer and checked against
    // every keyword, since the others may lie anywhere in it.
    buffer_.resize(segEnd - segBegin);
    fold_.Apply(base_ + segBegin, segEnd - segBegin, buffer_.data());
    return NameMatches(buffer_, *plan_.keywords, plan_.wholeWords);
  }

  void Candidate(size_t q) {
    // Positions before next_ belong to a name that already had a full match and is settled.
    if (q < next_) return;
    const size_t m = keyword_.size();
    // Positions only grow, so once the keyword no longer fits before the end of the names no later
    // candidate can, and the whole scan stops.
    if (q + m > end_) {
      done_ = true;
      return;
    }
    if (!FoldedEqual(q)) return;
    const size_t name = Locate(q);
    const size_t nameEnd = ends_[name];
    if (q + m > nameEnd) return;  // runs into the next name
    // A name starts at the previous name's end, or at 0 for the first name. Every hit is counted,
    // but only the first keep node ids are stored.
    if (Accept(name == 0 ? 0 : ends_[name - 1], nameEnd, q)) {
      ++hits_.count;
      if (hits_.nodes.size() < hits_.keep) hits_.nodes.push_back(nodes_[name]);
    }
    // After any full match, accepted or not, the rest of the name is skipped: a name yields at
    // most one hit, and the single-keyword check sees the name's first occurrence, as NameMatches
    // does with find.
    next_ = nameEnd;
  }

  // A hit looks up its name in the coarse map and the name ends, which lie
  // apart from the bytes: fetch them while the scan is still some way off.
  void Prefetch(size_t p) {
    // Runs at most once per 256 bytes of progress, fetching the coarse-map entry 2048 bytes ahead
    // and the name ends from the name 1024 bytes ahead and from 16 entries after it.
    if (p < prefetchedTo_) return;
    constexpr size_t kAhead = 1024;
    const size_t at = p + kAhead;
    if (at < end_) {
      __builtin_prefetch(blockFirst_ + ((at + kAhead) >> kNameBlockShift));
      __builtin_prefetch(ends_ + blockFirst_[at >> kNameBlockShift]);
      __builtin_prefetch(ends_ + blockFirst_[at >> kNameBlockShift] + 16);
    }
    prefetchedTo_ = p + 256;
  }

  void ScalarFrom(size_t p) {
    const size_t m = keyword_.size();
    const unsigned char* bytes = Bytes();
    const auto a = static_cast<unsigned char>(keyword_[plan_.posA]);
    const auto b = static_cast<unsigned char>(keyword_[plan_.posB]);
    // Tests the two filter positions through the fold map before the full comparison; jumping to
    // next_ skips the rest of a settled name.
    for (size_t q = p; !done_ && q + m <= end_;) {
      if (q < next_) {
        q = next_;
        continue;
      }
      if (fold_[bytes[q + plan_.posA]] == a && fold_[bytes[q + plan_.posB]] == b) Candidate(q);
      ++q;
    }
  }

#if defined(__SSE2__)
  struct Test {
    __m128i caseBit;
    __m128i low[4];
    __m128i span[4];
  };

  // Unused range slots repeat range 0, so OR-ing their results into the test changes nothing.
  static Test MakeTest(const ByteClass& c) {
    Test t;
    t.caseBit = _mm_set1_epi8(c.caseBit ? 0x20 : 0);
    for (int i = 0; i < 4; ++i) {
      const int r = i < c.rangeCount ? i : 0;
      t.low[i] = _mm_set1_epi8(static_cast<char>(c.low[r]));
      t.span[i] = _mm_set1_epi8(static_cast<char>(c.span[r]));
    }
    return t;
  }

  // N ranges; N == 0 stands for a single byte.
  template <int N>
  static __m128i Member(__m128i x, const Test& t) {
    // Without caseBit the OR adds zero. The range test works on unsigned bytes: d = y - low wraps
    // below low, and min(d, span) == d holds only for d <= span, e.g. low 0x61 span 2 accepts 0x62
    // (d 1) and rejects 0x60 (d 0xFF).
    const __m128i y = _mm_or_si128(x, t.caseBit);
    if constexpr (N == 0) {
      return _mm_cmpeq_epi8(y, t.low[0]);
    } else {
      __m128i acc = _mm_setzero_si128();
      for (int i = 0; i < N; ++i) {
        const __m128i d = _mm_sub_epi8(y, t.low[i]);
        acc = _mm_or_si128(acc, _mm_cmpeq_epi8(_mm_min_epu8(d, t.span[i]), d));
      }
      return acc;
    }
  }

  // Shape 0 is a single byte tested by one compare; shapes 1 to 4 are range counts.
  static int Shape(const ByteClass& c) {
    return c.rangeCount == 1 && c.span[0] == 0 ? 0 : c.rangeCount;
  }

  void Dispatch() {
    // Each pair of shapes, index 0 to 24, gets its own instantiation, so the range loops in Member
    // run for exact counts.
    switch (Shape(plan_.classA) * 5 + Shape(plan_.classB)) {
#define DV_SCAN_CASE(A, B) \
  case A * 5 + B:          \
    if (UseAvx2()) {       \
      Vector256<A, B>();   \
    } else {               \
      Vector<A, B>();      \
    }                      \
    break;
#define DV_SCAN_ROW(A) \
  DV_SCAN_CASE(A, 0) DV_SCAN_CASE(A, 1) DV_SCAN_CASE(A, 2) DV_SCAN_CASE(A, 3) DV_SCAN_CASE(A, 4)
      DV_SCAN_ROW(0)
      DV_SCAN_ROW(1)
      DV_SCAN_ROW(2)
      DV_SCAN_ROW(3)
      DV_SCAN_ROW(4)
#undef DV_SCAN_ROW
#undef DV_SCAN_CASE
      default:
        ScalarFrom(begin_);
    }
  }

  template <int NA, int NB>
  void Vector() {
    const Test ta = MakeTest(plan_.classA);
    const Test tb = MakeTest(plan_.classB);
    const size_t m = keyword_.size();
    const size_t posA = plan_.posA;
    const size_t posB = plan_.posB;
    // Loads stay inside the arena: p + posB + 16 <= arenaSize_.
    const size_t vectorEnd = arenaSize_ >= posB + 16 ? arenaSize_ - posB - 16 : 0;
    size_t p = begin_;
    // p + m <= end_ alone is not enough: the loads reach posB + 16 bytes past p, which may go
    // beyond end_ but must stay within the arena.
    while (!done_ && p + m <= end_ && p <= vectorEnd && arenaSize_ >= posB + 16) {
      const __m128i xa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base_ + p + posA));
      const __m128i xb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base_ + p + posB));
      // Bit i is set when position p + i passes both filters; the lowest bit is taken first, so
      // candidates stay in increasing order as Locate needs.
      auto mask = static_cast<unsigned>(
          _mm_movemask_epi8(_mm_and_si128(Member<NA>(xa, ta), Member<NB>(xb, tb))));
      while (mask != 0 && !done_) {
        Candidate(p + static_cast<size_t>(__builtin_ctz(mask)));
        mask &= mask - 1;
      }
      p += 16;
      Prefetch(p);
      // A hit moves next_ to its name's end, and jumping there skips the rest of that name.
      if (next_ > p) p = next_;
    }
    // The last positions, too close to the arena end for a full load, are finished one at a time.
    if (!done_) ScalarFrom(p);
  }

#if defined(DV_SCAN_AVX2)
  bool UseAvx2() const {
    // The processor check runs once per process; kSse2 keeps the 128-bit path even where AVX2
    // exists.
    static const bool has = __builtin_cpu_supports("avx2");
    return has && plan_.vectors == ScanVectors::kBest;
  }

  // The same filter 32 bytes at a time, on processors that have AVX2.
  template <int N>
  __attribute__((target("avx2"), always_inline)) static inline __m256i Member256(
      __m256i x, __m256i caseBit, const __m256i* low, const __m256i* span) {
    const __m256i y = _mm256_or_si256(x, caseBit);
    if constexpr (N == 0) {
      return _mm256_cmpeq_epi8(y, low[0]);
    } else {
      __m256i acc = _mm256_setzero_si256();
      for (int i = 0; i < N; ++i) {
        const __m256i d = _mm256_sub_epi8(y, low[i]);
        acc = _mm256_or_si256(acc, _mm256_cmpeq_epi8(_mm256_min_epu8(d, span[i]), d));
      }
      return acc;
    }
  }

  template <int NA, int NB>
  __attribute__((target("avx2"))) void Vector256() {
    // Broadcasts the range bounds as MakeTest does, with unused slots repeating range 0.
    __m256i lowA[4], spanA[4], lowB[4], spanB[4];
    for (int i = 0; i < 4; ++i) {
      const int ra = i < plan_.classA.rangeCount ? i : 0;
      const int rb = i < plan_.classB.rangeCount ? i : 0;
      lowA[i] = _mm256_set1_epi8(static_cast<char>(plan_.classA.low[ra]));
      spanA[i] = _mm256_set1_epi8(static_cast<char>(plan_.classA.span[ra]));
      lowB[i] = _mm256_set1_epi8(static_cast<char>(plan_.classB.low[rb]));
      spanB[i] = _mm256_set1_epi8(static_cast<char>(plan_.classB.span[rb]));
    }
    const __m256i caseA = _mm256_set1_epi8(plan_.classA.caseBit ? 0x20 : 0);
    const __m256i caseB = _mm256_set1_epi8(plan_.classB.caseBit ? 0x20 : 0);
    const size_t m = keyword_.size();
    const size_t posA = plan_.posA;
    const size_t posB = plan_.posB;
    // Loads stay inside the arena: p + posB + 32 <= arenaSize_.
    if (arenaSize_ < posB + 32) {
      // An arena too short for one 32-byte load is scanned one position at a time rather than by
      // the 128-bit loop.
      ScalarFrom(begin_);
      return;
    }
    const size_t vectorEnd = arenaSize_ - posB - 32;
    size_t p = begin_;
    while (!done_ && p + m <= end_ && p <= vectorEnd) {
      const __m256i xa = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base_ + p + posA));
      const __m256i xb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(base_ + p + posB));
      auto mask = static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_and_si256(
          Member256<NA>(xa, caseA, lowA, spanA), Member256<NB>(xb, caseB, lowB, spanB))));
      while (mask != 0 && !done_) {
        Candidate(p + static_cast<size_t>(__builtin_ctz(mask)));
        mask &= mask - 1;
      }
      p += 32;
      Prefetch(p);
      if (next_ > p) p = next_;
    }
    if (!done_) ScalarFrom(p);
  }
#else
  static bool HasAvx2() {
    return false;
  }
  template <int NA, int NB>
  void Vector256() {
    Vector<NA, NB>();
  }
#endif
#endif

  const char* base_;
  size_t arenaSize_;
  const uint32_t* ends_;
  const NodeId* nodes_;
  const uint32_t* blockFirst_;
  // Index of the name found last, the lower bound for the next Locate.
  size_t cursor_ = 0;
  size_t begin_ = 0;
  size_t end_;
  const ScanPlan& plan_;
  const FoldMap& fold_;
  const std::string& keyword_;
  bool single_;
  ScanHits& hits_;
  // First arena position still open; set to the end of the last name that had a full match.
  size_t next_ = 0;
  size_t prefetchedTo_ = 0;
  // Set once the keyword cannot fit before end_; every loop checks it.
  bool done_ = false;
  // Folded copy of one name, reused across candidates.
  std::string buffer_;
};

}  // namespace

void ScanChunk(const NameChunk& chunk, const ScanPlan& plan, ScanHits& hits) {
  // With no name bytes nothing can match, so no scanner is built.
  if (chunk.NameBytes() == 0) return;
  Scanner(chunk, plan, hits).Run();
}

}  // namespace dv
