#pragma once
#include <cstddef>

#include "platform/core/Component.h"

namespace rv {
class UILabel;
}

namespace rivora {

/// The HUD's split against the ghost: when the player crosses a lap line or time-trial checkpoint with a ghost in
/// the race, the label "ghostSplit" of the HUD's panel shows the difference for `showSeconds`, as "-1.23" in green
/// when the player is ahead of the ghost (or level with it) and "+0.45" in red when behind. It sits on the HUD's
/// object and finds the label in the panel the HUD made there.
class UIGhostSplit : public rv::Behaviour<UIGhostSplit> {
 public:
  /// How long a split stays up, s of race time.
  static constexpr float showSeconds = 3.f;
  /// The label's name in the HUD's panel.
  static constexpr const char* labelName = "ghostSplit";

  UIGhostSplit() = default;
  UIGhostSplit(const UIGhostSplit&) = default;

  rv::UILabel* label = nullptr;

  /// Writes `split` (s; negative ahead) into `label`: its text ("-1.23", "+0.45") and its colour.
  static void showSplit(rv::UILabel& label, float split);

  void start() override;
  void update() override;

 private:
  int shownSerial_ = 0;
  float hideIn_ = 0.f;  // s
};

}  // namespace rivora
