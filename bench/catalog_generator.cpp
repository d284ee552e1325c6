/*
 * Builds deterministic synthetic folder trees for the benchmarks. One NameMaker draws every random
 * number from a single std::mt19937: the parts of each name (one to four vocabulary words, joins
 * and an optional suffix) and, in GenerateDetached, each folder's parent, so a given seed repeats
 * the same shape and names. GenerateDetached hangs every new folder below a detached holder node.
 * GenerateCatalog then moves the holder's children under a drive node with one AdoptChildren call,
 * and MakeCatalog first creates that drive node for slot 2. GenerateNames runs only the name
 * draws.
 */
#include "catalog_generator.h"

#include <array>
#include <random>
#include <string_view>

namespace dv::bench {
namespace {

// Windows-1252 text: accented words are written with their code-page bytes.
constexpr std::array<std::string_view, 96> kWords = {"Projects",
                                                     "Data",
                                                     "Backup",
                                                     "Photos",
                                                     "Music",
                                                     "Videos",
                                                     "Documents",
                                                     "Invoices",
                                                     "Reports",
                                                     "Archive",
                                                     "Clients",
                                                     "Source",
                                                     "Build",
                                                     "Release",
                                                     "Debug",
                                                     "Images",
                                                     "Scans",
                                                     "Letters",
                                                     "Contracts",
                                                     "Budget",
                                                     "Travel",
                                                     "Holiday",
                                                     "Family",
                                                     "School",
                                                     "Work",
                                                     "Old",
                                                     "New",
                                                     "Temp",
                                                     "Drafts",
                                                     "Final",
                                                     "Review",
                                                     "Assets",
                                                     "Fonts",
                                                     "Icons",
                                                     "Samples",
                                                     "Templates",
                                                     "Config",
                                                     "Logs",
                                                     "Cache",
                                                     "Library",
                                                     "Shared",
                                                     "Public",
                                                     "Private",
                                                     "Tools",
                                                     "Setup",
                                                     "Drivers",
                                                     "Games",
                                                     "Saves",
                                                     "Mods",
                                                     "Notes",
                                                     "Ideas",
                                                     "Research",
                                                     "Papers",
                                                     "Thesis",
                                                     "Slides",
                                                     "Meetings",
                                                     "Q1",
                                                     "Q2",
                                                     "Q3",
                                                     "Q4",
                                                     "Summer",
                                                     "Winter",
                                                     "Spring",
                                                     "Autumn",
                                                     "Caf\xE9",
                                                     "R\xE9sum\xE9",
                                                     "\xDC"
                                                     "bersicht",
                                                     "A\xF1o",
                                                     "M\xFAsica",
                                                     "Fotograf\xED"
                                                     "as",
                                                     "Ni\xF1os",
                                                     "Cr\xE8me",
                                                     "Na\xEFve",
                                                     "\xC9t\xE9",
                                                     "Gr\xFC\xDF"
                                                     "e",
                                                     "\xC5rhus",
                                                     "S\xE3o Paulo",
                                                     "Z\xFCrich",
                                                     "Fa\xE7"
                                                     "ade",
                                                     "Pi\xF1"
                                                     "ata",
                                                     "Co\xF6p",
                                                     "Se\xF1or",
                                                     "D\xE9j\xE0",
                                                     "Ol\xE9",
                                                     "M\xF6"
                                                     "bel",
                                                     "K\xF6ln",
                                                     "Bj\xF6rk",
                                                     "\x8A"
                                                     "koda",
                                                     "\x80uro",
                                                     "Stra\xDF"
                                                     "e",
                                                     "Espa\xF1"
                                                     "a",
                                                     "Ma\xF1"
                                                     "ana",
                                                     "H\xF4tel",
                                                     "Fr\xE8re",
                                                     "Cl\xE9ment"};

// The single space appears twice, so it is drawn 2 times in 8 while each other join is drawn 1
// time in 8.
constexpr std::array<std::string_view, 8> kJoins = {" ", " ", "_", "-", ".", " - ", " & ", "'"};

// Names and parents alike come from the one engine, so the order of calls decides every later
// value.
class NameMaker {
 public:
  explicit NameMaker(uint32_t seed) : rng_(seed) {}

  // Worked case: Pick(4) gives 1, so two words are drawn. The join draw picks "_", the words are
  // Data and Music, and the suffix draw gives 2 with Pick(100) giving 7. The result is
  // "Data_Music_v7".
  std::string Next() {
    std::string name;
    // One to four words, each count equally likely.
    const int words = 1 + static_cast<int>(Pick(4));
    for (int w = 0; w < words; ++w) {
      if (w > 0) name += kJoins[Pick(kJoins.size())];
      name += kWords[Pick(kWords.size())];
    }
    // Each of the three suffixes has a 1 in 6 chance. The other three values, half of all draws,
    // add no suffix.
    switch (Pick(6)) {
      case 0:
        // Years 1990 to 2025.
        name.append(" ").append(std::to_string(1990 + Pick(36)));
        break;
      case 1:
        // Ranges from " (1)" to " (20)".
        name.append(" (").append(std::to_string(1 + Pick(20))).append(")");
        break;
      case 2:
        // Ranges from "_v0" to "_v99".
        name.append("_v").append(std::to_string(Pick(100)));
        break;
      default:
        break;
    }
    // The cut is at 40 bytes and can drop part of a suffix or a word. Short names are then padded
    // with 'x', so "Q1" becomes "Q1x", which keeps every name between 3 and 40 bytes.
    if (name.size() > 40) name.resize(40);
    while (name.size() < 3) name += 'x';
    return name;
  }

  // Uniform over 0 to n-1 inclusive. A fresh distribution on each call keeps no state apart from
  // the engine.
  size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

 private:
  std::mt19937 rng_;
};

}  // namespace

// Draws names only, so its sequence differs from the folder names that GenerateDetached makes with
// the same seed, where parent picks are interleaved with the name draws.
std::vector<std::string> GenerateNames(size_t count, uint32_t seed) {
  NameMaker names(seed);
  std::vector<std::string> out;
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) out.push_back(names.Next());
  return out;
}

void GenerateCatalog(CatalogTree& tree, NodeId driveNode, const GeneratorOptions& options) {
  // The whole tree is built off to the side and attached under driveNode in a single AdoptChildren
  // call.
  tree.AdoptChildren(GenerateDetached(tree, options), driveNode);
}

NodeId GenerateDetached(CatalogTree& tree, const GeneratorOptions& options) {
  NameMaker names(options.seed);
  // Reserves room for every folder plus the holder. The second figure grows at 20 per folder.
  tree.ReserveNodes(options.folders + 1, options.folders * 20);
  // The holder is index 0 of nodes. Its depth of 0 gives its children depth 1.
  const NodeId holder = tree.NewDetachedNode();
  // A random recursive tree: each folder picks its parent among the earlier
  // ones (or the drive root), which gives many leaves, a few big folders and
  // a depth that grows with the logarithm of the size.
  std::vector<NodeId> nodes{holder};
  // depth[i] is the depth of nodes[i]. The two vectors grow together, one entry per folder.
  std::vector<uint8_t> depth{0};
  nodes.reserve(options.folders + 1);
  depth.reserve(options.folders + 1);
  for (size_t i = 0; i < options.folders; ++i) {
    // Picks any earlier folder or the holder, uniformly. Early nodes collect more children over
    // time, which gives the few big folders.
    size_t parent = names.Pick(nodes.size());
    // Prefer shallow parents a little, as real drives are wide near the top.
    if (names.Pick(4) == 0) parent = names.Pick(std::min<size_t>(nodes.size(), 64));
    // A parent already at maxDepth is redrawn until a shallower one comes up, so no folder goes
    // deeper than maxDepth. With maxDepth 20, a parent at depth 19 is accepted and its child gets
    // depth 20.
    while (depth[parent] >= options.maxDepth)
      parent = nodes.size() > 1 ? names.Pick(nodes.size()) : 0;
    // The new node's position in nodes equals its index, so later folders can draw it as their
    // parent.
    nodes.push_back(tree.AppendChildQuietly(nodes[parent], names.Next()));
    depth.push_back(static_cast<uint8_t>(depth[parent] + 1));
  }
  return holder;
}

// A local slot with only letter C and label System goes to GetDriveNode for index 2. The node it
// returns receives the generated folders.
void MakeCatalog(GeneratedCatalog& out, const GeneratorOptions& options) {
  DriveSlot slot;
  slot.letter = "C";
  slot.label = "System";
  out.driveNode = out.tree.GetDriveNode(2, slot);
  GenerateCatalog(out.tree, out.driveNode, options);
}

}  // namespace dv::bench
