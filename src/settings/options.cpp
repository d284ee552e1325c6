/*
 * Sets every option to its table default: either with no folders, which leaves the two
 * folder-based command lines empty, or with the machine's Windows and system folders put in front
 * of their defaults.
 */
#include "settings/options.h"

#include "settings/option_keys.h"

namespace dv {
namespace {

struct Folders {
  const std::string* windows;
  const std::string* system;
};

void SetDefault(Options& options, const OptionKey& key, const Folders& folders) {
  struct Visitor {
    Options& o;
    const Folders& folders;
    void operator()(const BooleanValue& v) const { o.*v.member = v.defaultValue; }
    void operator()(const IntegerValue& v) const { o.*v.member = v.defaultValue; }
    void operator()(const TextValue& v) const {
      switch (v.folder) {
        case DefaultFolder::kNone:
          o.*v.member = v.defaultValue;
          return;
        case DefaultFolder::kWindows:
          // The folder is joined straight to the default, which starts with a backslash: a folder
          // of C:\Windows gives "C:\Windows\explorer.exe /e".
          o.*v.member = folders.windows ? *folders.windows + v.defaultValue : std::string();
          return;
        case DefaultFolder::kSystem:
          o.*v.member = folders.system ? *folders.system + v.defaultValue : std::string();
          return;
      }
    }
  };
  std::visit(Visitor{options, folders}, key.value);
}

}  // namespace

Options::Options() {
  for (const OptionKey& key : kOptionKeys) SetDefault(*this, key, Folders{nullptr, nullptr});
}

Options DefaultOptions(const std::string& windowsFolder, const std::string& systemFolder) {
  Options options;
  for (const OptionKey& key : kOptionKeys) {
    SetDefault(options, key, Folders{&windowsFolder, &systemFolder});
  }
  return options;
}

}  // namespace dv
