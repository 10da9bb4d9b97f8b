#pragma once
#include "platform/core/Component.h"

namespace rivora {

/// Widens the camera's orthographic view on screens narrower than the 800 × 480 design size (a 4:3 screen shows
/// 1.25 times the height), so that nothing at the sides is cut off. Sizes in pixels.
class TestCamera : public rv::Behaviour<TestCamera> {
 public:
  TestCamera() = default;
  TestCamera(const TestCamera&) = default;

  float standard_width = 800.f;
  float standard_height = 480.f;
  float device_width = 0.f;
  float device_height = 0.f;
  float adjustor = 0.f;  ///< design aspect ÷ screen aspect, when the screen is narrower

  void awake() override;
};

}  // namespace rivora
