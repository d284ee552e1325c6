#pragma once
// Until the favorites commands take handed-over paths, they are written to a
// file when the environment names one (DIRVANE_HANDOVER_LOG, used by the
// end-to-end tests), one line each, and otherwise dropped.

#include <string>

#include "platform/file_system.h"
#include "shell/favorites_sink.h"

namespace dv {

class HandOverLog final : public FavoritesSink {
 public:
  HandOverLog(FileSystem& fs, std::string path) : fs_(fs), path_(std::move(path)) {}
  // Nothing is added to any favorites, so the answer is always false.
  bool AddFavoriteByPath(const std::string& path) override;

 private:
  FileSystem& fs_;
  std::string path_;
};

}  // namespace dv
