#pragma once
// The launcher seam on ShellExecute.

#include "platform/launcher.h"

namespace dv {

class Win32Launcher final : public Launcher {
 public:
  bool ShellOpen(const std::string& file, const std::string& parameters, bool maximized) override;
};

}  // namespace dv
