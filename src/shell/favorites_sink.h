#pragma once
// Where a handed-over folder path goes: the favorites commands fill this in.

#include <string>

namespace dv {

class FavoritesSink {
 public:
  virtual ~FavoritesSink() = default;
  // Adds the folder to the favorites (asking the user where needed); true
  // when a favorite was added.
  virtual bool AddFavoriteByPath(const std::string& path) = 0;
};

}  // namespace dv
