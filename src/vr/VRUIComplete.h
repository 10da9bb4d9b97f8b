#pragma once
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "vr/VRCompletePanel.h"

namespace rv {
class UILabel;
}

namespace rivora {

/// The VR ride's completion panel (on the panel's root, named by VRGameController::uicomplete). Shown 2 s after a
/// crash: it slides down into place, counts the score and the best score up over one second, keeps a beaten best
/// score, counts 4, 3, 2, 1 and restarts the ride 4 s after it came.
///
/// Units: scores are distance units of the ride; `downSpeed` is design units (of the 800 × 480 UI) per second.
class VRUIComplete : public rv::Behaviour<VRUIComplete>, public VRCompletePanel {
 public:
  /// The panel starts this far above its place, design units.
  static constexpr float startHeight = 480.f;
  static constexpr int countdownFrom = 5;
  /// The count-up runs this long before the labels take their final values, s.
  static constexpr float countUpSeconds = 1.f;
  /// The ride restarts this long after the panel came, s.
  static constexpr float restartSeconds = 4.f;

  VRUIComplete() = default;
  VRUIComplete(const VRUIComplete&) = default;

  // --- from the scene ---
  rv::UILabel* scoreLabel = nullptr;
  rv::UILabel* bestLabel = nullptr;
  rv::UILabel* restartTime = nullptr;
  float downSpeed = 960.f;  ///< slide-in speed, design units per second

  // --- the run being shown ---
  rv::Vector3 tempPos;
  int time = countdownFrom;       ///< the countdown, shown from 4 down to 1
  bool isChangeValue = false;     ///< the count-up runs
  int tempBest = 0;               ///< the best score before this run
  float tempScore = 0.f;          ///< the score label's running value
  float tempBestScore = 0.f;      ///< the best label's running value
  float bestScoreChangeSpeed = 0.f;  ///< best-score units per second of the count-up

  /// Called by the rider rig 2 s after a crash.
  void show() override;
  /// One step of the countdown: `time` − 1, shown in `restartTime`.
  void showTime();
  /// The count-up's end: both labels show their final values.
  void completeChangeValue();

  void awake() override;
  void update() override;
  std::string_view typeName() const override { return "VRUIComplete"; }

 private:
  static void showNumber(rv::UILabel* label, int value);
};

}  // namespace rivora
