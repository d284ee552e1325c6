/*
 * Converts between the compact folder-tree text and a flat list of NotedFolder in text order. The
 * parser gathers characters into a name and flushes it to the list at each '(', ')' or ','. A
 * stack of open folder indices gives each folder its parent and depth. Formatting walks the list
 * back, opening a parenthesis where depth rises and closing one for each level it drops.
 */
#include "tree_notation.h"

#include <stdexcept>

namespace dv::test {

namespace {

[[noreturn]] void Refuse(std::string_view text, size_t at, const char* why) {
  throw std::invalid_argument("tree notation \"" + std::string(text) + "\" at " +
                              std::to_string(at) + ": " + why);
}

}  // namespace

std::vector<NotedFolder> ParseTreeNotation(std::string_view text) {
  std::vector<NotedFolder> folders;
  std::vector<int> open;  // the folders whose '(' is not closed yet
  std::string name;
  // What the last ',' or ')' ended: a ',' needs a folder before it.
  bool folderEnded = false;
  // An empty name adds nothing, which is how "A()" and a trailing ',' pass. Text after the first
  // '#' becomes the markers.
  auto flush = [&] {
    if (name.empty()) return;
    NotedFolder folder;
    if (const size_t hash = name.find('#'); hash != std::string::npos) {
      folder.markers = name.substr(hash + 1);
      name.resize(hash);
    }
    folder.name = std::move(name);
    folder.parent = open.empty() ? -1 : open.back();
    folder.depth = static_cast<int>(open.size());
    folders.push_back(std::move(folder));
    name.clear();
    folderEnded = true;
  };
  for (size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '(') {
      if (name.empty()) Refuse(text, at, "'(' without a folder before it");
      flush();
      // The folder just flushed is last in the list, so its index is size - 1.
      open.push_back(static_cast<int>(folders.size()) - 1);
      folderEnded = false;
    } else if (c == ')') {
      if (open.empty()) Refuse(text, at, "')' without its '('");
      flush();
      open.pop_back();
      folderEnded = true;
    } else if (c == ',') {
      flush();
      if (!folderEnded) Refuse(text, at, "',' without a folder before it");
      folderEnded = false;
    } else {
      // Catches "A(B)C": a name after ')' would be a sibling with no ',' before it.
      if (folderEnded && name.empty() && at > 0 && text[at - 1] == ')') {
        Refuse(text, at, "a name right after ')'");
      }
      name += c;
    }
  }
  if (!open.empty()) Refuse(text, text.size(), "'(' never closed");
  flush();
  return folders;
}

std::string FormatTreeNotation(const std::vector<NotedFolder>& folders) {
  std::string out;
  for (size_t i = 0; i < folders.size(); ++i) {
    const NotedFolder& folder = folders[i];
    if (i > 0) out += folder.depth > folders[i - 1].depth ? "(" : ",";
    out += folder.name;
    if (!folder.markers.empty()) out += "#" + folder.markers;
    const int nextDepth = i + 1 < folders.size() ? folders[i + 1].depth : 0;
    for (int d = folder.depth; d > nextDepth; --d) out += ")";
  }
  return out;
}

}  // namespace dv::test
