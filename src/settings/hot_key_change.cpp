#include "settings/hot_key_change.h"

#include "settings/hot_keys.h"

namespace dv {

std::string HotKeyCombination::Text() const {
  return HotKeyCombinationText(ctrl, shift, alt, code);
}

unsigned HotKeyCombination::Modifiers() const {
  return (ctrl ? 2u : 0u) | (shift ? 4u : 0u) | (alt ? 1u : 0u);
}

HotKeyChange ChangeHotKey(HotKeyRegistrar& registrar, std::optional<HotKeyCombination>& current,
                          const HotKeyCombination& wanted) {
  if (current && *current == wanted) return HotKeyChange::kUnchanged;
  // Registering over a live registration would leave the old combination
  // bound to the program as well.
  if (current) registrar.Unregister();
  if (registrar.Register(wanted)) {
    current = wanted;
    return HotKeyChange::kChanged;
  }
  if (!current) return HotKeyChange::kTakenNoneBefore;
  if (registrar.Register(*current)) return HotKeyChange::kTakenOldKept;
  current.reset();
  return HotKeyChange::kTakenOldLost;
}

}  // namespace dv
