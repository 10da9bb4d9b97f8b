#pragma once
#include <memory>

#include "platform/core/Component.h"

namespace rv {
class GameObject;
}

namespace rivora {

/// The menu's hold on a panel it made from a resource whose class it does not know (a dialog, a screen of another
/// part of the menu): the panel manager keeps a shared slot with the panel's root, and this component on that
/// root empties the slot when the panel is destroyed, whichever of the two goes first.
class PanelHandle : public rv::Behaviour<PanelHandle> {
 public:
  using Slot = std::shared_ptr<rv::GameObject*>;

  /// Puts a handle on `panel` that empties `slot` (which now holds the panel) when the panel goes.
  static void attach(rv::GameObject& panel, const Slot& slot);

  void onDestroy() override;

 private:
  std::weak_ptr<rv::GameObject*> slot_;
};

}  // namespace rivora
