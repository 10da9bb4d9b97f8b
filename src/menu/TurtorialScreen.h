#pragma once
#include "core/TurtorialType.h"

namespace rv {
class UIButton;
}

namespace rivora {

/// A menu screen whose buttons the tutorial guides without knowing its class (the garage): it switches the
/// screen's own controls off and on around a step and names the button a step lifts. The screen registers itself
/// with TurtorialManager::setGarage while it is shown.
class TurtorialScreen {
 public:
  virtual void enableControl() = 0;
  virtual void disableControl() = 0;
  /// The button step `type` guides on this screen, or null when the screen has none for it.
  virtual rv::UIButton* turtorialButton(TurtorialType type) const = 0;

 protected:
  ~TurtorialScreen() = default;
};

}  // namespace rivora
