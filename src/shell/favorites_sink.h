#pragma once
// Where a handed-over folder path goes: the favorites commands fill this in.

#include <functional>
#include <string>

namespace dv {

class FavoritesSink {
 public:
  virtual ~FavoritesSink() = default;
  // Adds the folder to the favorites (asking the user where needed); true
  // when a favorite was added.
  virtual bool AddFavoriteByPath(const std::string& path) = 0;
};

// The sink of the App, made before the favorites exist: it passes every path
// on to a target set later, and adds nothing while there is none.
class FavoritesSinkRelay final : public FavoritesSink {
 public:
  std::function<bool(const std::string& path)> target;
  bool AddFavoriteByPath(const std::string& path) override { return target && target(path); }
};

}  // namespace dv
