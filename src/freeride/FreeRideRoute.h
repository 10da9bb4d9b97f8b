#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

namespace rivora {

/// A test route through the free-ride map, for the headless autopilot: points along the roads (world metres, on
/// the road surface) that pass through the coin lines, ridden in order and, when `loop` is set, round again. Scene
/// content, like the spawn points; the game itself never reads it.
class FreeRideRoute : public rv::Behaviour<FreeRideRoute> {
 public:
  static FreeRideRoute* instance;

  std::vector<rv::Vector3> points;
  bool loop = true;
  /// km/h the autopilot rides at on the straights of this route (it slows for bends).
  float cruiseSpeed = 90.f;

  void awake() override { instance = this; }
  void onDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace rivora
