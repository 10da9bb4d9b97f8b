#pragma once
#include "platform/core/Component.h"

namespace rivora {

/// The race scene's panel manager: shows the HUD while racing and takes it away for the pause and results panels.
/// The pause and results panels join it when they exist; until then their steps only concern the HUD.
class UIControlInPlay : public rv::Behaviour<UIControlInPlay> {
 public:
  static UIControlInPlay* instance;

  /// Shows the HUD with its controls enabled.
  void showUIPlay();
  /// Takes the HUD away (hidden, controls off) for the pause panel.
  void showPause();
  /// Keeps the HUD on screen with its controls off under the results panel.
  void showComplete();
  /// Restarts the HUD for a new attempt at the race.
  void reset();

  void awake() override;
  void onDestroy() override;
  std::string_view typeName() const override { return "UIControlInPlay"; }
};

}  // namespace rivora
