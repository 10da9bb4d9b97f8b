#pragma once
#include <array>
#include <vector>

#include "platform/input/InputEventSource.h"

namespace rv {
class Engine;
}

namespace rivora {

/// A virtual player for the VR ride: it looks down the road as a rider would (the cars, coins and oil cans on it),
/// picks a lane away from the cars that it would meet soon and towards the coins and cans, and steers there with
/// the A and D keys, through the same input layer a desktop player uses. It decides every frame from what the
/// frame before left, so a seeded ride repeats.
class VRAutopilot final : public rv::InputEventSource {
 public:
  /// A lane free of cars for this long counts as safe, s: beyond it the prizes choose.
  static constexpr float safeSeconds = 10.f;
  /// How near in z a car is "beside" the rider, units (half a long car and the rider's reach).
  static constexpr float carReach = 4.f;
  /// How fast the rider crosses lanes, units/s (sideways).
  static constexpr float laneSpeed = 6.f;
  /// What the rider sees of the road ahead, units: coins and cans beyond are not aimed for.
  static constexpr float sightDistance = 160.f;

  explicit VRAutopilot(rv::Engine& engine) : engine_(engine) {}

  void poll(std::vector<rv::InputEvent>& out) override;

  /// What is on the road as the rider sees it, relative to the rider: x and z of each object (units).
  struct Thing {
    float x = 0.f, z = 0.f;
    bool oncoming = false;  ///< a car driving towards the rider
  };
  struct View {
    float riderX = 0.f;
    float speed = 0.f;       ///< the rider's, units/s
    float lateral = 0.f;     ///< the rider's sideways speed, units/s (positive right)
    float trafficSpeed = 15.f;
    std::array<float, 4> laneX{26.f, 31.f, 36.f, 41.f};
    std::vector<Thing> cars, prizes;
  };
  /// The lane to ride in: the one with the least danger, then the most prizes, then the nearest.
  static int chooseLane(const View& view);
  /// The key to hold towards `targetX`: −1 A, +1 D, 0 neither.
  static int keyFor(const View& view, float targetX);

 private:
  void look(View& view) const;

  rv::Engine& engine_;
  int held_ = 0;  // −1 A, +1 D
  View view_;     // kept between frames: its lists keep their storage
};

}  // namespace rivora
