#pragma once
// Lists the entries of one folder, for the scanner. One call reads a whole
// folder and closes the listing again, so no platform handle outlives it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dv {

// Entry attributes, with the values of the Windows FILE_ATTRIBUTE_ flags.
enum : uint32_t {
  kEntryHidden = 0x2,
  kEntrySystem = 0x4,
  kEntryDirectory = 0x10,
  kEntryReparsePoint = 0x400,  // junction, mount point or symbolic link
};

struct FolderEntry {
  std::string_view name;  // Windows-1252
  uint32_t attributes;
  bool IsDirectory() const { return (attributes & kEntryDirectory) != 0; }
};

// The entries of one folder in the order the platform returned them. The
// names share one buffer, so a listing reused from folder to folder stops
// allocating once it is big enough.
class FolderListing {
 public:
  void Clear() {
    names_.clear();
    items_.clear();
  }
  void Add(std::string_view name, uint32_t attributes) {
    items_.push_back(
        {static_cast<uint32_t>(names_.size()), static_cast<uint32_t>(name.size()), attributes});
    names_.append(name);
  }
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  FolderEntry operator[](size_t i) const {
    const Item& item = items_[i];
    return {std::string_view(names_).substr(item.offset, item.length), item.attributes};
  }

 private:
  struct Item {
    uint32_t offset;
    uint32_t length;
    uint32_t attributes;
  };
  std::string names_;
  std::vector<Item> items_;
};

class FolderEnumerator {
 public:
  virtual ~FolderEnumerator() = default;
  // Fills out with every entry of folder ("C:\\" or "C:\\Data", no mask),
  // "." and ".." included where the platform returns them. False, with out
  // empty, when the folder cannot be listed (missing, no access, path too
  // long).
  virtual bool List(const std::string& folder, FolderListing& out) = 0;
};

}  // namespace dv
