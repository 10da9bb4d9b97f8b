#pragma once
#include "platform/core/Component.h"

namespace rv {
class MeshRenderer;
class Transform;
}  // namespace rv

namespace rivora {

/// Free ride's speed lines: streaks hung in front of the camera that fade in as the player's bike goes faster,
/// clear up to `minSpeed` and strongest from `fullSpeed` (the bike's speed unit, km/h). They flicker by turning a
/// quarter turn every other frame, which keeps the pattern moving without drawing on any random generator.
class SpeedLines : public rv::Behaviour<SpeedLines> {
 public:
  rv::Transform* lines = nullptr;  ///< the node drawing the streaks
  float minSpeed = 60.f;
  float fullSpeed = 130.f;
  float maxAlpha = 0.55f;  ///< the streaks' opacity from `fullSpeed` on, 0..1

  /// The streaks' opacity at bike speed `speed`: 0 up to `minSpeed`, rising evenly to `maxAlpha` at `fullSpeed`.
  float alphaAt(float speed) const;
  /// The opacity drawn now.
  float alpha() const { return alpha_; }

  void awake() override;
  void update() override;

 private:
  rv::MeshRenderer* renderer_ = nullptr;
  float alpha_ = 0.f;
  int frame_ = 0;
};

}  // namespace rivora
