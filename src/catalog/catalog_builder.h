#pragma once
// Builds folder nodes below a detached holder from catalog elements,
// whatever their names; a missing text attribute is an empty name.

#include <atomic>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "catalog/catalog_tree.h"
#include "platform/xml.h"

namespace dv {

// Thrown from inside a parse that was asked to stop; the reader turns it
// into a failed parse.
class ParseStopped : public std::runtime_error {
 public:
  ParseStopped() : std::runtime_error("The catalog load was stopped.") {}
};

class CatalogBuilder final : public XmlContentHandler {
 public:
  CatalogBuilder(CatalogTree& tree, NodeId holder, const std::atomic<bool>* stop = nullptr)
      : tree_(tree), stack_{holder}, stop_(stop) {}

  void StartElement(std::string_view, std::span<const XmlAttribute> attributes) override {
    if (stop_ && stop_->load(std::memory_order_relaxed)) throw ParseStopped();
    if (++depth_ == 1) return;  // the document element stands for the drive
    std::string_view text;
    for (const XmlAttribute& a : attributes) {
      if (a.name == "text") {
        text = a.value;
        break;
      }
    }
    stack_.push_back(tree_.AppendChildQuietly(stack_.back(), text));
  }

  void EndElement() override {
    if (depth_-- > 1) stack_.pop_back();
  }

 private:
  CatalogTree& tree_;
  std::vector<NodeId> stack_;
  int depth_ = 0;
  const std::atomic<bool>* stop_;
};

// Sizes a tree for a catalog document before it is parsed into it.
void ReserveForCatalog(CatalogTree& tree, std::string_view document);

}  // namespace dv
