#pragma once
// Changing the program's one global hot key: the old combination is let go
// before the new one is taken, and comes back when the new one is taken by
// someone else.

#include <optional>
#include <string>

namespace dv {

struct HotKeyCombination {
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  int code = 0;  // virtual-key code

  // "<CTRL> <ALT> <F7>".
  std::string Text() const;
  // The registration mask: Ctrl 2, Shift 4, Alt 1.
  unsigned Modifiers() const;
  bool operator==(const HotKeyCombination&) const = default;
};

// Registers the program's hot key; one combination at a time.
class HotKeyRegistrar {
 public:
  virtual ~HotKeyRegistrar() = default;
  virtual bool Register(const HotKeyCombination& combination) = 0;
  virtual void Unregister() = 0;
};

enum class HotKeyChange {
  kUnchanged,        // the wanted combination is already the program's
  kChanged,          // the wanted combination is registered now
  kTakenOldKept,     // someone else holds it; the old combination works again
  kTakenOldLost,     // someone else holds it, and the old one could not be taken back
  kTakenNoneBefore,  // someone else holds it; the program had no hot key before
};

// current: the combination registered now, if any. On kChanged current
// becomes wanted; on kTakenOldLost it becomes empty.
HotKeyChange ChangeHotKey(HotKeyRegistrar& registrar, std::optional<HotKeyCombination>& current,
                          const HotKeyCombination& wanted);

}  // namespace dv
