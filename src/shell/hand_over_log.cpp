/*
 * Appends each handed-over path as a bracketed line to the named file, if any.
 */
#include "shell/hand_over_log.h"

namespace dv {

bool HandOverLog::AddFavoriteByPath(const std::string& path) {
  if (!path_.empty()) {
    IoError ignored;
    fs_.AppendToFile(path_, "[" + path + "]\r\n", ignored);
  }
  return false;
}

}  // namespace dv
