#pragma once
// What the fuzz targets share: a reader of the fuzzer's bytes, a check that
// stops the run with a message, and the consistency check of a catalog tree.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/catalog_tree.h"
#include "platform/event_log.h"
#include "platform/user_dialogs.h"

namespace dv::fuzz {

// A failed check is a finding: libFuzzer saves the input that caused it.
[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
  std::abort();
}
#define DV_FUZZ_CHECK(condition) \
  ((condition) ? (void)0 : ::dv::fuzz::Fail(#condition, __FILE__, __LINE__))

// Takes the fuzzer's bytes from the front; past the end every read gives 0
// or an empty text, so every input is a complete script.
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool Empty() const { return at_ >= size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  // A number below n (n > 0).
  size_t Below(size_t n) { return Byte() % n; }
  bool Flag() { return Byte() & 1; }
  // A text of up to maxLength bytes, its length first.
  std::string Text(size_t maxLength) {
    const size_t length = std::min<size_t>(Below(maxLength + 1), size_ - std::min(at_, size_));
    std::string text(reinterpret_cast<const char*>(data_ + at_), length);
    at_ += length;
    return text;
  }
  std::string_view Rest() {
    const std::string_view rest(reinterpret_cast<const char*>(data_ + std::min(at_, size_)),
                                size_ - std::min(at_, size_));
    at_ = size_;
    return rest;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// Dialogs nobody sees; every message counts as an error told.
class QuietDialogs final : public UserDialogs {
 public:
  bool Ask(const std::string&, const std::string&, const std::string&, int) override {
    ++told;
    return true;
  }
  void ShowPlainMessage(const std::string&) override { ++told; }
  int ShowTypedMessage(const std::string&, MessageType, MessageButtons) override {
    ++told;
    return 0;
  }
  void ShowSystemMessage(const std::string&, const std::string&, unsigned) override { ++told; }
  int told = 0;
};

class QuietLog final : public EventLog {
 public:
  bool LogEvent(const std::string&, const std::string&, bool) override { return true; }
  void RaiseNewWarnings() override {}
};

// Every live node once, reached from the root through links that agree with
// each other: parents, first and last children, and no cycles.
inline std::vector<NodeId> CheckTree(const CatalogTree& tree) {
  std::vector<NodeId> order;
  std::vector<bool> seen(tree.NodeCapacity(), false);
  const NodeId root = tree.Root();
  DV_FUZZ_CHECK(root < tree.NodeCapacity());
  DV_FUZZ_CHECK(tree.Parent(root) == kNoNode);
  std::vector<NodeId> pending{root};
  while (!pending.empty()) {
    const NodeId node = pending.back();
    pending.pop_back();
    DV_FUZZ_CHECK(node < tree.NodeCapacity());
    DV_FUZZ_CHECK(!seen[node]);
    DV_FUZZ_CHECK(tree.IsLive(node));
    seen[node] = true;
    order.push_back(node);
    const std::string_view text = tree.Text(node);
    DV_FUZZ_CHECK(text.data() >= tree.NameArena().data() &&
                  text.data() + text.size() <= tree.NameArena().data() + tree.NameArena().size());
    size_t siblings = 0;
    for (NodeId c = tree.FirstChild(node); c != kNoNode; c = tree.NextSibling(c)) {
      DV_FUZZ_CHECK(c < tree.NodeCapacity());
      DV_FUZZ_CHECK(++siblings <= tree.NodeCapacity());
      DV_FUZZ_CHECK(tree.Parent(c) == node);
      pending.push_back(c);
    }
  }
  DV_FUZZ_CHECK(order.size() == tree.NodeCount());
  return order;
}

}  // namespace dv::fuzz
