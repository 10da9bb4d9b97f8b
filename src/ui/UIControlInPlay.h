#pragma once
#include "platform/core/Component.h"

namespace rivora {

/// The race scene's panel manager: the HUD while racing, the pause panel while paused and the results panel once
/// the race is over, one at a time. It makes the pause panel (hidden) when it is created and the results panel the
/// first time a race completes, both from their panel resources and under its own object. It also owns the back
/// key (Escape, a phone's back button, a gamepad's Back or Start).
class UIControlInPlay : public rv::Behaviour<UIControlInPlay> {
 public:
  static constexpr const char* pausePanelResource = "UI/UIPause";
  static constexpr const char* completePanelResource = "UI/UIComplete";

  static UIControlInPlay* instance;

  /// Shows the HUD with its controls enabled and takes the pause and results panels away.
  void showUIPlay();
  /// Shows the pause panel (making it if needed) and takes the HUD (hidden, controls off) and the results away.
  void showPause();
  /// Shows the results panel (making it the first time), with the HUD's controls off and the pause panel away.
  void showComplete();
  /// Restarts the HUD for a new attempt at the race.
  void reset();
  /// What the back key does now: nothing while the loading overlay is up or before the start (free ride
  /// excepted); pause in Play, resume in Pause; in Complete close the rating prompt if it is open, else save
  /// everything and leave for the menu the race came from.
  void onBackKey();

  void awake() override;
  void update() override;
  void onDestroy() override;
  std::string_view typeName() const override { return "UIControlInPlay"; }

 private:
  /// Instantiates a panel resource under this object; null (reported by the store) when it cannot.
  rv::GameObject* makePanel(const char* resource);
  void releaseUnusedAssets();
};

}  // namespace rivora
