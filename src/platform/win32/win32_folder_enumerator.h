#pragma once
// The folder enumerator on Win32: FindFirstFileExW with the basic information
// level and large fetches (no short names, fewer round trips).

#include <string>

#include "platform/folder_enumerator.h"

namespace dv {

class Win32FolderEnumerator final : public FolderEnumerator {
 public:
  bool List(const std::string& folder, FolderListing& out) override;

 private:
  std::string name_;       // reused conversion buffer
  bool basicInfo_ = true;  // cleared when the system refuses the basic level
};

}  // namespace dv
