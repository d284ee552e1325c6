// The engine against the plain walk of the reference, on random trees,
// random queries and random edits of the tree: same rows in the same order,
// same counts, same status, every time.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "outcome_compare.h"
#include "reference_search.h"
#include "search/folder_search.h"
#include "search_world.h"

namespace dv::testing {
namespace {

// Letters in both cases and with accents, bytes the tables treat specially,
// the word delimiters, the hyphen, colons and quotes.
const std::vector<std::string> kPieces = {
    "a",    "b",    "e",    "o",    "A",    "B",    "E",    "O",    "ab",   "Ab",
    "be",   "\xC9", "\xE9", "\xC0", "\xE0", "\xC5", "\xD6", "\xF6", "\xD1", "\xF1",
    "\xDF", "\x8A", "\x9A", "\x9F", "\xFF", "\x80", "\x81", "\xC7", "\xD7", "\xF7",
    " ",    "(",    ")",    ",",    ".",    ";",    "_",    "-",    ":",    "\"",
    "1",    "\\",   "\x01", "\xDE", "\xFE", "\x8C", "\x9C", "\xDD", "\xFD"};

// Words that recur, so that queries find several folders.
const std::vector<std::string> kWords = {"ab",
                                         "Ab",
                                         "doc",
                                         "Doc",
                                         "DOC",
                                         "d\xF6"
                                         "c",
                                         "\xC9t\xE9",
                                         "ete",
                                         "ETE",
                                         " ",
                                         "_",
                                         "2008",
                                         "art",
                                         "Art",
                                         "(art)",
                                         "art-",
                                         "caf\xE9",
                                         "CAF\xC9"};

// Deterministic source of every random choice for one seed, so a failing seed replays the same
// tree, queries and edits.
class Random {
 public:
  explicit Random(uint32_t seed) : rng_(seed) {}
  // Draws uniformly from 0 to n - 1; callers must pass n of at least 1, since n - 1 would wrap for
  // zero.
  size_t Below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }
  // True with the given percent: Chance(4) holds when Below(100) returns 0 to 3, four draws in a
  // hundred.
  bool Chance(int percent) { return static_cast<int>(Below(100)) < percent; }

  // Empty in 4 cases out of 100, else 1 to 4 parts, each a recurring word with 60 percent chance
  // and otherwise a single piece; "doc" then "(" then "ETE" gives "doc(ETE".
  std::string Name() {
    std::string s;
    const size_t len = Chance(4) ? 0 : 1 + Below(4);
    for (size_t i = 0; i < len; ++i) {
      s += Chance(60) ? kWords[Below(kWords.size())] : kPieces[Below(kPieces.size())];
    }
    return s;
  }

  // Case and accent variants of a text, as a user might type it.
  std::string Vary(std::string s) {
    // Each byte changes with 30 percent chance: ASCII letters swap case by adding or subtracting
    // 32, 0xE9 becomes 0xC9, 0xC9 becomes 'E', and other bytes from 0xC0 to 0xDE except 0xD7 go up
    // by 32.
    for (char& c : s) {
      if (!Chance(30)) continue;
      const auto u = static_cast<unsigned char>(c);
      if (u >= 'a' && u <= 'z')
        c = static_cast<char>(u - 32);
      else if (u >= 'A' && u <= 'Z')
        c = static_cast<char>(u + 32);
      else if (c == 'e' || c == 'E')
        c = '\xE9';
      else if (u == 0xE9)
        c = '\xC9';
      else if (u == 0xC9)
        c = 'E';
      else if (u >= 0xC0 && u <= 0xDE && u != 0xD7)
        c = static_cast<char>(u + 32);
    }
    return s;
  }

 private:
  std::mt19937 rng_;
};

// The tree-order walk skips the root and its direct children, so drive nodes and any stray root
// child never serve as query sources or edit targets.
std::vector<NodeId> FolderNodes(const CatalogTree& tree) {
  std::vector<NodeId> nodes;
  const NodeId root = tree.Root();
  for (NodeId n = root; n != kNoNode; n = tree.NextInTreeOrder(n, root)) {
    if (n != root && tree.Parent(n) != root) nodes.push_back(n);
  }
  return nodes;
}

// Builds one random world per seed, checks three differently tuned engines against the reference
// walk on it, and counts how many queries found anything.
class Differential {
 public:
  explicit Differential(uint32_t seed) : rnd_(seed) {
    const char letters[] = {'C', 'D', 'E', 'Q'};
    const DriveKind kinds[] = {DriveKind::kFixed, DriveKind::kRemovable, DriveKind::kNetwork,
                               DriveKind::kCdrom, DriveKind::kRamDisk,   DriveKind::kUnknown};
    // Zero to three drives; with none the tree shows its no-catalog node instead.
    const size_t driveCount = rnd_.Below(4);
    if (driveCount == 0) world_.tree.ShowNoCatalogNode(kNoCatalogText);
    for (size_t d = 0; d < driveCount; ++d) {
      const size_t t = rnd_.Below(6);
      const NodeId drive = world_.AddDrive(letters[d], rnd_.Name(), kinds[t]);
      // Filter indexes count from 'A', so drive C is index 2; about a quarter of the drives are
      // filtered out, so hidden matches are exercised.
      if (rnd_.Chance(25)) world_.filter.RemoveDrive(letters[d] - 'A');
      (void)drive;
    }
    // Rarely a root child that is no drive at all.
    if (rnd_.Chance(5)) world_.tree.AddFolderNode(world_.tree.Root(), rnd_.Chance(50) ? "x" : "");
    // Usually under 120 folders, and in about one seed in five up to 599 for larger trees.
    Grow(rnd_.Below(rnd_.Chance(20) ? 600 : 120));
    // The bound is drawn anew on each pass, so anywhere from none to two type buttons end up
    // clicked.
    for (int i = 0; i < static_cast<int>(rnd_.Below(3)); ++i) {
      world_.filter.ClickTypeButton(static_cast<TypeButton>(rnd_.Below(4)));
    }
    // A default engine, one tuned for three threads with tiny sizes and SSE2 scanning, and a
    // single-thread scalar one, so each configuration meets the same queries.
    engines_.push_back(std::make_unique<FolderSearch>(world_.tree));
    engines_.push_back(
        std::make_unique<FolderSearch>(world_.tree, SearchTuning{.threads = 3,
                                                                 .bytesPerExtraThread = 8,
                                                                 .chunkBytes = 8,
                                                                 .vectors = ScanVectors::kSse2}));
    engines_.push_back(std::make_unique<FolderSearch>(
        world_.tree, SearchTuning{.threads = 1, .vectors = ScanVectors::kScalar}));
  }

  // Parents start as the root's children and each new folder joins the pool, so later folders may
  // nest under earlier ones and trees grow deep as well as wide; with no root children nothing is
  // added.
  void Grow(size_t count) {
    std::vector<NodeId> parents;
    for (NodeId c = world_.tree.FirstChild(world_.tree.Root()); c != kNoNode;
         c = world_.tree.NextSibling(c)) {
      parents.push_back(c);
    }
    if (parents.empty()) return;
    for (size_t i = 0; i < count; ++i) {
      const NodeId parent = parents[rnd_.Below(parents.size())];
      parents.push_back(world_.tree.AddFolderNode(parent, rnd_.Name()));
    }
  }

  // Builds queries that usually hit something: pieces joined by ':' or, rarely, '::', which yields
  // an empty keyword.
  std::string Query() {
    const std::vector<NodeId> folders = FolderNodes(world_.tree);
    // Mostly pieces of one folder's name, so that several pieces can match.
    const std::string name =
        folders.empty() ? rnd_.Name()
                        : std::string(world_.tree.Text(folders[rnd_.Below(folders.size())]));
    std::string q;
    // 1 + Below(3) gives 1 to 3 pieces when the 35 percent draw succeeds, otherwise one.
    const size_t pieces = 1 + (rnd_.Chance(35) ? rnd_.Below(3) : 0);
    for (size_t i = 0; i < pieces; ++i) {
      if (i > 0) q += rnd_.Chance(10) ? "::" : ":";
      std::string piece;
      if (!name.empty() && rnd_.Chance(85)) {
        const size_t from = rnd_.Below(name.size());
        // substr clamps at the end, so a slice from offset 5 of a 7-byte name holds at most 2
        // bytes even when 6 are asked for.
        piece = rnd_.Chance(15) ? name : name.substr(from, 2 + rnd_.Below(5));
        piece = rnd_.Vary(piece);
      } else {
        piece = rnd_.Name();
      }
      // Quoted text asks for an exact name, and text after the closing quote is dropped by keyword
      // building.
      if (rnd_.Chance(10)) piece = "\"" + piece + "\"" + (rnd_.Chance(30) ? "x" : "");
      q += piece;
    }
    // Leading and trailing colons and blanks exercise how keywords are split and trimmed.
    if (rnd_.Chance(6)) q = ":" + q;
    if (rnd_.Chance(6)) q += ":";
    if (rnd_.Chance(8)) q = "  " + q;
    if (rnd_.Chance(8)) q += " ";
    return q;
  }

  // Redrawn before every query, so each one meets a fresh mix of case, accent, threshold, cap and
  // whole-word options.
  void RandomSettings() {
    SearchSettings& s = world_.settings;
    s.IgnoreCharCase = rnd_.Chance(70);
    s.IgnoreCharAccents = rnd_.Chance(70);
    // Mostly 2 or 3, sometimes 4 to 6, so that more short queries wait.
    s.CharsToStartSearch =
        rnd_.Chance(80) ? 2 + static_cast<int>(rnd_.Below(2)) : 4 + static_cast<int>(rnd_.Below(3));
    // A cap of 0 lists every match, while 1 to 7 cut most lists short.
    const int caps[] = {0, 1, 2, 3, 7, 1000};
    s.MaxSearchResults = caps[rnd_.Below(6)];
    world_.wholeWords = rnd_.Chance(25);
    // In 15 percent of queries nothing counts as loaded at start, which empties the rows.
    world_.loadedAtStart = rnd_.Chance(85) ? 1 : 0;
  }

  // state_ lives as long as the world, since a waiting outcome repeats the previous search's
  // keywords and count.
  void CheckQuery(const std::string& q) {
    const SearchInput input = world_.Input(q);
    const SearchOutcome expected = reference::RunSearch(world_.tree, input, state_);
    for (auto& engine : engines_) {
      const SearchOutcome got = engine->RunSearch(input);
      // ASSERT only leaves this method; the callers stop through HasFatalFailure.
      ASSERT_TRUE(SameOutcome(got, expected)) << "query '" << q << "'";
    }
    // Tallies come from the reference outcome, so the engines' own results cannot inflate them.
    ++queries_;
    if (expected.foundCount > 0) ++withMatches_;
    if (expected.foundCount > 1) ++withSeveral_;
  }

  // So that a quiet engine cannot pass by finding nothing.
  void Tally(size_t& queries, size_t& withMatches, size_t& withSeveral) const {
    queries += queries_;
    withMatches += withMatches_;
    withSeveral += withSeveral_;
  }

  void CheckRandomQueries(int count) {
    // Stops at the first fatal failure, so one bad query is reported once.
    for (int i = 0; i < count && !::testing::Test::HasFatalFailure(); ++i) {
      RandomSettings();
      CheckQuery(Query());
    }
  }

  // One random change through the operations the rest of the program uses.
  void Edit() {
    CatalogTree& tree = world_.tree;
    // Usually the path of an existing folder; 5 percent of the time a made-up C: path, and 10
    // percent a bare drive root such as "D:\", which may name no drive.
    const auto randomPath = [&]() -> std::string {
      const std::vector<NodeId> folders = FolderNodes(tree);  // edits below change them
      if (folders.empty() || rnd_.Chance(5)) return "C:\\" + rnd_.Name();
      if (rnd_.Chance(10)) return std::string(1, "CDE"[rnd_.Below(3)]) + ":\\";
      return tree.NodePath(folders[rnd_.Below(folders.size())]);
    };
    // Read before the switch, so a re-add in case 0 or 1 brings back a name from an earlier
    // delete.
    const std::string lastDeleted = deletedName_;
    // Twelve outcomes weighted by their labels: adds, renames and moves take two each, and 11
    // falls to default growth.
    switch (rnd_.Below(12)) {
      case 0:
      case 1: {
        const std::string name =
            rnd_.Chance(30) && !lastDeleted.empty() ? lastDeleted : rnd_.Name();
        std::string parent = randomPath();
        // Drive roots like "C:\" are 3 bytes and already end in a backslash; longer paths get one,
        // so "C:\x" becomes "C:\x\name".
        if (parent.size() > 3) parent += "\\";
        tree.AddFolderByPath(parent + name);
        break;
      }
      case 2: {
        const std::string path = randomPath();
        // Remembered so a later add can bring the same name back.
        deletedName_ = std::string(LastPathComponent(path));
        tree.DeleteFolderByPath(path);
        break;
      }
      case 3:
      case 4: {
        const std::string path = randomPath();
        std::string parent(ParentPath(path));
        if (parent.size() > 3) parent += "\\";
        // Only the last component changes; the folder stays under the same parent.
        tree.RenameFolderByPath(path, parent + rnd_.Vary(rnd_.Name()));
        break;
      }
      case 5:
      case 6: {
        // The target is drawn before the source, and nothing keeps the two apart, so they may be
        // unrelated, equal or nested.
        std::string to = randomPath();
        if (to.size() > 3) to += "\\";
        tree.MoveFolderByPath(randomPath(), to + rnd_.Name());
        break;
      }
      case 7: {  // a catalog reloaded into its drive node
        // Index counts from 'A', as for the filter.
        const int index = static_cast<int>("CDE"[rnd_.Below(3)] - 'A');
        DriveSlot slot = world_.drives[index];
        // A slot with no letter gets the one matching its index.
        if (slot.letter.empty()) slot.letter = std::string(1, static_cast<char>('A' + index));
        const NodeId drive = tree.GetDriveNode(index, slot);
        // The new subtree is built off the tree under a detached holder with quiet appends, then
        // handed to the drive in one step.
        const NodeId holder = tree.NewDetachedNode();
        std::vector<NodeId> built{holder};
        for (size_t i = 0, n = rnd_.Below(40); i < n; ++i) {
          built.push_back(tree.AppendChildQuietly(built[rnd_.Below(built.size())], rnd_.Name()));
        }
        // A live change while the load is under way.
        if (rnd_.Chance(50)) tree.AddFolderByPath(randomPath() + "\\" + rnd_.Name());
        tree.AdoptChildren(holder, drive);
        break;
      }
      case 8:
        tree.RemoveDriveFromTree(static_cast<int>("CDE"[rnd_.Below(3)] - 'A'), rnd_.Chance(50));
        break;
      case 9:
        tree.SortCatalogTree();
        break;
      case 10: {  // a built subtree thrown away
        const NodeId holder = tree.NewDetachedNode();
        tree.AppendChildQuietly(holder, rnd_.Name());
        tree.DiscardDetached(holder);
        break;
      }
      default:
        // Case 11: one to five more folders.
        Grow(1 + rnd_.Below(5));
    }
  }

  Random& Rnd() { return rnd_; }

 private:
  Random rnd_;
  SearchWorld world_;
  // Reference search state carried between this world's queries.
  reference::State state_;
  std::vector<std::unique_ptr<FolderSearch>> engines_;
  // Last component of the most recent delete, empty until one happens.
  std::string deletedName_;
  // Added into the test totals by Tally.
  size_t queries_ = 0;
  size_t withMatches_ = 0;
  size_t withSeveral_ = 0;
};

// 200 seeds of 25 queries, 5000 in all; over a third must find something and over an eighth more
// than one match.
TEST(SearchDifferentialTest, RandomTreesAndQueries) {
  size_t queries = 0, matched = 0, several = 0;
  for (uint32_t seed = 1; seed <= 200 && !HasFatalFailure(); ++seed) {
    // Names the seed in any failure, so that seed alone can be replayed.
    SCOPED_TRACE("seed " + std::to_string(seed));
    Differential d(seed);
    d.CheckRandomQueries(25);
    d.Tally(queries, matched, several);
  }
  EXPECT_GT(matched * 3, queries) << matched << " of " << queries;
  EXPECT_GT(several * 8, queries) << several << " of " << queries;
}

// 80 seeds of 25 rounds, each with edits then 3 queries, 6000 queries in all.
TEST(SearchDifferentialTest, FollowsTreeChanges) {
  size_t queries = 0, matched = 0, several = 0;
  for (uint32_t seed = 1000; seed < 1080 && !HasFatalFailure(); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Differential d(seed);
    for (int round = 0; round < 25 && !HasFatalFailure(); ++round) {
      // 70 percent a single edit, otherwise 1 + Below(8), from 1 to 8.
      const size_t edits = d.Rnd().Chance(70) ? 1 : 1 + d.Rnd().Below(8);
      for (size_t e = 0; e < edits; ++e) d.Edit();
      d.CheckRandomQueries(3);
    }
    d.Tally(queries, matched, several);
  }
  EXPECT_GT(matched * 3, queries) << matched << " of " << queries;
}

// Bursts: hundreds of changes of every kind between two searches, the
// search data following each one as it comes.
TEST(SearchDifferentialTest, FollowsBurstsOfChanges) {
  size_t queries = 0, matched = 0, several = 0;
  // 30 seeds of 4 rounds with 100 to 399 edits and 4 queries, 480 queries; after that many deletes
  // and moves only over a quarter need a match.
  for (uint32_t seed = 2000; seed < 2030 && !HasFatalFailure(); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Differential d(seed);
    for (int round = 0; round < 4 && !HasFatalFailure(); ++round) {
      for (size_t e = 0, n = 100 + d.Rnd().Below(300); e < n; ++e) d.Edit();
      d.CheckRandomQueries(4);
    }
    d.Tally(queries, matched, several);
  }
  EXPECT_GT(matched * 4, queries) << matched << " of " << queries;
}

}  // namespace
}  // namespace dv::testing
