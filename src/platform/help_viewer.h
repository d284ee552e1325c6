#pragma once
// Shows compiled help files.

#include <string>

namespace dv {

class HelpViewer {
 public:
  virtual ~HelpViewer() = default;
  // Opens a compiled help file at its table of contents; true when a viewer
  // window shows it.
  virtual bool OpenContents(const std::string& file) = 0;
};

}  // namespace dv
